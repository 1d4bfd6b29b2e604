// The path and formation viewer on the real GL driver, offscreen: the arrow keys step through the four
// files, every item swims as the game launches it, and the picture is kept for review.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/PathViewerScene.h"
#include "core/ConfigInfo.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/platform/Context.h"
#include "engine/platform/DesktopShell.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "fish/FishControler.h"
#include "fish/FishGroup.h"
#include "fish/FishPath.h"
#include "tests/support/ScratchFolders.h"

namespace {

using kelp::Key;
using File = PathViewerScene::File;

class PathViewerTest : public testing::Test {
 protected:
  PathViewerTest() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    context.setAudioBackend(std::make_unique<kelp::RecordingAudioBackend>());
    options.window.vsync = false;
    shell = std::make_unique<kelp::DesktopShell>(options);
    delegate = std::make_unique<AppDelegate>(&PathViewerScene::scene, [] { return timeval{1767000000, 0}; });
    delegate->applicationDidFinishLaunching();
    viewer = dynamic_cast<PathViewerScene*>(context.director().getRunningScene()->getChildren().at(0).get());
  }
  ~PathViewerTest() override {
    context.director().shutdown();
    delegate.reset();
    shell.reset();
    ConfigInfo::releaseObj();
  }

  void press(std::initializer_list<Key> keys) {
    for (Key key : keys) context.keys().dispatchKeyPressed(key);
  }
  void play(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) context.director().tick(1.0f / 60);
  }
  size_t fishAlive() const { return viewer->getFishControler()->getFishes()->count(); }

  test_support::ScratchFolders folders{"pelavo_viewer"};
  kelp::Context context;
  kelp::DesktopShell::Options options;
  std::unique_ptr<kelp::DesktopShell> shell;
  std::unique_ptr<AppDelegate> delegate;
  PathViewerScene* viewer = nullptr;
};

TEST_F(PathViewerTest, ArrowKeysStepThroughTheFourFilesWithWrapAround) {
  ASSERT_NE(viewer, nullptr);
  const FishPath* paths = FishPath::getInstance();
  const int normal = paths->getPathSize();
  const int tide = paths->getBezierSize(true) + paths->getDirectSize(true);
  struct Case {
    std::vector<Key> keys;
    File file;
    int item;
    std::string caption;
  };
  const std::vector<Case> cases = {
      {{}, File::Paths, 0, "FishPath.xml   path index 0 of " + std::to_string(normal) + ": Bezier path 1,"},
      {{Key::Left}, File::Paths, normal - 1, "FishPath.xml   path index " + std::to_string(normal - 1)},
      {{Key::Down, Key::Right},
       File::TidePaths,
       1,
       "FishPathTide.xml   path index 1 of " + std::to_string(tide)},
      {{Key::Down, Key::Down}, File::Formations, 0, "FishGroup.xml   formation index 0 of "},
      {{Key::Up}, File::TideFormations, 0, "FishGroupTide.xml   formation index 0 of "},
      {{Key::Up, Key::Down}, File::Paths, 0, "FishPath.xml   path index 0"},
  };
  for (const Case& c : cases) {
    // Each case starts from the first path: back to it through the files, then to item 0.
    while (viewer->getFile() != File::Paths) press({Key::Down});
    SCOPED_TRACE(c.caption);
    for (Key key : c.keys) press({key});
    EXPECT_EQ(viewer->getFile(), c.file);
    EXPECT_EQ(viewer->getItem(), c.item);
    EXPECT_EQ(viewer->getCaption().rfind(c.caption, 0), 0u) << viewer->getCaption();
  }
  press({Key::Return});
  EXPECT_NE(viewer->getCaption().find("reversed"), std::string::npos);
}

TEST_F(PathViewerTest, AFormationSwimsWholeAndATideFormationLetsMembersInAsTheirDelaysRunOut) {
  press({Key::Down, Key::Down});
  const _Group* lineUp = FishGroup::getInstance()->getGroup(0, false);
  play(0.5f);
  EXPECT_EQ(fishAlive(), static_cast<size_t>(lineUp->memberCount)) << viewer->getCaption();

  press({Key::Down});
  EXPECT_EQ(fishAlive(), 0u);
  // Early enough that no member has swum its path out yet.
  const float seconds = 3.05f;
  play(seconds);
  const _Group* tide = FishGroup::getInstance()->getGroup(0, true);
  size_t due = 0;
  for (int m = 0; m < tide->memberCount; ++m) {
    const float delay = tide->members[static_cast<size_t>(m)].delay;
    if (delay > 0 && delay < seconds) ++due;
  }
  ASSERT_GT(due, 0u);
  EXPECT_EQ(fishAlive(), due) << viewer->getCaption();
}

TEST_F(PathViewerTest, ASwimThatEndedStartsAgainAfterAPauseAndThePictureIsKept) {
  EXPECT_EQ(fishAlive(), 1u);
  // The first path takes well under a minute even at the slowest fish's speed.
  for (int second = 0; second < 60 && fishAlive() != 0; ++second) play(1);
  ASSERT_EQ(fishAlive(), 0u);
  play(1.1f);
  EXPECT_EQ(fishAlive(), 1u);

  press({Key::Down, Key::Down});
  play(4);
  shell->drawFrame();
  int w = 0, h = 0;
  std::vector<unsigned char> frame = shell->readFrame(w, h);
  // The formation's path is drawn in bright yellow dots over the faint blue of the whole set.
  size_t yellow = 0;
  for (size_t i = 0; i + 3 < frame.size(); i += 4) {
    if (frame[i] > 230 && frame[i + 1] > 190 && frame[i + 2] < 140) ++yellow;
  }
  EXPECT_GT(yellow, 500u);
  std::filesystem::create_directories(PELAVO_ARTIFACTS_DIR);
  EXPECT_TRUE(shell->writeScreenshot(std::string(PELAVO_ARTIFACTS_DIR) + "/path-viewer.png"));
}

}  // namespace
