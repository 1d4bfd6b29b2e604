#pragma once
// A nine-slice sprite: corners keep their size, edges and centre stretch.

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace kelp {

class ShaderProgram;
class SpriteFrame;
class Texture2D;

/// Draws a region of a texture over its content size in nine pieces. The centre rectangle
/// (`capInsets`, in texels of the region, y down from its top-left) stretches both ways, the
/// edge pieces stretch along their edge, the corners keep their size; when the content is
/// smaller than two corners, the corners shrink in proportion. Without a region it draws nothing
/// and only holds its children. Positioned by its centre.
class Scale9Sprite : public Node {
 public:
  /// Empty: a sized holder for children (a button face built from parts).
  static Scale9Sprite* create();
  /// The `rect` of an image file with `capInsets` stretching; null when the file cannot be loaded.
  static Scale9Sprite* create(const std::string& imageFile, const Rect& rect, const Rect& capInsets);
  /// The whole image, its middle third stretching.
  static Scale9Sprite* create(const std::string& imageFile);
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
  static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);
  /// A frame, its middle third stretching; null when the frame is not loaded.
  static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);

  Scale9Sprite();
  ~Scale9Sprite() override;
  bool init() override;
  bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets);

  /// The size it is drawn at (the content size).
  void setPreferredSize(const Size& size) { setContentSize(size); }
  Size getPreferredSize() const { return getContentSize(); }
  /// The region's own size.
  const Size& getOriginalSize() const { return rect_.size; }
  /// A zero rectangle means the middle third.
  void setCapInsets(const Rect& capInsets);
  const Rect& getCapInsets() const { return capInsets_; }
  /// Shows another frame with the same rule for the centre (middle third when none was given).
  void setSpriteFrame(SpriteFrame* frame);

  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  void setShaderProgram(ShaderProgram* program);

  void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

 private:
  Ref<Texture2D> texture_;
  Ref<ShaderProgram> program_;
  BlendFunc blend_;
  Rect rect_;
  bool rotated_ = false;
  Rect capInsets_;
  bool defaultInsets_ = true;
};

}  // namespace kelp
