#pragma once
// Interval actions that change one property of their target over their duration.

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

namespace kelp {

/// Moves by a fixed offset; motion made by others while it runs carries over.
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  bool initWithDuration(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 delta_;
  Vec2 startPosition_;
  Vec2 previousPosition_;
};

/// Moves to an absolute position.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  bool initWithDuration(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;

 private:
  Vec2 endPosition_;
};

/// The three points of a cubic Bezier segment: end point, first and second control point.
struct BezierConfig {
  Vec2 endPosition;
  Vec2 controlPoint_1;
  Vec2 controlPoint_2;
};

/// Follows a cubic Bezier curve whose points are relative to where the action starts.
/// Motion made by others while it runs carries over into the curve.
class BezierBy : public ActionInterval {
 public:
  static BezierBy* create(float duration, const BezierConfig& config);
  bool initWithDuration(float duration, const BezierConfig& config);
  void startWithTarget(Node* target) override;
  void update(float t) override;

  /// The cubic Bezier polynomial for one coordinate.
  static float bezierAt(float a, float b, float c, float d, float t);

 protected:
  BezierConfig config_;
  Vec2 startPosition_;
  Vec2 previousPosition_;
};

/// Follows a cubic Bezier curve given in absolute coordinates.
class BezierTo : public BezierBy {
 public:
  static BezierTo* create(float duration, const BezierConfig& config);
  bool initWithDuration(float duration, const BezierConfig& config);
  void startWithTarget(Node* target) override;

 private:
  BezierConfig absolute_;
};

/// Turns by a number of degrees (clockwise positive).
class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float deltaAngle);
  bool initWithDuration(float duration, float deltaAngle);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float delta_ = 0;
  float startX_ = 0;
  float startY_ = 0;
};

/// Turns to an angle, the short way round.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float angle);
  bool initWithDuration(float duration, float angle);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float end_ = 0;
  float start_ = 0;
  float delta_ = 0;
};

/// Scales to fixed x and y factors.
class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool initWithDuration(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float endX_ = 1, endY_ = 1;
  float startX_ = 1, startY_ = 1;
  float deltaX_ = 0, deltaY_ = 0;
};

/// Multiplies the scale by x and y factors.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
};

/// Changes the colour tint to a fixed colour.
class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
  bool initWithDuration(float duration, Color3B color);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B to_;
  Color3B from_;
};

/// Changes the opacity to a fixed value.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  bool initWithDuration(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  uint8_t to_ = 255;
  uint8_t from_ = 255;
};

/// Fades from the current opacity to fully opaque.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
};

/// Fades from the current opacity to fully transparent.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
};

/// Does nothing for its duration.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
};

}  // namespace kelp
