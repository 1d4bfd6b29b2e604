#pragma once

#include <string>

#include "tools/assetgen/AssetCatalog.h"

namespace assetgen {

// A screenshot-like picture of a fishing scene composed from the generated art: background, fish,
// cannon and HUD at their in-game places, for judging the overall look.
class MockScene {
 public:
  static void write(const AssetCatalog& catalog, const std::string& path);
};

}  // namespace assetgen
