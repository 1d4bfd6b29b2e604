#pragma once
// A named region of a texture: what one sprite-sheet entry shows.

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace kelp {

class Texture2D;

/// A rectangle of a texture. `rect` is in texels with y down from the texture's top-left and
/// holds the frame's (trimmed) size as shown; a rotated frame lies in the texture turned a quarter
/// clockwise, covering rect.size.height x rect.size.width texels. `offset` is the centre of the
/// trimmed picture relative to the centre of the untrimmed one (y up), `originalSize` the untrimmed size.
class SpriteFrame : public Object {
 public:
  static SpriteFrame* create(Texture2D* texture, const Rect& rect);
  static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                             const Size& originalSize);

  Texture2D* getTexture() const { return texture_.get(); }
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const Vec2& getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return originalSize_; }

 private:
  Ref<Texture2D> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
};

}  // namespace kelp
