#pragma once
// Reads a sprite sheet's frame list (a property-list XML file).

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace kelp {

/// One entry of a frame list.
struct FrameListEntry {
  std::string name;
  Rect rect;  // texels, y down from the top-left
  bool rotated = false;
  Vec2 offset;
  Size sourceSize;
};

/// The frames of a sheet and the name of its texture.
struct FrameList {
  std::vector<FrameListEntry> frames;
  std::string textureName;

  /// Parses the bytes of a frame list: `<plist><dict>` with the key "frames" mapping each frame
  /// name to a dict of x, y, w, h, rotated, offsetX, offsetY, sourceW, sourceH, and the key
  /// "texture" with a string. On failure returns nothing and puts the reason in `error`.
  static std::optional<FrameList> parse(const char* data, size_t size, std::string& error);
};

}  // namespace kelp
