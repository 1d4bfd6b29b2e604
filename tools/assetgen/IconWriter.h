#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Writes the program's icon as a freedesktop icon theme tree under DIR: hicolor/NxN/apps/pelavo.png
// for each pixel size and hicolor/scalable/apps/pelavo.svg (Cairo's SVG surface).
class IconWriter {
 public:
  static constexpr const char* kName = "pelavo";
  static const std::vector<int>& pixelSizes();

  // The files written, relative to dir.
  static std::vector<std::string> writeAll(const std::string& dir);
};

}  // namespace assetgen
