/*
 * Lets nodes be drawn into a texture that a child sprite then displays. begin() pushes the render
 * target and end() pops it, so the two must be paired; clear() is such a pair by itself. The
 * texture and target are sized in pixels, while drawing and the content size use design units. The
 * object is registered as a GPU resource so that its target can be rebuilt after a lost context.
 */
#include "engine/nodes/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/platform/Context.h"
#include "engine/render/ReloadRegistry.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

namespace kelp {

namespace {
Renderer& renderer() {
  return Context::current().renderer();
}
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
  RenderTexture* texture = makeAutoreleased<RenderTexture>();
  return texture->initWithSize(width, height) ? texture : nullptr;
}

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture() {
  // A failed initWithSize returns before registering, and target_ is 0 after forgetGpu(), so both
  // steps are conditional.
  if (registered_) Context::current().gpuObjects().remove(this);
  if (target_) renderer().deleteRenderTarget(target_);
}

bool RenderTexture::initWithSize(int width, int height) {
  if (width <= 0 || height <= 0 || !init()) return false;
  float scale = std::max(Context::current().director().getContentScaleFactor(), 0.01f);
  // 100 units at a scale factor of 1.5 become 150 pixels. The lower limits keep each side at one
  // pixel or more.
  pixelWidth_ = std::max(1, static_cast<int>(std::lround(width * scale)));
  pixelHeight_ = std::max(1, static_cast<int>(std::lround(height * scale)));
  texture_ = Texture2D::createBlank(pixelWidth_, pixelHeight_);
  // Registered after the texture, so after a lost context the texture exists again first.
  Context::current().gpuObjects().add(this);
  registered_ = true;
  target_ = renderer().createRenderTarget(texture_->handle(), pixelWidth_, pixelHeight_, false);

  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
  sprite_ = Sprite::createWithTexture(texture_.get());
  // Framebuffer rows run bottom-up, the other way round from image files.
  sprite_->setFlipY(true);
  // Brings pixels back to design units: 100 / 150 in the example above.
  sprite_->setScale(static_cast<float>(width) / static_cast<float>(pixelWidth_));
  sprite_->setPosition(static_cast<float>(width) / 2, static_cast<float>(height) / 2);
  addChild(sprite_.get());
  // Needs the target and texture to exist, since it runs a full begin and end.
  clear(0, 0, 0, 0);
  return true;
}

Texture2D* RenderTexture::getTexture() const {
  return texture_.get();
}

void RenderTexture::begin() {
  const Size& size = getContentSize();
  renderer().pushRenderTarget(target_, pixelWidth_, pixelHeight_, size);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  renderer().clear(ClearColor{r, g, b, a});
}

void RenderTexture::end() {
  Renderer& r = renderer();
  // The pixels must be read before the pop, while this target is still the current one. If reading
  // fails, the earlier copy stays.
  if (autoRestore_ && r.hasGpu()) {
    std::vector<unsigned char> picture(static_cast<size_t>(pixelWidth_) * static_cast<size_t>(pixelHeight_) *
                                       4);
    // Read rows bottom-up match the texture's own rows, so the copy uploads as it is.
    if (r.readPixels(0, 0, pixelWidth_, pixelHeight_, picture.data()))
      texture_->setRestorePixels(std::move(picture));
  }
  r.popRenderTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
  beginWithClear(r, g, b, a);
  end();
}

void RenderTexture::visitNode(Node* node) {
  Node* parent = node->getParent();
  // The parent's world transform puts the node where it stands in its scene; a node without a
  // parent is placed directly in the picture's coordinates. Colour and opacity of its ancestors
  // are not applied.
  AffineTransform parentTransform = parent ? parent->nodeToWorldTransform() : AffineTransform::identity();
  node->visit(renderer(), parentTransform, kWhite4B);
}

void RenderTexture::restoreGpu(Renderer& r) {
  // Only the target is rebuilt here, around the handle the texture has now.
  target_ = r.createRenderTarget(texture_->handle(), pixelWidth_, pixelHeight_, false);
}

}  // namespace kelp
