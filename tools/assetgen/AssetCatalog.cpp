/*
 * Gathers the drawn pictures into one catalog and finds them by name. build() pairs each sheet
 * name with the frames its art function returns, then adds the single images and backgrounds. The
 * lookups scan those vectors from the front and return null when no name matches. Their pointers
 * lead into the catalog's own vectors, so they hold only while it lives and those vectors stay
 * unchanged.
 */
#include "tools/assetgen/AssetCatalog.h"

#include "tools/assetgen/art/Art.h"

namespace assetgen {

AssetCatalog AssetCatalog::build() {
  AssetCatalog catalog;
  catalog.sheets.push_back({"fishes/fish_frame", art::fishFrames()});
  catalog.sheets.push_back({"fishes/shark", art::sharkFrames()});
  catalog.sheets.push_back({"image/cannon", art::cannonFrames()});
  catalog.sheets.push_back({"image/bullet", art::bulletFrames()});
  catalog.sheets.push_back({"image/gold", art::goldFrames()});
  catalog.sheets.push_back({"image/game_scene", art::gameSceneFrames()});
  catalog.sheets.push_back({"image/gameTip", art::gameTipFrames()});
  catalog.sheets.push_back({"image/common_ui", art::commonUiFrames()});
  catalog.sheets.push_back({"image/start", art::startFrames()});
  catalog.sheets.push_back({"image/sign", art::signFrames()});
  catalog.sheets.push_back({"image/game_setting", art::gameSettingFrames()});
  catalog.sheets.push_back({"image/leave", art::leaveFrames()});
  catalog.singles = art::singleImages();
  catalog.backgrounds = art::backgrounds();
  return catalog;
}

const SheetPlan* AssetCatalog::findSheet(const std::string& name) const {
  for (const SheetPlan& sheet : sheets) {
    if (sheet.name == name) return &sheet;
  }
  return nullptr;
}

// Goes through the sheets in the order build() added them; if two held a frame of the same name,
// the earlier sheet's would be returned.
const Frame* AssetCatalog::findFrame(const std::string& name) const {
  for (const SheetPlan& sheet : sheets) {
    for (const Frame& frame : sheet.frames) {
      if (frame.name == name) return &frame;
    }
  }
  return nullptr;
}

const Frame* AssetCatalog::findSingle(const std::string& name) const {
  for (const Frame& frame : singles) {
    if (frame.name == name) return &frame;
  }
  return nullptr;
}

}  // namespace assetgen
