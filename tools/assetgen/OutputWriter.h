#pragma once

#include <string>

#include "tools/assetgen/AssetCatalog.h"

namespace assetgen {

// Lays the catalog out on disk: per sheet NAME.plist and NAME.png, single images as
// image/noPackingImages/NAME.png and backgrounds as background/t_bg_N.jpg, all relative to dir.
class OutputWriter {
 public:
  struct SheetReport {
    std::string name;
    int width = 0;
    int height = 0;
    size_t frames = 0;
  };

  static std::vector<SheetReport> writeAll(const AssetCatalog& catalog, const std::string& dir);
};

}  // namespace assetgen
