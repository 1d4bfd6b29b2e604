#include "tools/assetgen/SheetPacker.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace assetgen {

namespace {

struct Layout {
  int width = 0;
  int height = 0;
  std::vector<stbrp_rect> rects;
};

// Packs into `width` x kMaxSide and cuts the sheet to what the frames use.
bool tryPack(std::vector<stbrp_rect> rects, int width, Layout& out) {
  const int height = SheetPacker::kMaxSide;
  std::vector<stbrp_node> nodes(width);
  stbrp_context context;
  stbrp_init_target(&context, width, height, nodes.data(), width);
  if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) != 1) return false;
  out = Layout{0, 0, std::move(rects)};
  for (const stbrp_rect& rect : out.rects) {
    out.width = std::max(out.width, rect.x + rect.w);
    out.height = std::max(out.height, rect.y + rect.h);
  }
  return true;
}

// Of the layouts packed at widths 32 px apart, the smallest cut sheet wins, the squarer one
// within one area. Sheets need not be powers of two (the game clamps textures at their edges and
// draws no mipmaps), and the padding a power-of-two sheet carried cost memory, decoding and freeing
// for nothing: a quarter of the fish sheets' pixels, nearly half of the tips'.
bool packSmallest(const std::vector<stbrp_rect>& rects, Layout& best) {
  bool found = false;
  for (int width = 32; width <= SheetPacker::kMaxSide; width += 32) {
    Layout layout;
    if (!tryPack(rects, width, layout)) continue;
    const long area = static_cast<long>(layout.width) * layout.height;
    const long bestArea = static_cast<long>(best.width) * best.height;
    const bool squarer = std::abs(layout.width - layout.height) < std::abs(best.width - best.height);
    if (!found || area < bestArea || (area == bestArea && squarer)) {
      best = std::move(layout);
      found = true;
    }
  }
  return found;
}

void copyPixels(const Surface& from, const TrimRect& trim, Surface& to, int x, int y) {
  cairo_surface_flush(from.raw());
  cairo_surface_flush(to.raw());
  const int fromStride = cairo_image_surface_get_stride(from.raw());
  const int toStride = cairo_image_surface_get_stride(to.raw());
  const unsigned char* src = cairo_image_surface_get_data(from.raw());
  unsigned char* dst = cairo_image_surface_get_data(to.raw());
  for (int row = 0; row < trim.h; ++row) {
    std::memcpy(dst + (y + row) * toStride + x * 4, src + (trim.y + row) * fromStride + trim.x * 4,
                static_cast<size_t>(trim.w) * 4);
  }
  cairo_surface_mark_dirty(to.raw());
}

}  // namespace

TrimRect SheetPacker::trimOf(const Surface& image) {
  cairo_surface_flush(image.raw());
  const unsigned char* data = cairo_image_surface_get_data(image.raw());
  const int stride = cairo_image_surface_get_stride(image.raw());
  int minX = image.width(), minY = image.height(), maxX = -1, maxY = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < image.width(); ++x) {
      if ((row[x] >> 24) == 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  // A blank frame keeps one transparent pixel at its centre so that it still has a place in the sheet.
  if (maxX < 0) return TrimRect{image.width() / 2, image.height() / 2, 1, 1};
  return TrimRect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

PlacedFrame SheetPacker::describe(const std::string& name, const Surface& image, const TrimRect& trim) {
  PlacedFrame placed;
  placed.name = name;
  placed.w = trim.w;
  placed.h = trim.h;
  placed.sourceW = image.width();
  placed.sourceH = image.height();
  placed.offsetX = (trim.x + trim.w / 2.0) - image.width() / 2.0;
  placed.offsetY = image.height() / 2.0 - (trim.y + trim.h / 2.0);
  return placed;
}

PackedSheet SheetPacker::pack(const std::vector<Frame>& frames) {
  std::vector<TrimRect> trims;
  std::vector<stbrp_rect> rects;
  for (size_t i = 0; i < frames.size(); ++i) {
    trims.push_back(trimOf(frames[i].image));
    stbrp_rect rect{};
    rect.id = static_cast<int>(i);
    rect.w = trims.back().w + kGap;
    rect.h = trims.back().h + kGap;
    rects.push_back(rect);
  }
  Layout layout;
  const bool packed = packSmallest(rects, layout);
  if (!packed) throw std::runtime_error("frames do not fit into one 2048 x 2048 sheet");

  PackedSheet sheet{Surface(layout.width, layout.height), {}};
  for (const stbrp_rect& rect : layout.rects) {
    const Frame& frame = frames[rect.id];
    PlacedFrame placed = describe(frame.name, frame.image, trims[rect.id]);
    // Half the gap on each side: neighbours end up kGap apart and nothing touches the texture edge.
    placed.x = rect.x + kGap / 2;
    placed.y = rect.y + kGap / 2;
    copyPixels(frame.image, trims[rect.id], sheet.texture, placed.x, placed.y);
    sheet.frames.push_back(placed);
  }
  return sheet;
}

}  // namespace assetgen
