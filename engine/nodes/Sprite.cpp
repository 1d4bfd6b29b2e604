#include "engine/nodes/Sprite.h"

#include <cstdio>
#include <utility>

#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace kelp {

namespace {
Rect wholeTexture(const Texture2D& texture) {
  return Rect(0, 0, static_cast<float>(texture.getPixelsWide()), static_cast<float>(texture.getPixelsHigh()));
}

template <class Init>
Sprite* make(Init&& init) {
  Sprite* sprite = makeAutoreleased<Sprite>();
  return init(sprite) ? sprite : nullptr;
}
}  // namespace

Sprite* Sprite::create() {
  return make([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& imageFile) {
  Texture2D* texture = Context::current().textures().addImage(imageFile);
  return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::create(const std::string& imageFile, const Rect& rect) {
  Texture2D* texture = Context::current().textures().addImage(imageFile);
  return texture ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return texture ? createWithTexture(texture, wholeTexture(*texture)) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  return make([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  SpriteFrame* frame = Context::current().spriteFrames().spriteFrameByName(frameName);
  if (!frame) {
    std::fprintf(stderr, "kelp: no sprite frame %s is loaded\n", frameName.c_str());
    return nullptr;
  }
  return createWithSpriteFrame(frame);
}

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

bool Sprite::init() {
  setAnchorPoint({0.5f, 0.5f});
  program_ = Context::current().shaders().defaultProgram();
  return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
  if (!texture || !init()) return false;
  texture_ = texture;
  setTextureRect(rect);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame || !init()) return false;
  setDisplayFrame(frame);
  return true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (!frame) return;
  frame_ = frame;
  texture_ = frame->getTexture();
  offset_ = frame->getOffset();
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setTexture(Texture2D* texture) {
  texture_ = texture;
  if (texture && rect_.size == Size()) {
    setTextureRect(wholeTexture(*texture));
  } else {
    updateQuad();
  }
}

void Sprite::setTextureRect(const Rect& rect) {
  offset_ = Vec2();
  setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  rect_ = rect;
  rotated_ = rotated;
  untrimmed_ = untrimmedSize;
  setContentSize(untrimmedSize);
  updateQuad();
}

void Sprite::setShaderProgram(ShaderProgram* program) {
  program_ = program ? program : Context::current().shaders().defaultProgram();
}

void Sprite::setFlipX(bool flip) {
  Node::setFlipX(flip);
  updateQuad();
}

void Sprite::setFlipY(bool flip) {
  Node::setFlipY(flip);
  updateQuad();
}

void Sprite::updateQuad() {
  float w = rect_.size.width, h = rect_.size.height;
  float offsetX = isFlipX() ? -offset_.x : offset_.x;
  float offsetY = isFlipY() ? -offset_.y : offset_.y;
  Quad& q = quad_;
  q.x0 = (untrimmed_.width - w) / 2 + offsetX;
  q.y0 = (untrimmed_.height - h) / 2 + offsetY;
  q.x1 = q.x0 + w;
  q.y1 = q.y0 + h;
  if (!texture_) return;

  float tw = static_cast<float>(texture_->getPixelsWide()),
        th = static_cast<float>(texture_->getPixelsHigh());
  // The region the picture covers in the texture (turned a quarter clockwise when rotated).
  float left = rect_.origin.x / tw, top = rect_.origin.y / th;
  float right = (rect_.origin.x + (rotated_ ? h : w)) / tw;
  float bottom = (rect_.origin.y + (rotated_ ? w : h)) / th;
  enum { BL, BR, TL, TR };
  if (rotated_) {
    q.u[BL] = left, q.v[BL] = top;
    q.u[BR] = left, q.v[BR] = bottom;
    q.u[TL] = right, q.v[TL] = top;
    q.u[TR] = right, q.v[TR] = bottom;
  } else {
    q.u[BL] = left, q.v[BL] = bottom;
    q.u[BR] = right, q.v[BR] = bottom;
    q.u[TL] = left, q.v[TL] = top;
    q.u[TR] = right, q.v[TR] = top;
  }
  if (isFlipX()) {
    std::swap(q.u[BL], q.u[BR]), std::swap(q.v[BL], q.v[BR]);
    std::swap(q.u[TL], q.u[TR]), std::swap(q.v[TL], q.v[TR]);
  }
  if (isFlipY()) {
    std::swap(q.u[BL], q.u[TL]), std::swap(q.v[BL], q.v[TL]);
    std::swap(q.u[BR], q.u[TR]), std::swap(q.v[BR], q.v[TR]);
  }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& m) {
  if (!texture_) return;
  Vertex* v = renderer.allocQuads(texture_.get(), program_.get(), blend_);
  const Color4B& rgba = renderColorAndOpacity();
  VertexColor color{rgba.r, rgba.g, rgba.b, rgba.a};
  const Quad& q = quad_;
  float ax0 = m.a * q.x0, bx0 = m.b * q.x0, ax1 = m.a * q.x1, bx1 = m.b * q.x1;
  float cy0 = m.c * q.y0 + m.tx, dy0 = m.d * q.y0 + m.ty, cy1 = m.c * q.y1 + m.tx, dy1 = m.d * q.y1 + m.ty;
  v[0] = {ax0 + cy0, bx0 + dy0, color, q.u[0], q.v[0]};
  v[1] = {ax1 + cy0, bx1 + dy0, color, q.u[1], q.v[1]};
  v[2] = {ax0 + cy1, bx0 + dy1, color, q.u[2], q.v[2]};
  v[3] = {ax1 + cy1, bx1 + dy1, color, q.u[3], q.v[3]};
}

}  // namespace kelp
