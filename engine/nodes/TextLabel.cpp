/*
 * Shows text as a texture rasterized from a font. The init method and the setters store their
 * values and then call refresh(), which renders the text anew from all of them and fits the
 * texture region to the result.
 */
#include "engine/nodes/TextLabel.h"

#include <optional>

#include "engine/platform/Context.h"
#include "engine/render/Texture2D.h"

namespace kelp {

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize) {
  // The short form passes a default Size as the dimensions and aligns left.
  return create(text, fontName, fontSize, Size(), TextAlignment::Left);
}

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                             const Size& dimensions, TextAlignment alignment) {
  TextLabel* label = makeAutoreleased<TextLabel>();
  return label->initWithText(text, fontName, fontSize, dimensions, alignment) ? label : nullptr;
}

bool TextLabel::initWithText(const std::string& text, const std::string& fontName, float fontSize,
                             const Size& dimensions, TextAlignment alignment) {
  if (!init()) return false;
  text_ = text;
  fontName_ = fontName;
  fontSize_ = fontSize;
  dimensions_ = dimensions;
  alignment_ = alignment;
  return refresh();
}

void TextLabel::setString(const std::string& text) {
  // Unchanged text returns early and saves a rasterization, which helps callers that set the same
  // string repeatedly.
  if (text == text_) return;
  text_ = text;
  refresh();
}

void TextLabel::setFontSize(float size) {
  fontSize_ = size;
  refresh();
}

void TextLabel::setHorizontalAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  refresh();
}

void TextLabel::setDimensions(const Size& dimensions) {
  dimensions_ = dimensions;
  refresh();
}

bool TextLabel::refresh() {
  std::optional<TextBitmap> bitmap =
      Context::current().fonts().rasterize(fontName_, fontSize_, text_, alignment_, dimensions_);
  // On failure the earlier texture and region stay in place. Only initWithText() passes the result
  // on, so create() returns null while the setters carry on.
  if (!bitmap) return false;
  int width = bitmap->width, height = bitmap->height;
  // The label keeps its pixels so a lost context can rebuild the texture without the font.
  Texture2D* texture = Texture2D::createWithPixels(width, height, std::move(bitmap->rgba));
  texture_ = texture;
  // The region is set outright because the bitmap's size varies with the text, and after texture_,
  // whose size the texture coordinates depend on.
  setTextureRect(Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
  return true;
}

}  // namespace kelp
