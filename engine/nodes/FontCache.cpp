/*
 * Turns UTF-8 text into a white RGBA bitmap whose alpha holds the glyph coverage. rasterize() gets
 * an open face, decodes the text to code points, splits it into lines and measures them, then
 * sizes the bitmap and draws glyph by glyph. Faces are kept by path and shared between calls, so
 * the pixel size is set again on each call before anything is measured. FreeType reports metrics
 * in 1/64 pixel, which is why the code shifts by 6.
 */
#include "engine/nodes/FontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace kelp {

struct FontCache::Library {
  FT_Library handle = nullptr;
  Library() {
    if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
  }
  ~Library() {
    if (handle) FT_Done_FreeType(handle);
  }
};

struct FontCache::Face {
  FT_Face handle = nullptr;
  ~Face() {
    if (handle) FT_Done_Face(handle);
  }
};

namespace {
/// Code points of UTF-8 text; a broken sequence becomes U+FFFD.
std::vector<char32_t> decodeUtf8(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    int extra = byte < 0x80           ? 0
                : (byte >> 5) == 0x6  ? 1
                : (byte >> 4) == 0xE  ? 2
                : (byte >> 3) == 0x1E ? 3
                                      : -1;
    // A byte that cannot start a sequence, or a sequence cut off by the end of the text, gives one
    // U+FFFD and costs one byte.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
    // bytes. For C3 A9, 0xC3 gives 3, then 3 << 6 | 0x29 gives 0xE9.
    char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      valid = valid && (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    out.push_back(valid ? code : 0xFFFD);
    // After a broken sequence only the lead byte is skipped, so a valid character right behind it
    // is still decoded.
    i += valid ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

std::vector<std::vector<char32_t>> splitLines(const std::vector<char32_t>& text) {
  // Starts with one line, so empty text still has one empty line, and a trailing newline adds
  // another.
  std::vector<std::vector<char32_t>> lines(1);
  for (char32_t c : text) {
    if (c == U'\n') {
      lines.emplace_back();
    } else {
      lines.back().push_back(c);
    }
  }
  return lines;
}

int lineWidth(FT_Face face, const std::vector<char32_t>& line) {
  long width = 0;
  for (char32_t c : line) {
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) width += face->glyph->advance.x;
  }
  // Adding 63 before the shift rounds up to whole pixels: an advance sum of 65 gives 2. Glyphs
  // that fail to load add no width.
  return static_cast<int>((width + 63) >> 6);
}
}  // namespace

FontCache::FontCache() : library_(std::make_unique<Library>()) {}
FontCache::~FontCache() {
  // Faces have to be closed before the library, because FT_Done_FreeType also frees the faces
  // still open in it.
  faces_.clear();
}

FontCache::Face* FontCache::face(const std::string& fontFile) {
  std::error_code ignored;
  // The path is resolved before the lookup, so an empty name and a missing file share the default
  // font's entry. A file that exists but is no font does not fall back; it gives null.
  std::string path =
      !fontFile.empty() && std::filesystem::is_regular_file(fontFile, ignored) ? fontFile : kDefaultFontFile;
  auto it = faces_.find(path);
  if (it != faces_.end()) return it->second.get();
  if (!library_->handle) return nullptr;
  auto face = std::make_unique<Face>();
  if (FT_New_Face(library_->handle, path.c_str(), 0, &face->handle) != 0) {
    std::fprintf(stderr, "kelp: the font %s cannot be opened\n", path.c_str());
    // A null handle makes ~Face skip FT_Done_Face. Failures are not stored, so the next call tries
    // to open the file again.
    face->handle = nullptr;
    return nullptr;
  }
  return faces_.emplace(path, std::move(face)).first->second.get();
}

std::optional<TextBitmap> FontCache::rasterize(const std::string& fontFile, float pixelSize,
                                               const std::string& text, TextAlignment alignment, Size box) {
  Face* font = face(fontFile);
  if (!font) return std::nullopt;
  FT_Face f = font->handle;
  // Width 0 means the same as the height; sizes below one pixel are raised to 1.
  FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(std::max(1.0f, std::round(pixelSize))));
  int ascender = static_cast<int>((f->size->metrics.ascender + 63) >> 6);
  int lineHeight = static_cast<int>((f->size->metrics.height + 63) >> 6);

  std::vector<std::vector<char32_t>> lines = splitLines(decodeUtf8(text));
  std::vector<int> widths;
  int widest = 0;
  for (const auto& line : lines) {
    widths.push_back(lineWidth(f, line));
    widest = std::max(widest, widths.back());
  }
  TextBitmap bitmap;
  bitmap.width = box.width > 0 ? static_cast<int>(std::ceil(box.width)) : std::max(widest, 1);
  bitmap.height = box.height > 0 ? static_cast<int>(std::ceil(box.height))
                                 : std::max(lineHeight * static_cast<int>(lines.size()), 1);
  bitmap.rgba.assign(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height) * 4, 255);
  // Transparent pixels stay white, so only alpha varies across glyph edges.
  for (size_t i = 3; i < bitmap.rgba.size(); i += 4) bitmap.rgba[i] = 0;

  for (size_t l = 0; l < lines.size(); ++l) {
    // Negative when the line is wider than the box, as lines are not wrapped. A 120 pixel line in
    // a 100 pixel box starts at -10 when centred and at -20 when right-aligned; the bounds checks
    // below cut off what falls outside.
    int free = bitmap.width - widths[l];
    int penX = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Center ? free / 2 : free;
    int baseline = ascender + static_cast<int>(l) * lineHeight;
    for (char32_t c : lines[l]) {
      if (FT_Load_Char(f, c, FT_LOAD_RENDER) != 0) continue;
      const FT_GlyphSlot g = f->glyph;
      for (unsigned row = 0; row < g->bitmap.rows; ++row) {
        // bitmap_top is the height of the glyph's first row above the baseline, while y counts
        // downwards.
        int y = baseline - g->bitmap_top + static_cast<int>(row);
        if (y < 0 || y >= bitmap.height) continue;
        for (unsigned col = 0; col < g->bitmap.width; ++col) {
          int x = penX + g->bitmap_left + static_cast<int>(col);
          if (x < 0 || x >= bitmap.width) continue;
          unsigned char coverage = g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col];
          unsigned char& alpha = bitmap.rgba[(static_cast<size_t>(y) * bitmap.width + x) * 4 + 3];
          // Taking the larger value keeps a glyph from erasing a neighbour that its box overlaps.
          alpha = std::max(alpha, coverage);
        }
      }
      penX += static_cast<int>(g->advance.x >> 6);
    }
  }
  return bitmap;
}

}  // namespace kelp
