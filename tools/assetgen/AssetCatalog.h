#pragma once

#include <vector>

#include "tools/assetgen/Frame.h"

namespace assetgen {

// Every picture of the game: the sheets with their frames, the single images (named without
// extension, e.g. "guide_finger") and the stage backgrounds (named "t_bg_1" to "t_bg_4").
struct AssetCatalog {
  std::vector<SheetPlan> sheets;
  std::vector<Frame> singles;
  std::vector<Frame> backgrounds;

  static AssetCatalog build();
  const SheetPlan* findSheet(const std::string& name) const;
  // A frame of any sheet by its frame name, or null.
  const Frame* findFrame(const std::string& name) const;
  const Frame* findSingle(const std::string& name) const;
};

}  // namespace assetgen
