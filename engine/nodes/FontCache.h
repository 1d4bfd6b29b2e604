#pragma once
// Fonts opened with FreeType, and text drawn into coverage bitmaps.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace kelp {

enum class TextAlignment { Left, Center, Right };

/// Rasterised text: white pixels whose alpha is the glyph coverage, rows from the top.
struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
};

/// Opens each font file once and lays out and draws lines of UTF-8 text.
class FontCache {
 public:
  /// The engine's default font, DejaVu Sans.
  static constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  /// Draws `text` ("\n" breaks lines) at `pixelSize`. `fontFile` empty, or a name that is not a
  /// readable file, means the default font. A zero `box` fits the text; otherwise the bitmap has
  /// that size and lines start at its top. Nothing when no font can be opened.
  std::optional<TextBitmap> rasterize(const std::string& fontFile, float pixelSize, const std::string& text,
                                      TextAlignment alignment, Size box);

 private:
  struct Library;
  struct Face;
  Face* face(const std::string& fontFile);

  std::unique_ptr<Library> library_;
  std::map<std::string, std::unique_ptr<Face>> faces_;
};

}  // namespace kelp
