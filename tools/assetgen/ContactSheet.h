#pragma once

#include <string>

#include "tools/assetgen/AssetCatalog.h"

namespace assetgen {

// An overview of every frame, single image and background with its name, for reviewing the art.
class ContactSheet {
 public:
  static void write(const AssetCatalog& catalog, const std::string& path);
};

}  // namespace assetgen
