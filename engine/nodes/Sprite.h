#pragma once
// A textured rectangle: a sheet frame, an image file, or a region of a texture.

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace kelp {

class ShaderProgram;
class SpriteFrame;
class Texture2D;

/// Draws a region of a texture over its content size, tinted by its colour and opacity, with
/// its own program and blend function. Its position is its centre (anchor 0.5, 0.5).
class Sprite : public Node {
 public:
  /// An empty sprite: draws nothing until it gets a texture or a frame.
  static Sprite* create();
  /// The whole image file (through the texture cache); null when it cannot be loaded.
  static Sprite* create(const std::string& imageFile);
  static Sprite* create(const std::string& imageFile, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  /// A frame of a loaded sheet; null (with a message naming it) when the frame cache lacks it.
  static Sprite* createWithSpriteFrameName(const std::string& frameName);

  Sprite();
  ~Sprite() override;
  bool init() override;
  bool initWithTexture(Texture2D* texture, const Rect& rect);
  bool initWithSpriteFrame(SpriteFrame* frame);

  /// Shows another frame (its texture, region, trim and untrimmed size).
  void setDisplayFrame(SpriteFrame* frame);
  void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
  SpriteFrame* getDisplayFrame() const { return frame_.get(); }
  bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }

  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return texture_.get(); }
  /// Shows `rect` (texels, y down from the texture's top-left); the content size becomes its size.
  void setTextureRect(const Rect& rect);
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rotated_; }

  void setShaderProgram(ShaderProgram* program);
  ShaderProgram* getShaderProgram() const { return program_.get(); }
  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  BlendFunc getBlendFunc() const { return blend_; }

  void setFlipX(bool flip) override;
  void setFlipY(bool flip) override;

  /// A sprite without children draws straight from here, so visit() counts on this very draw().
  void visit(Renderer& renderer, const AffineTransform& parentTransform, Color4B parentColor) override;
  void draw(Renderer& renderer, const AffineTransform& worldTransform) final;

  /// The picture's rectangle in node space and the texture coordinates of its corners
  /// (bottom-left, bottom-right, top-left, top-right), trim, rotation and flips applied.
  struct Quad {
    struct TexCoord {
      float u = 0, v = 0;
    };
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    TexCoord tex[4];
  };
  const Quad& getQuad() const { return quad_; }

 protected:
  /// Where the picture sits in the node (untrimmed size, trim offset, flips) and its texture corners.
  void updateQuad();

  Ref<Texture2D> texture_;
  Ref<SpriteFrame> frame_;
  Ref<ShaderProgram> program_;
  BlendFunc blend_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size untrimmed_;
  Quad quad_;
  // The quad's vertices as drawn but for their positions, which each draw fills in: copied whole,
  // they cost a draw less than building every field.
  Vertex drawn_[4] = {};
};

}  // namespace kelp
