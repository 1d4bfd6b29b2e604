/*
 * Draws a layer as one quad, tinted over a white texture. Each factory ends in the three-argument
 * initWithColor, which takes the texture and program from the current context and splits the
 * colour into node colour and opacity. The draw reads the cascaded values that visit() has
 * prepared, so a cascading parent can tint or fade the layer.
 */
#include "engine/scene/LayerColor.h"

#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace kelp {

LayerColor* LayerColor::create() {
  return create(Color4B{0, 0, 0, 0});
}

LayerColor* LayerColor::create(const Color4B& color) {
  LayerColor* layer = makeAutoreleased<LayerColor>();
  return layer->initWithColor(color) ? layer : nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  LayerColor* layer = makeAutoreleased<LayerColor>();
  return layer->initWithColor(color, width, height) ? layer : nullptr;
}

LayerColor::LayerColor() = default;
LayerColor::~LayerColor() = default;

bool LayerColor::init() {
  return initWithColor(Color4B{0, 0, 0, 0});
}

bool LayerColor::initWithColor(const Color4B& color) {
  Size visible = Context::current().director().getVisibleSize();
  return initWithColor(color, visible.width, visible.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  // Called by its qualified name: the virtual init() would lead back into this method without end.
  if (!Layer::init()) return false;
  Context& context = Context::current();
  white_ = context.textures().whiteTexture();
  program_ = context.shaders().defaultProgram();
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
  setContentSize(Size(width, height));
  return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& m) {
  const Size& size = getContentSize();
  // An empty layer leaves before it claims any vertices.
  if (size.width <= 0 || size.height <= 0) return;
  Vertex* v = renderer.allocQuads(white_.get(), program_.get(), blend_);
  const Color3B& rgb = renderColor();
  VertexColor color{rgb.r, rgb.g, rgb.b, renderOpacity()};
  // The corners run bottom-left, bottom-right, top-left, top-right: a 100 by 50 layer gives (0,0),
  // (100,0), (0,50), (100,50).
  const float xs[4] = {0, size.width, 0, size.width}, ys[4] = {0, 0, size.height, size.height};
  for (int i = 0; i < 4; ++i) {
    Vec2 p = m.apply(Vec2(xs[i], ys[i]));
    v[i] = {p.x, p.y, color, 0.5f, 0.5f};
  }
}

}  // namespace kelp
