// The stage select: what it shows for each stage, which taps it answers, the back key and starting.

#include <vector>

#include "FrontFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "frontend/LeaveLayer.h"

namespace fronttest {
namespace {

namespace tag = StartSceneTag;

// The helpers fetch nodes by tag at the moment of the call, because changing the stage adds and
// removes arrows and titles. A null result therefore means the node is not on the scene now.
class StartSceneTest : public FrontTest {
 protected:
  // Has to run before the launch, so that the stage select opens with these values. The first is
  // the highest unlocked stage, the second the one shown at the start.
  void unlockStages(int highest, int current) {
    store().setInt(storekey::kSceneUnlockIndex, highest);
    store().setInt(storekey::kSceneIndex, current);
  }
  kelp::Node* child(int which) { return startScene()->getChildByTag(which); }
  kelp::Node* wheelSign() { return child(tag::kWheel)->getChildByTag(tag::kWheelSign); }
  // False for a null node as well as for one that is not a sprite, since the cast yields null for
  // both.
  bool shows(const kelp::Node* node, const char* frame) {
    auto* sprite = dynamic_cast<const kelp::Sprite*>(node);
    return sprite && sprite->getDisplayFrame() == context.spriteFrames().spriteFrameByName(frame);
  }
  void tapArrow(bool left) { tapOn(child(left ? tag::kLeftArrow : tag::kRightArrow)); }
};

// One stop on the walk to the right, with the sides on which an arrow and a title must be present.
struct Neighbours {
  int stage;
  bool left, right;
};

TEST_F(StartSceneTest, OnlyTheNeighboursThatExistGetAnArrowAndATitle) {
  unlockStages(4, 1);
  launchSigned();
  const std::vector<Neighbours> steps = {
      {1, false, true}, {2, true, true}, {3, true, true}, {4, true, false}};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Neighbours& step = steps[i];
    SCOPED_TRACE(step.stage);
    // The first row checks the scene as launched; each later row first moves one stage to the
    // right. Two seconds let the change finish before anything is read.
    if (i > 0) {
      tapArrow(false);
      tickSeconds(2);
    }
    EXPECT_EQ(startScene()->getShownStage(), step.stage);
    EXPECT_EQ(child(tag::kLeftArrow) != nullptr, step.left);
    EXPECT_EQ(child(tag::kPreviousTitle) != nullptr, step.left);
    EXPECT_EQ(child(tag::kRightArrow) != nullptr, step.right);
    EXPECT_EQ(child(tag::kNextTitle) != nullptr, step.right);
    kelp::Node* panel = child(tag::kTitlePanel);
    EXPECT_TRUE(shows(panel->getChildByTag(tag::kPanelTitle), Common::getSceneTitleFileName(step.stage)));
  }
  // The old backgrounds have faded out and gone; one stays.
  int backgrounds = 0;
  // Both tags are counted, so an old background that was never removed after its fade would raise
  // the sum above one.
  for (const auto& node : startScene()->getChildren()) {
    if (node->getTag() == tag::kBackground || node->getTag() == tag::kFadingBackground) ++backgrounds;
  }
  EXPECT_EQ(backgrounds, 1);
  tapArrow(true);
  tickSeconds(2);
  EXPECT_EQ(startScene()->getShownStage(), 3);
}

TEST_F(StartSceneTest, ALockedStageShowsTheGradeThatOpensItAndCannotStart) {
  // Stage 2 is both the highest unlocked and the current one, so a single step to the right
  // reaches a locked stage.
  unlockStages(2, 2);
  launchSigned();
  EXPECT_TRUE(shows(wheelSign(), "start_go.png"));
  tapArrow(false);
  tickSeconds(2);
  ASSERT_EQ(startScene()->getShownStage(), 3);
  EXPECT_TRUE(shows(wheelSign(), "start_unlock.png"));
  ASSERT_EQ(wheelSign()->getChildrenCount(), 1u);  // the "Lv" grade label

  // The count is taken just before the tap, so sounds from the steps above do not matter and
  // exactly one more is expected.
  int clicks = timesPlayed(3);
  tapOn(child(tag::kWheel));
  // Four seconds is longer than the three after which an unlocked stage has its fishing scene
  // running, so a start that was merely delayed would show up here.
  tickSeconds(4);
  EXPECT_EQ(timesPlayed(3), clicks + 1);
  EXPECT_EQ(runningGame(), nullptr);
  // Looking at stage 3 and tapping its wheel leaves stage 2 as the current one.
  EXPECT_EQ(Common::getInstance()->getSceneCurIndex(), 2);
  EXPECT_FALSE(startScene()->isBusy());
}

TEST_F(StartSceneTest, TapsAreIgnoredUntilTheSignInIsOverAndWhileAStageStarts) {
  unlockStages(4, 1);
  StartScene* start = launch();
  // The taps follow the launch's timeline: at 0.3 seconds the scene is busy, at 0.8 it is no
  // longer busy but the buttons are still off, and at 1.8 the pop-up is open. A change of stage in
  // any of these phases would move the shown stage away from 1.
  tickSeconds(0.3f);
  tapArrow(false);  // busy for the first half second
  tickSeconds(0.5f);
  tapArrow(false);  // busy is over, but the sign-in has not run yet
  tickSeconds(1);
  EXPECT_EQ(start->getShownStage(), 1);
  ASSERT_NE(child(tag::kSignLayer), nullptr);
  tapArrow(false);  // beneath the pop-up
  EXPECT_EQ(start->getShownStage(), 1);
  collectSignIn();
  tickSeconds(1);
  ASSERT_NE(child(tag::kRewardTip), nullptr);
  tapArrow(false);  // beneath the reward
  EXPECT_EQ(start->getShownStage(), 1);
  // The reward tip has to leave by itself before the buttons come on again.
  tickSeconds(6);
  ASSERT_EQ(child(tag::kRewardTip), nullptr);
  EXPECT_TRUE(start->getButtonsEnabled());

  tapOn(child(tag::kWheel));
  // One frame is enough to be inside the start, well before the fishing scene replaces this one.
  tick();
  tapArrow(false);  // the stage is starting
  EXPECT_EQ(start->getShownStage(), 1);
  EXPECT_TRUE(start->isBusy());
}

TEST_F(StartSceneTest, TheBackKeyOpensOneLeaveDialogWhoseButtonsContinueOrEndTheGame) {
  launch();
  tickSeconds(1.2f);
  ASSERT_NE(child(tag::kSignLayer), nullptr);
  backKey();  // the sign-in pop-up is waiting for the player
  EXPECT_EQ(child(tag::kLeaveLayer), nullptr);
  collectSignIn();
  tickSeconds(7);

  // The second press must neither stack another dialog on the first nor close it.
  backKey();
  backKey();
  int dialogs = 0;
  // Each comparison adds 0 or 1, so the sum is the number of leave dialogs.
  for (const auto& node : startScene()->getChildren()) dialogs += node->getTag() == tag::kLeaveLayer;
  EXPECT_EQ(dialogs, 1);
  auto* leave = static_cast<LeaveLayer*>(child(tag::kLeaveLayer));
  tapOn(leave->getBackground()->getChildByTag(LeaveLayer::kContinueButtonTag));
  EXPECT_EQ(child(tag::kLeaveLayer), nullptr);
  EXPECT_FALSE(context.director().isEndRequested());

  backKey();
  // Fetched again, because the earlier pointer belongs to the dialog that the continue button
  // removed.
  leave = static_cast<LeaveLayer*>(child(tag::kLeaveLayer));
  ASSERT_NE(leave, nullptr);
  tapOn(leave->getBackground()->getChildByTag(LeaveLayer::kLeaveButtonTag));
  EXPECT_TRUE(context.director().isEndRequested());
}

TEST_F(StartSceneTest, StartingStageTwoStoresItBeforeTheFishingSceneAndTheNextVisitShowsIt) {
  unlockStages(2, 1);
  launchSigned();
  tapArrow(false);
  tickSeconds(2);
  tapOn(child(tag::kWheel));
  // Read from disk right after the tap, while no fishing scene exists yet: the choice must be
  // saved before the scene that depends on it is built.
  EXPECT_EQ(disk().getInt(storekey::kSceneIndex), 2);
  EXPECT_EQ(GameScene2::getInstance(), nullptr);
  tickSeconds(3);
  GameScene2* game = runningGame();
  ASSERT_NE(game, nullptr);
  // Asking with -1 has to give the same file as asking for stage 2, so -1 resolves to the current
  // stage. The text is compared, not the pointers.
  EXPECT_STREQ(Common::getInstance()->getBackgroundFileName(-1),
               Common::getInstance()->getBackgroundFileName(2));

  // After this call the game pointer is not used again; the checks below ask the fixture for the
  // running scenes instead.
  game->exitGameScene();
  tickSeconds(1);
  ASSERT_NE(startScene(), nullptr);
  EXPECT_EQ(startScene()->getShownStage(), 2);
  EXPECT_EQ(runningGame(), nullptr);
}

}  // namespace
}  // namespace fronttest
