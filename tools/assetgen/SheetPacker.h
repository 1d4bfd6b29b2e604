#pragma once

#include <vector>

#include "tools/assetgen/Frame.h"

namespace assetgen {

// The opaque part of a frame: the smallest rectangle holding every pixel with alpha above 0.
struct TrimRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// Trims frames to their opaque part and packs them, without rotation, into the smallest texture that
// holds them (any size up to kMaxSide a side), with a gap between neighbours so that filtering never
// bleeds one frame into the next.
class SheetPacker {
 public:
  static constexpr int kMaxSide = 2048;
  static constexpr int kGap = 2;

  static TrimRect trimOf(const Surface& image);
  // Offsets are the centre of the trimmed rectangle relative to the centre of the source, y up.
  static PlacedFrame describe(const std::string& name, const Surface& image, const TrimRect& trim);
  static PackedSheet pack(const std::vector<Frame>& frames);
};

}  // namespace assetgen
