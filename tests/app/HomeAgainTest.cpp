// Home from a stage, as often as the player likes: the stage select they come back to is whole, and
// the fishing scene they left is gone, not kept until the next one.

#include <gtest/gtest.h>

#include <ctime>

#include "core/StoreKeys.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/platform/Store.h"
#include "engine/scene/Node.h"
#include "frontend/SignLayer.h"
#include "frontend/StartScene.h"
#include "scene/GameScene2.h"
#include "scene/LayerSetting.h"
#include "tests/app/GameSession.h"

namespace {

namespace tag = StartSceneTag;
using app_test::Session;

void goHome(Session& session) {
  session.tapOn(session.game()->getChildByTag(GameSceneTag::kSettings));
  session.seconds(0.3f);
  session.tapOn(session.menuButton(LayerSetting::kReturnButtonTag));
  session.seconds(3);
  ASSERT_NE(session.stageSelect(), nullptr);
}

TEST(HomeAgain, TheStageSelectComesBackWholeAndTheLeftStageIsGone) {
  test_support::ScratchFolders folders("pelavo_home");
  {
    kelp::Store earlier(folders.data());
    earlier.setInt(storekey::kSceneUnlockIndex, 4);
    earlier.flush();
  }
  Session session(folders, 1767024000);
  auto* sign = static_cast<SignLayer*>(session.stageSelect()->getChildByTag(tag::kSignLayer));
  ASSERT_NE(sign, nullptr);
  session.tapOn(sign->getBackground()->getChildByTag(SignLayer::kTodayButtonTag));
  session.seconds(6);

  std::size_t nodesAtHome = 0;
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    session.playShownStage();
    session.shoot();
    goHome(session);
    EXPECT_EQ(GameScene2::getInstance(), nullptr) << "the fishing layer went with its scene";
    if (visit == 0) nodesAtHome = kelp::Node::liveCount();
    EXPECT_EQ(kelp::Node::liveCount(), nodesAtHome);
  }
  // Stage 1 has no left neighbour: stepping right builds one, from the stage select's own sheet and
  // the common stage titles, which the fish leaving must not have taken along.
  session.tapOn(session.stageSelect()->getChildByTag(tag::kRightArrow));
  session.seconds(2);
  StartScene* start = session.stageSelect();
  EXPECT_EQ(start->getShownStage(), 2);
  EXPECT_NE(start->getChildByTag(tag::kLeftArrow), nullptr);
  EXPECT_NE(start->getChildByTag(tag::kPreviousTitle), nullptr);
  EXPECT_NE(start->getChildByTag(tag::kTitlePanel)->getChildByTag(tag::kPanelTitle), nullptr);
}

}  // namespace
