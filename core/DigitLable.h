#pragma once
// A number drawn from hand-drawn digit frames of a sprite sheet instead of a font.

#include <string>

#include "engine/scene/ColorOpacityLayer.h"

namespace kelp {
class SpriteBatchNode;
class Texture2D;
}  // namespace kelp

/// Glyphs are laid out right to left from the label's origin, least significant digit first, each
/// overlapping its right neighbour by 3 units: the label's position is the right end of the number.
/// The glyph frames ("<prefix><digit>.png", "<prefix><suffix>.png", "colon.png") must be in the frame
/// cache.
class DigitLable : public kelp::ColorOpacityLayer {
 public:
  /// A label whose glyphs are drawn from `texture`; null when it cannot be initialised.
  static DigitLable* create(kelp::Texture2D* texture);

  bool initWithTexture(kelp::Texture2D* texture);
  /// Shows a non-negative number; `suffix`, when given, is a sign standing left of the digits.
  void setSpecialDigitNum(long number, const char* prefix, const char* suffix);
  /// Shows a time as [hh:]mm:ss; hours appear only when above 0.
  void setSpecialDigitLostTime(int hours, int minutes, int seconds, const char* prefix);
  /// The distance from the left edge of the leftmost glyph to the origin.
  float getWidth() const { return width_; }
  kelp::SpriteBatchNode* getBatchNode() const { return batchNode_; }

 private:
  void clearGlyphs();
  void addGlyph(const std::string& frameName);
  void addDigits(long number, const char* prefix);
  /// The digits of `number` with a leading zero glyph when it is a single digit.
  void addTwoDigits(int number, const char* prefix);

  kelp::SpriteBatchNode* batchNode_ = nullptr;
  float width_ = 0;
  int cursor_ = 0;
};
