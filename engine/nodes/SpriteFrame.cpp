/*
 * Builds autoreleased frames that pair a texture with a region; the short form describes an
 * untrimmed, upright one, so its original size is the region's own size.
 */
#include "engine/nodes/SpriteFrame.h"

#include "engine/render/Texture2D.h"

namespace kelp {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
  return create(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
  SpriteFrame* frame = makeAutoreleased<SpriteFrame>();
  frame->texture_ = texture;
  frame->rect_ = rect;
  frame->rotated_ = rotated;
  frame->offset_ = offset;
  frame->originalSize_ = originalSize;
  return frame;
}

}  // namespace kelp
