/*
 * Runs actions on nodes of a live scene, advances the director by chosen frame times and checks
 * what the nodes or call-backs show afterwards. The first step of an action counts as time 0
 * whatever its frame time, so the tests spend one tick on starting and measure from the next. For
 * example, ticks of 0.1 s and then 0.6 s put an action 0.6 s in, not 0.7 s. TimeProbe logs
 * progress directly, Recorder logs call-backs, and the other tests read position, rotation and
 * similar properties.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Integer.h"
#include "engine/scene/ActionManager.h"
#include "tests/engine/EngineFixture.h"

namespace kelp::test {
namespace {

// Records the normalised time of every step it receives.
class TimeProbe : public ActionInterval {
 public:
  static TimeProbe* create(float duration, std::vector<float>* log) {
    TimeProbe* probe = makeAutoreleased<TimeProbe>();
    probe->initWithDuration(duration);
    // The log belongs to the test and is only pointed to, so it must outlive the action.
    probe->log_ = log;
    return probe;
  }
  // Receives progress as a fraction of the duration, not seconds: 0.1 s into a 0.5 s probe arrives
  // as 0.2.
  void update(float t) override { log_->push_back(t); }

 private:
  std::vector<float>* log_ = nullptr;
};

// Target for the call-back actions. Each method appends a text to one list, so a single comparison
// checks the order, the arguments and the number of calls.
class Recorder : public Node {
 public:
  void mark() { events.push_back("call"); }
  void markNode(Node* node) { events.push_back(node == this ? "node:self" : "node:other"); }
  void markObject(Object* object) {
    // The cast is unchecked, so markObject may only be given an Integer.
    events.push_back("object:" + std::to_string(static_cast<Integer*>(object)->getValue()));
  }
  std::vector<std::string> events;
};

using ActionTiming = EngineTest;

TEST_F(ActionTiming, IntervalStepsStartAtZeroAndEndExactlyAtOne) {
  std::vector<float> log;
  Node* node = Node::create();
  scene->addChild(node);
  node->runAction(TimeProbe::create(0.5f, &log));
  // Seven frames give six steps: 0, 0.2, 0.4, 0.6, 0.8 and 1. The action leaves after the sixth,
  // so the seventh frame logs nothing.
  tick(0.1f, 7);
  // Stops the test on a wrong count, because front, back and log[1] below need those entries.
  ASSERT_EQ(log.size(), 6u);
  EXPECT_FLOAT_EQ(log.front(), 0.0f);
  EXPECT_NEAR(log[1], 0.2f, 1e-5);
  EXPECT_FLOAT_EQ(log.back(), 1.0f);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// One action with the value of one property at progress 0, 0.5 and 1. `make` is a factory, so the
// action is created inside the running test, when the fixture's context exists.
struct PropertyCase {
  const char* name;
  std::function<FiniteTimeAction*()> make;
  std::function<float(Node*)> read;
  float atStart, atMiddle, atEnd;
};

class PropertyActions : public EngineTest, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(PropertyActions, StateAtStartMiddleAndEnd) {
  const PropertyCase& c = GetParam();
  Node* node = Node::create();
  // Start values differ from zero so that relative and absolute actions give different results:
  // "move by" -40 goes from 100 to 60, while "move to" 200 ends at 200 itself.
  node->setPosition(100, 100);
  node->setRotation(10);
  node->setOpacity(200);
  scene->addChild(node);
  node->runAction(c.make());
  tick(0.25f);  // first step: t = 0
  EXPECT_NEAR(c.read(node), c.atStart, 1e-3) << c.name;
  tick(0.5f);  // t = 0.5 of a 1-second action
  EXPECT_NEAR(c.read(node), c.atMiddle, 1e-3) << c.name;
  // 0.5 s plus 0.5 s reaches the full second; the opening 0.25 s did not count.
  tick(0.5f);
  EXPECT_NEAR(c.read(node), c.atEnd, 1e-3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Engine, PropertyActions,
    ::testing::Values(PropertyCase{"move to",
                                   [] {
                                     return MoveTo::create(1, {200, 50});
                                   },
                                   [](Node* n) { return n->getPositionX(); }, 100, 150, 200},
                      PropertyCase{"move by",
                                   [] {
                                     return MoveBy::create(1, {0, -40});
                                   },
                                   [](Node* n) { return n->getPositionY(); }, 100, 80, 60},
                      PropertyCase{"bezier by",
                                   [] {
                                     // Points are relative to the start. Halfway along a cubic
                                     // curve the inner points weigh 3/8 each and the end 1/8, so x
                                     // moves 0 + 37.5 + 12.5 = 50, from 100 to 150.
                                     return BezierBy::create(1, {{100, 0}, {0, 0}, {100, 0}});
                                   },
                                   [](Node* n) { return n->getPositionX(); }, 100, 150, 200},
                      PropertyCase{"bezier to",
                                   [] {
                                     // Points are absolute here. Less the start at 100 they are
                                     // 200, 0 and 200, so halfway x has moved 75 + 25 = 100.
                                     return BezierTo::create(1, {{300, 100}, {100, 100}, {300, 100}});
                                   },
                                   [](Node* n) { return n->getPositionX(); }, 100, 200, 300},
                      PropertyCase{"rotate by", [] { return RotateBy::create(1, 90); },
                                   [](Node* n) { return n->getRotation(); }, 10, 55, 100},
                      PropertyCase{"rotate to the short way", [] { return RotateTo::create(1, 350); },
                                   [](Node* n) { return n->getRotation(); }, 10, -0, -10},
                      PropertyCase{"scale to", [] { return ScaleTo::create(1, 3); },
                                   [](Node* n) { return n->getScaleX(); }, 1, 2, 3},
                      PropertyCase{"scale by y", [] { return ScaleBy::create(1, 1, 4); },
                                   [](Node* n) { return n->getScaleY(); }, 1, 2.5f, 4},
                      PropertyCase{"fade out", [] { return FadeOut::create(1); },
                                   [](Node* n) { return float(n->getOpacity()); }, 200, 100, 0},
                      PropertyCase{"fade in", [] { return FadeIn::create(1); },
                                   [](Node* n) { return float(n->getOpacity()); }, 200, 228, 255},
                      PropertyCase{"tint to", [] { return TintTo::create(1, 255, 0, 55); },
                                   [](Node* n) { return float(n->getColor().g); }, 255, 128, 0},
                      PropertyCase{"sine out",
                                   [] {
                                     // Halfway the eased progress is sin(45°) = 0.70711, hence
                                     // 170.711.
                                     return EaseSineOut::create(MoveBy::create(1, {100, 0}));
                                   },
                                   [](Node* n) { return n->getPositionX(); }, 100, 170.711f, 200},
                      PropertyCase{"sine in",
                                   [] {
                                     // Halfway the eased progress is 1 - cos(45°) = 0.29289, hence
                                     // 129.289.
                                     return EaseSineIn::create(MoveBy::create(1, {100, 0}));
                                   },
                                   [](Node* n) { return n->getPositionX(); }, 100, 129.289f, 200},
                      PropertyCase{"back out",
                                   [] {
                                     // This curve overshoots before it settles: halfway the
                                     // progress is about 1.0877, past the goal of 200.
                                     return EaseBackOut::create(MoveBy::create(1, {100, 0}));
                                   },
                                   [](Node* n) { return n->getPositionX(); }, 100, 208.77f, 200}),
    [](const auto& param) {
      std::string name = param.param.name;
      // GoogleTest accepts only letters, digits and underscores in parameter names, so "move to"
      // becomes "move_to". Names must also stay unique within the suite.
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(ActionTiming, SequenceHandsTheRestOfAFrameToTheNextActionAndRunsCallsInOrder) {
  Recorder* node = makeAutoreleased<Recorder>();
  // The scene takes its own reference here; it has to do so before a tick drains the autorelease
  // pool.
  scene->addChild(node);
  // The three call-backs take no time, so the whole sequence lasts 1 s and they run in the frame
  // in which the first move ends.
  node->runAction(Sequence::create(
      {MoveBy::create(0.5f, {100, 0}), CallFunc::create(node, callfuncSelector(&Recorder::mark)),
       CallFuncN::create(node, callfuncNSelector(&Recorder::markNode)),
       CallFuncO::create(node, callfuncOSelector(&Recorder::markObject), Integer::create(7)),
       MoveBy::create(0.5f, {0, 100})}));
  tick(0.1f);  // t = 0
  tick(0.6f);  // 0.6 s in: the first move is done, calls ran, the second move is 0.1 s along
  EXPECT_EQ(node->events, (std::vector<std::string>{"call", "node:self", "object:7"}));
  EXPECT_NEAR(node->getPositionX(), 100, 1e-4);
  // 0.1 s of a 0.5 s move is a fifth of the way: 20 of 100.
  EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
  tick(0.4f);
  EXPECT_NEAR(node->getPositionY(), 100, 1e-4);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, SpawnRepeatAndRepeatForever) {
  Node* node = Node::create();
  scene->addChild(node);
  node->runAction(Spawn::create({MoveBy::create(1, {100, 0}), RotateBy::create(0.5f, 90)}));
  Node* other = Node::create();
  scene->addChild(other);
  other->runAction(Repeat::create(MoveBy::create(0.5f, {10, 0}), 3));
  Node* spinner = Node::create();
  scene->addChild(spinner);
  spinner->runAction(RepeatForever::create(RotateBy::create(0.1f, 30)));
  tick(0.05f);
  // At 0.75 s the spawned move is at 75 while the shorter rotation has already stopped at 90. The
  // repeated move has done one and a half of its three runs, 10 + 5 = 15. The spinner is in its
  // eighth turn of 30 degrees, and the time left over from each turn goes into the next.
  tick(0.75f);
  EXPECT_NEAR(node->getPositionX(), 75, 1e-3);
  EXPECT_NEAR(node->getRotation(), 90, 1e-3);
  EXPECT_NEAR(other->getPositionX(), 15, 1e-3);
  EXPECT_NEAR(spinner->getRotation(), 225, 1e-2);  // 0.75 s at 300 degrees per second
  // Now 1.75 s in, past the 1.5 s of the three repeats, so that node rests at 30, while the
  // endless action is still running.
  tick(1.0f);
  EXPECT_NEAR(other->getPositionX(), 30, 1e-3);
  EXPECT_EQ(spinner->numberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, SpeedScalesInnerTimeAndIsFoundByTag) {
  Node* slow = Node::create();
  Node* frozen = Node::create();
  scene->addChild(slow);
  scene->addChild(frozen);
  Speed* half = Speed::create(MoveBy::create(1, {100, 0}), 0.5f);
  // The tag sits on the outer Speed and not on the move inside it, which is why the cast after
  // getActionByTag is valid.
  half->setTag(100);
  slow->runAction(half);
  frozen->runAction(Speed::create(MoveBy::create(1, {100, 0}), 0));
  tick(0.1f);
  // At factor 0.5, one second moves the inner action 0.5 s along, to 50. Factor 0 holds it at its
  // start.
  tick(1.0f);
  EXPECT_NEAR(slow->getPositionX(), 50, 1e-3);
  EXPECT_NEAR(frozen->getPositionX(), 0, 1e-6);
  auto* found = static_cast<Speed*>(slow->getActionByTag(100));
  ASSERT_EQ(found, half);
  // The new factor applies from here on and keeps the progress made: 0.5 s already done plus 0.5 s
  // at full speed completes the move.
  found->setSpeed(1);
  tick(0.5f);
  EXPECT_NEAR(slow->getPositionX(), 100, 1e-3);
}

TEST_F(ActionTiming, PauseAllAndResumeTheSetStopByTag) {
  Node* a = Node::create();
  Node* b = Node::create();
  scene->addChild(a);
  scene->addChild(b);
  a->runAction(MoveBy::create(1, {100, 0}));
  Action* tagged = b->runAction(MoveBy::create(1, {100, 0}));
  tagged->setTag(7);
  tick(0.1f);
  // The result is the set of targets that resumeTargets needs later, held by counted references.
  std::vector<Ref<Node>> paused = context.actionManager().pauseAllRunningActions();
  EXPECT_EQ(paused.size(), 2u);
  // Time spent paused is not made up afterwards: a ends at 50, from the last 0.5 s alone.
  tick(0.5f);
  EXPECT_NEAR(a->getPositionX(), 0, 1e-6);
  context.actionManager().resumeTargets(paused);
  // Stopped after the resume but before the next tick, so b has not moved at all.
  b->stopActionByTag(7);
  tick(0.5f);
  EXPECT_NEAR(a->getPositionX(), 50, 1e-3);
  EXPECT_NEAR(b->getPositionX(), 0, 1e-6);
  EXPECT_EQ(b->numberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ACallBackMayStopItsOwnSequence) {
  struct Stopper : Node {
    void stopAll() { stopAllActions(); }
  };
  Stopper* node = makeAutoreleased<Stopper>();
  scene->addChild(node);
  // The call-back removes the sequence while that sequence is being stepped. The move behind it
  // must not shift the node in the frames that follow.
  node->runAction(Sequence::create(
      {CallFunc::create(node, callfuncSelector(&Stopper::stopAll)), MoveBy::create(1, {100, 0})}));
  tick(0.1f, 3);
  EXPECT_EQ(node->getPositionX(), 0);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace kelp::test
