#pragma once

#include <string>

#include "tools/assetgen/Frame.h"

namespace assetgen {

// Writes a sheet's frame list in the property-list layout the game's sheet loader reads.
class PlistWriter {
 public:
  // textureName is the name the game loads the texture by, e.g. "image/cannon.data".
  static std::string render(const PackedSheet& sheet, const std::string& textureName);
  static void write(const std::string& path, const PackedSheet& sheet, const std::string& textureName);
};

}  // namespace assetgen
