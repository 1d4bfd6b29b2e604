#pragma once
// Writes RGBA8 pictures as PNG files (screenshots).

#include <string>
#include <vector>

namespace kelp {

/// Encodes pictures with libpng.
class PngWriter {
 public:
  /// `rgba` holds width x height pixels, rows from the top. False when the file cannot be written.
  static bool write(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);
};

}  // namespace kelp
