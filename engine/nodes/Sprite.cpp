/*
 * Keeps a textured rectangle ready to draw. The factories run an init method on an autoreleased
 * sprite and return null when it fails. Changes of texture, region, frame or flip end in
 * updateQuad(), which works out the picture's rectangle and texture coordinates and stores them in
 * quad_ and drawn_. draw() adds only the transformed positions and the colour, so changing a field
 * that updateQuad() reads has no effect on screen until it runs again.
 */
#include "engine/nodes/Sprite.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include "engine/base/BitCast.h"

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
  // The null check comes first because wholeTexture() dereferences the texture.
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
  // The three-argument setTextureRect() leaves offset_ alone, so the trim offset must be in place
  // before that call. So must texture_, by whose size updateQuad() divides.
  offset_ = frame->getOffset();
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// A region already chosen is kept and only its coordinates are worked out again: x = 32 is u =
// 0.25 in a texture 128 wide but 0.125 in one 256 wide. A sprite whose region is still empty takes
// the whole new texture.
void Sprite::setTexture(Texture2D* texture) {
  texture_ = texture;
  if (texture && rect_.size == Size()) {
    setTextureRect(wholeTexture(*texture));
  } else {
    updateQuad();
  }
}

void Sprite::setTextureRect(const Rect& rect) {
  // Without this, the trim offset of an earlier frame would shift the new region.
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
  // updateQuad() reads the flag back through isFlipX(), so Node has to store it first.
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
  // The picture is centred in the untrimmed size, then moved by the trim offset. A width of 60 in
  // 100 with offset 10 runs from 30 to 90; flipped, the offset becomes -10 and it runs from 10 to
  // 70, the mirror image.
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
  // draw() lists its corner positions in this same order, so the two must change together.
  enum { BL, BR, TL, TR };
  Quad::TexCoord* t = q.tex;
  if (rotated_) {
    // The upright picture's bottom-left corner lies at the top-left of the turned region, and its
    // top-left at the top-right.
    t[BL] = {left, top}, t[BR] = {left, bottom}, t[TL] = {right, top}, t[TR] = {right, bottom};
  } else {
    t[BL] = {left, bottom}, t[BR] = {right, bottom}, t[TL] = {left, top}, t[TR] = {right, top};
  }
  // Flips exchange texture corners and leave the positions alone. They come after the rotation is
  // resolved, so they act on the picture as shown.
  if (isFlipX()) std::swap(t[BL], t[BR]), std::swap(t[TL], t[TR]);
  if (isFlipY()) std::swap(t[BL], t[TL]), std::swap(t[BR], t[TR]);
  for (int i = 0; i < 4; ++i) drawn_[i].u = t[i].u, drawn_[i].v = t[i].v;
}

void Sprite::visit(Renderer& renderer, const AffineTransform& parentTransform, Color4B parentColor) {
  // Most sprites are leaves: they draw in one call rather than through the general walk.
  if (!drawsAlone()) {
    Node::visit(renderer, parentTransform, parentColor);
    return;
  }
  if (!isVisible()) return;
  // draw() takes its tint from renderColorAndOpacity(), so the parent's colour is worked in first.
  refreshRenderColor(parentColor);
  draw(renderer, parentTransform * nodeToParentTransform());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& m) {
  if (!texture_) return;
  Vertex* v = renderer.allocQuads(texture_.get(), program_.get(), blend_);
  const auto color = kelp::bitCast<VertexColor>(renderColorAndOpacity());
  // The four colours are only written together, so the first one stands for all.
  if (kelp::bitCast<uint32_t>(drawn_[0].color) != kelp::bitCast<uint32_t>(color)) {
    for (Vertex& corner : drawn_) corner.color = color;
  }
  // The copy overwrites the positions too, so they are filled in after it.
  std::memcpy(v, drawn_, sizeof drawn_);
  const Quad& q = quad_;
  // The picture is upright in the node: its corners combine two x and two y offsets.
  Vec2 xAxis(m.a, m.b), yAxis(m.c, m.d), origin(m.tx, m.ty);
  Vec2 left = xAxis * q.x0, right = xAxis * q.x1;
  // The translation goes into the y halves only, so each corner sum below contains it once.
  Vec2 bottom = yAxis * q.y0 + origin, top = yAxis * q.y1 + origin;
  Vec2 at[4] = {left + bottom, right + bottom, left + top, right + top};
  for (int i = 0; i < 4; ++i) v[i].x = at[i].x, v[i].y = at[i].y;
}

}  // namespace kelp
