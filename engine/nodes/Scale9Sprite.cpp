/*
 * Stretches a texture region over the content size as a grid of up to nine quads. The factories
 * all lead to initWithTexture(), which stores the region and the cap insets in texels. draw()
 * computes the grid edges twice, in node units and as fractions of the region, and pairs them
 * corner by corner. Insets are measured from the top but rows run from the bottom, so top and
 * bottom trade places on the way.
 */
#include "engine/nodes/Scale9Sprite.h"

#include <cstdio>

#include "engine/platform/Context.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace kelp {

namespace {
Scale9Sprite* make(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets) {
  if (!texture) return nullptr;
  Scale9Sprite* sprite = makeAutoreleased<Scale9Sprite>();
  return sprite->initWithTexture(texture, rect, rotated, capInsets) ? sprite : nullptr;
}

SpriteFrame* loadedFrame(const std::string& name) {
  SpriteFrame* frame = Context::current().spriteFrames().spriteFrameByName(name);
  if (!frame) std::fprintf(stderr, "kelp: no sprite frame %s is loaded\n", name.c_str());
  return frame;
}

/// Splits `length` into a start piece, a stretching middle and an end piece; the fixed pieces
/// shrink in proportion when they do not fit.
void slice(float length, float start, float end, float out[4]) {
  float fixed = start + end;
  // For length 30 with pieces of 20 and 40, the scale is 0.5 and the edges are 0, 10, 10, 30: the
  // middle vanishes and the ends meet.
  float scale = fixed > length && fixed > 0 ? length / fixed : 1.0f;
  out[0] = 0;
  out[1] = start * scale;
  out[2] = length - end * scale;
  out[3] = length;
}
}  // namespace

Scale9Sprite* Scale9Sprite::create() {
  Scale9Sprite* sprite = makeAutoreleased<Scale9Sprite>();
  return sprite->init() ? sprite : nullptr;
}

Scale9Sprite* Scale9Sprite::create(const std::string& imageFile, const Rect& rect, const Rect& capInsets) {
  return make(Context::current().textures().addImage(imageFile), rect, false, capInsets);
}

Scale9Sprite* Scale9Sprite::create(const std::string& imageFile) {
  Texture2D* texture = Context::current().textures().addImage(imageFile);
  if (!texture) return nullptr;
  Size size = texture->getContentSize();
  return make(texture, Rect(0, 0, size.width, size.height), false, Rect());
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  return frame ? make(frame->getTexture(), frame->getRect(), frame->isRotated(), capInsets) : nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
  // A missing frame arrives as null and passes through as a null result.
  return createWithSpriteFrame(loadedFrame(frameName), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName) {
  return createWithSpriteFrame(loadedFrame(frameName), Rect());
}

Scale9Sprite::Scale9Sprite() = default;
Scale9Sprite::~Scale9Sprite() = default;

bool Scale9Sprite::init() {
  setAnchorPoint({0.5f, 0.5f});
  program_ = Context::current().shaders().defaultProgram();
  return true;
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                   const Rect& capInsets) {
  if (!init()) return false;
  texture_ = texture;
  rect_ = rect;
  rotated_ = rotated;
  // Has to follow rect_, because the default thirds are computed from the region's size.
  setCapInsets(capInsets);
  setContentSize(rect.size);
  return true;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
  // Only an empty size at origin (0, 0) selects the default. An empty size elsewhere, such as (5,
  // 5, 0, 0), is kept as given and puts both cuts of each axis at that point.
  defaultInsets_ = capInsets.size.width <= 0 && capInsets.size.height <= 0 && capInsets.origin == Vec2();
  float w = rect_.size.width, h = rect_.size.height;
  // A 30 x 60 region gets (10, 20, 10, 20).
  capInsets_ = defaultInsets_ ? Rect(w / 3, h / 3, w / 3, h / 3) : capInsets;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  // Passing an empty rectangle on makes setCapInsets() work out new thirds for the new region;
  // explicit insets are carried over unchanged in texels. The content size stays as it was.
  Rect insets = defaultInsets_ ? Rect() : capInsets_;
  texture_ = frame->getTexture();
  rect_ = frame->getRect();
  rotated_ = frame->isRotated();
  setCapInsets(insets);
}

void Scale9Sprite::setShaderProgram(ShaderProgram* program) {
  program_ = program ? program : Context::current().shaders().defaultProgram();
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& m) {
  const Size& size = getContentSize();
  // The size check also keeps rw and rh from being zero in the divisions below.
  if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
  float rw = rect_.size.width, rh = rect_.size.height;
  // Margins outside the centre: a width of 30 with insets at x 10 and width 10 leaves 10 on each
  // side.
  float left = capInsets_.origin.x, right = rw - capInsets_.getMaxX();
  float top = capInsets_.origin.y, bottom = rh - capInsets_.getMaxY();
  // Node-space edges of the columns and rows (rows from the bottom), and the same edges as
  // fractions of the picture.
  float xs[4], ys[4];
  slice(size.width, left, right, xs);
  slice(size.height, bottom, top, ys);
  // These use the unshrunk margins, so a corner squeezed by slice() still shows its whole picture.
  const float ss[4] = {0, left / rw, (rw - right) / rw, 1};
  const float ts[4] = {0, bottom / rh, (rh - top) / rh, 1};

  // Texture coordinates of the picture's corners; any point inside interpolates between them.
  float tw = static_cast<float>(texture_->getPixelsWide()),
        th = static_cast<float>(texture_->getPixelsHigh());
  float u0 = rect_.origin.x / tw, v0 = rect_.origin.y / th;
  // rect_ holds the upright size, so a rotated region covers height by width in the texture: a 40
  // x 20 picture takes 20 texels across and 40 down.
  float u1 = (rect_.origin.x + (rotated_ ? rh : rw)) / tw, v1 = (rect_.origin.y + (rotated_ ? rw : rh)) / th;
  auto uvAt = [&](float s, float t) {
    // Picture (s to the right, t up) in texture space; a rotated region lies a quarter clockwise.
    return rotated_ ? Vec2(u0 + (u1 - u0) * t, v0 + (v1 - v0) * s)
                    : Vec2(u0 + (u1 - u0) * s, v1 - (v1 - v0) * t);
  };

  // The quads are counted first because allocQuads needs the number up front. The test here must
  // match the one in the drawing loop, or the vertices written would not fit the space reserved.
  int pieces = 0;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) pieces += xs[c + 1] > xs[c] && ys[r + 1] > ys[r];
  }
  if (pieces == 0) return;
  Vertex* v = renderer.allocQuads(texture_.get(), program_.get(), blend_, static_cast<size_t>(pieces));
  const Color3B& rgb = renderColor();
  VertexColor color{rgb.r, rgb.g, rgb.b, renderOpacity()};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      if (!(xs[c + 1] > xs[c] && ys[r + 1] > ys[r])) continue;
      // Column and row indices of the edges, in the order bottom-left, bottom-right, top-left,
      // top-right.
      const int corners[4][2] = {{c, r}, {c + 1, r}, {c, r + 1}, {c + 1, r + 1}};
      for (const auto& [i, j] : corners) {
        Vec2 p = m.apply(Vec2(xs[i], ys[j]));
        Vec2 uv = uvAt(ss[i], ts[j]);
        *v++ = {p.x, p.y, color, uv.x, uv.y};
      }
    }
  }
}

}  // namespace kelp
