#pragma once
// A line (or lines) of text drawn with a TrueType font.

#include <string>

#include "engine/nodes/FontCache.h"
#include "engine/nodes/Sprite.h"

namespace kelp {

/// A sprite showing text in a font (the default font is DejaVu Sans) at a size in design units,
/// tinted by its colour. Lines break at "\n" and are aligned left, centred or right; with
/// dimensions the label has that size and its lines start at the top. Positioned by its anchor
/// (default: the centre).
class TextLabel : public Sprite {
 public:
  /// `fontName` empty (or not a font file) means the default font. Null when no font opens.
  static TextLabel* create(const std::string& text, const std::string& fontName, float fontSize);
  static TextLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment alignment);
  bool initWithText(const std::string& text, const std::string& fontName, float fontSize,
                    const Size& dimensions, TextAlignment alignment);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setHorizontalAlignment(TextAlignment alignment);
  TextAlignment getHorizontalAlignment() const { return alignment_; }
  void setDimensions(const Size& dimensions);
  const Size& getDimensions() const { return dimensions_; }

 private:
  bool refresh();

  std::string text_;
  std::string fontName_;
  float fontSize_ = 12;
  Size dimensions_;
  TextAlignment alignment_ = TextAlignment::Left;
};

}  // namespace kelp
