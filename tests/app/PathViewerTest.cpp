// The path and formation viewer on the real GL driver, offscreen: the arrow keys step through the four
// files, every item swims as the game launches it, and the picture is kept for review.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/PathViewerScene.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "fish/FishControler.h"
#include "fish/FishGroup.h"
#include "fish/FishPath.h"
#include "tests/app/ScreenshotGame.h"

namespace {

using kelp::Key;
using File = PathViewerScene::File;

class PathViewerTest : public app_test::ScreenshotGame {
 protected:
  PathViewerTest() : ScreenshotGame("pelavo_viewer") {
    launch(&PathViewerScene::scene);
    viewer = dynamic_cast<PathViewerScene*>(context.director().getRunningScene()->getChildren().at(0).get());
  }

  void press(std::initializer_list<Key> keys) {
    for (Key key : keys) context.keys().dispatchKeyPressed(key);
  }
  void play(float seconds) { tick(static_cast<int>(seconds * 60)); }
  size_t fishAlive() const { return viewer->getFishControler()->getFishes()->count(); }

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
  window.draw();
  window.read();
  const std::vector<unsigned char>& frame = window.pixels();
  // The formation's path is drawn in bright yellow dots over the faint blue of the whole set.
  size_t yellow = 0;
  for (size_t i = 0; i + 3 < frame.size(); i += 4) {
    if (frame[i] > 230 && frame[i + 1] > 190 && frame[i + 2] < 140) ++yellow;
  }
  EXPECT_GT(yellow, 500u);
  window.keep("path-viewer.png");
}

}  // namespace
