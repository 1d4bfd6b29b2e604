// What the build ships: every sheet, single image and background de-scrambles and decodes, the
// frames the tables name sit in the sheet their batch node draws from, and the sounds, shaders,
// tables and path files are where the game looks for them.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/ConfigInfo.h"
#include "core/ScrambledImageKinds.h"
#include "core/TableRow.h"
#include "engine/platform/Context.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/ImageKindRegistry.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kSheets = {"fishes/fish_frame", "fishes/shark",       "image/cannon",
                                          "image/bullet",      "image/gold",         "image/game_scene",
                                          "image/gameTip",     "image/common_ui",    "image/start",
                                          "image/sign",        "image/game_setting", "image/leave"};

// Each test gets its own context and so starts with empty caches. Nothing one test loads can hide
// a file that another test needs.
class BuiltAssets : public ::testing::Test {
 protected:
  // The image kinds must be registered before the first picture is loaded, or the context could
  // not decode the scrambled files.
  void SetUp() override {
    context.files().setSearchPath({PELAVO_BUILT_ASSETS});
    registerScrambledImageKinds(context.imageKinds());
  }

  /// The frame, after loading its sheet, and a check that it comes from the sheet's texture.
  kelp::SpriteFrame* frameIn(const std::string& sheet, const std::string& frame) {
    // insert reports true only for a sheet not seen before, so each sheet's frame list is read
    // once per test however many frames are asked for.
    if (loaded.insert(sheet).second) {
      context.spriteFrames().addSpriteFramesWithFile(sheet + ".plist", sheet + ".data");
    }
    kelp::SpriteFrame* found = context.spriteFrames().spriteFrameByName(frame);
    // Frames are looked up by name in one cache shared by all loaded sheets, so finding the name
    // does not prove which sheet it came from. Comparing texture pointers does, as long as
    // addImage hands back the cached texture for a path it has already loaded.
    kelp::Texture2D* texture = context.textures().addImage(sheet + ".data");
    if (!found) return nullptr;
    if (found->getTexture() != texture) ADD_FAILURE() << frame << " is not drawn from " << sheet;
    const kelp::Rect& rect = found->getRect();
    // A frame may touch the right and bottom edges of the picture but not pass them.
    EXPECT_TRUE(rect.getMinX() >= 0 && rect.getMinY() >= 0 && rect.getMaxX() <= texture->getPixelsWide() &&
                rect.getMaxY() <= texture->getPixelsHigh())
        << frame << " reaches outside " << sheet;
    return found;
  }

  kelp::Context context;
  std::set<std::string> loaded;
};

TEST_F(BuiltAssets, EverySheetLoadsAndDecodes) {
  for (const std::string& sheet : kSheets) {
    // Stops at the first sheet that fails to load, since the frame count below would mean nothing
    // without it.
    ASSERT_TRUE(context.spriteFrames().addSpriteFramesWithFile(sheet + ".plist", sheet + ".data")) << sheet;
    EXPECT_NE(context.textures().addImage(sheet + ".data"), nullptr) << sheet;
  }
  EXPECT_GT(context.spriteFrames().count(), 400u);
}

TEST_F(BuiltAssets, SingleImagesAndBackgroundsDecode) {
  fs::path single = fs::path(PELAVO_BUILT_ASSETS) / "image/noPackingImages";
  int images = 0;
  for (const auto& entry : fs::directory_iterator(single)) {
    std::string name = "image/noPackingImages/" + entry.path().filename().string();
    EXPECT_NE(context.textures().addImage(name), nullptr) << name;
    ++images;
  }
  // Without this floor an empty folder would pass, as the loop would check nothing.
  EXPECT_GT(images, 10);
  for (int stage = 1; stage <= 4; ++stage) {
    std::string name = "background/t_bg_" + std::to_string(stage) + ".d2";
    kelp::Texture2D* background = context.textures().addImage(name);
    // Must end the test on null, because the size checks below read through the pointer.
    ASSERT_NE(background, nullptr) << name;
    EXPECT_GE(background->getPixelsWide(), 1500) << name;
    EXPECT_EQ(background->getPixelsHigh(), 640) << name;
  }
}

// Cells 2 and 6 of a row name frames of the cannon sheet, cells 3 and 4 frames of the bullet
// sheet. A frame in the wrong one of the two fails, even though the cache would find it.
TEST_F(BuiltAssets, CannonTableFramesSitWhereTheirBatchesDraw) {
  const std::string file = "config/cannon.csv";
  CSVTable table = ConfigInfo::loadDataFromFile(context.files().fullPathForFilename(file));
  // Pins the row count, so a table that loads empty or cut short cannot pass by running the loop
  // fewer times.
  ASSERT_EQ(table.size(), 17u);
  for (size_t row = 0; row < table.size(); ++row) {
    EXPECT_NE(frameIn("image/cannon", requireCell(table, file, row, 2)), nullptr) << "row " << row;
    EXPECT_NE(frameIn("image/bullet", requireCell(table, file, row, 3)), nullptr) << "row " << row;
    EXPECT_NE(frameIn("image/bullet", requireCell(table, file, row, 4)), nullptr) << "row " << row;
    EXPECT_NE(frameIn("image/cannon", requireCell(table, file, row, 6)), nullptr) << "row " << row;
  }
}

TEST_F(BuiltAssets, NamedFramesOfTheFishAndCoinSheets) {
  char name[32];
  // Checks 18 types of 13 frames each, from 0_01.png to 17_13.png, 234 names in all. Type 18 has a
  // sheet of its own and is checked separately by its first frame.
  for (int type = 0; type <= 17; ++type) {
    for (int frame = 1; frame <= 13; ++frame) {
      std::snprintf(name, sizeof name, "%d_%02d.png", type, frame);
      EXPECT_NE(frameIn("fishes/fish_frame", name), nullptr) << name;
    }
  }
  EXPECT_NE(frameIn("fishes/shark", "18_01.png"), nullptr);
  EXPECT_NE(frameIn("image/gold", "ef_c_0001.png"), nullptr);
}

TEST_F(BuiltAssets, SoundsShadersTablesAndPathFilesArePresent) {
  std::vector<std::string> names = {"FishPath.xml",
                                    "FishPathTide.xml",
                                    "FishGroup.xml",
                                    "FishGroupTide.xml",
                                    "config/fishList.csv",
                                    "config/userGrade.csv",
                                    "config/cannon.csv",
                                    "config/fishGroup.csv",
                                    "config/fishTide.csv",
                                    "fishes/blue_line_bullet.vsh",
                                    "fishes/blue_line_bullet.fsh",
                                    "image/highlight.vsh",
                                    "image/highlight.fsh"};
  char music[32];
  // The number is padded to two digits, so the names run from music/01.mp3 to music/18.mp3.
  for (int id = 1; id <= 18; ++id) {
    std::snprintf(music, sizeof music, "music/%02d.mp3", id);
    names.emplace_back(music);
  }
  // Tests only that the files can be found on the search path; their contents are not read here.
  for (const std::string& name : names) EXPECT_TRUE(context.files().isFileExist(name)) << name;
}

}  // namespace
