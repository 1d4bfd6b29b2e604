#pragma once

#include <string>

#include "tools/assetgen/Surface.h"

namespace assetgen {

// Writes an opaque picture as a baseline JPEG (the stage backgrounds).
class JpegWriter {
 public:
  static constexpr int kQuality = 88;
  static void write(const std::string& path, const Surface& image, int quality = kQuality);
};

}  // namespace assetgen
