/*
 * Tests how a node's scheduled callbacks and running actions follow engine time. Ticker records
 * the elapsed time passed to its callbacks, so a test can check both how often one ran and what it
 * was told. The tests put such nodes on the fixture's scene, schedule them by selector and advance
 * time with tick, whose second argument repeats the frame. Pausing, removal from the scene and a
 * stopped frame loop are covered too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/EngineFixture.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Scheduler.h"

namespace kelp::test {
namespace {

class Ticker : public Node {
 public:
  void onTick(float dt) { calls.push_back(dt); }
  void onOther(float dt) { others.push_back(dt); }
  void selfRemoving(float dt) {
    calls.push_back(dt);
    // Unscheduling here happens while the scheduler is still making this very call, which has
    // already been recorded.
    unschedule(scheduleSelector(&Ticker::selfRemoving));
  }
  std::vector<float> calls;
  std::vector<float> others;
};

using SchedulerTest = EngineTest;

TEST_F(SchedulerTest, EveryFrameAndEveryIntervalWithElapsedTime) {
  Ticker* node = makeAutoreleased<Ticker>();
  scene->addChild(node);
  node->schedule(scheduleSelector(&Ticker::onTick));
  node->schedule(scheduleSelector(&Ticker::onOther), 0.1f);
  tick(1.0f / 60, 60);
  EXPECT_EQ(node->calls.size(), 60u);
  EXPECT_FLOAT_EQ(node->calls.front(), 1.0f / 60);
  // Six steps of 1/60 make a tenth even though they add up to a hair under it in floats.
  ASSERT_EQ(node->others.size(), 10u);
  for (float dt : node->others) EXPECT_NEAR(dt, 0.1f, 1e-5);
}

TEST_F(SchedulerTest, LongFramesReportTheWholeElapsedTime) {
  Ticker* node = makeAutoreleased<Ticker>();
  scene->addChild(node);
  node->schedule(scheduleSelector(&Ticker::onTick), 0.1f);
  // Two frames of 0.04 s make 0.08 s, short of the interval. The 0.25 s frame brings it to 0.33 s,
  // which comes as one call and not three.
  tick(0.04f, 2);
  tick(0.25f);
  ASSERT_EQ(node->calls.size(), 1u);
  EXPECT_NEAR(node->calls[0], 0.33f, 1e-5);
}

TEST_F(SchedulerTest, PauseResumeUnscheduleAndSelfRemoval) {
  Ticker* node = makeAutoreleased<Ticker>();
  scene->addChild(node);
  node->schedule(scheduleSelector(&Ticker::onTick));
  node->schedule(scheduleSelector(&Ticker::selfRemoving));
  tick(0.1f, 2);
  EXPECT_EQ(node->calls.size(), 3u);  // two ticks, plus one self-removing call
  node->pauseSchedulerAndActions();
  tick(0.1f, 5);
  EXPECT_EQ(node->calls.size(), 3u);
  node->resumeSchedulerAndActions();
  tick(0.1f);
  EXPECT_EQ(node->calls.size(), 4u);
  node->unschedule(scheduleSelector(&Ticker::onTick));
  tick(0.1f);
  EXPECT_EQ(node->calls.size(), 4u);
}

TEST_F(SchedulerTest, RemovalWithCleanupStopsTimersAndActionsWithoutItTheyResumeOnReentry) {
  Ticker* kept = makeAutoreleased<Ticker>();
  Ticker* cleaned = makeAutoreleased<Ticker>();
  scene->addChild(kept);
  scene->addChild(cleaned);
  for (Ticker* t : {kept, cleaned}) {
    t->schedule(scheduleSelector(&Ticker::onTick));
    t->runAction(MoveBy::create(1, {100, 0}));
  }
  tick(0.1f);
  Ref<Ticker> holdKept(kept), holdCleaned(cleaned);
  kept->removeFromParentAndCleanup(false);
  cleaned->removeFromParentAndCleanup(true);
  tick(0.1f, 3);
  EXPECT_EQ(kept->calls.size(), 1u);
  EXPECT_EQ(cleaned->calls.size(), 1u);
  EXPECT_EQ(cleaned->numberOfRunningActions(), 0u);
  EXPECT_FALSE(context.scheduler().isScheduled(cleaned, scheduleSelector(&Ticker::onTick)));
  scene->addChild(kept);
  tick(0.1f);
  EXPECT_EQ(kept->calls.size(), 2u);
  // An action's first step only starts it, so x was still 0 at removal. The one 0.1 s frame after
  // re-entry gives a tenth of the 100 units.
  EXPECT_NEAR(kept->getPositionX(), 10, 1e-3);
}

TEST_F(SchedulerTest, StoppedFrameLoopRunsNothing) {
  Ticker* node = makeAutoreleased<Ticker>();
  scene->addChild(node);
  node->schedule(scheduleSelector(&Ticker::onTick));
  node->runAction(MoveBy::create(1, {100, 0}));
  tick(0.1f);
  director().stopAnimation();
  tick(0.1f, 10);
  EXPECT_EQ(node->calls.size(), 1u);
  EXPECT_EQ(node->getPositionX(), 0);
  director().startAnimation();
  // The second of stopped frames is not made up: this 0.5 s frame alone moves the node half of the
  // 100 units.
  tick(0.5f);
  EXPECT_EQ(node->calls.size(), 2u);
  EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
}

}  // namespace
}  // namespace kelp::test
