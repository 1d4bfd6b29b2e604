#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/scene/ActionManager.h"
#include "tests/engine/EngineFixture.h"

namespace kelp::test {
namespace {

// Logs its target's tag on every step; on its first step it may run a call-back (once).
class StepLog : public ActionInterval {
 public:
  static StepLog* create(std::vector<int>* log, std::function<void()> onFirstStep = {}) {
    StepLog* action = makeAutoreleased<StepLog>();
    action->initWithDuration(10);
    action->log_ = log;
    action->onFirstStep_ = std::move(onFirstStep);
    return action;
  }
  void step(float dt) override {
    log_->push_back(getTarget()->getTag());
    if (auto call = std::exchange(onFirstStep_, {})) call();
    ActionInterval::step(dt);
  }

 private:
  std::vector<int>* log_ = nullptr;
  std::function<void()> onFirstStep_;
};

// Stops every action of its target when it is stopped itself, as a clean-up call-back might.
class StopsSiblings : public ActionInterval {
 public:
  static StopsSiblings* create() {
    StopsSiblings* action = makeAutoreleased<StopsSiblings>();
    action->initWithDuration(10);
    return action;
  }
  void stop() override {
    Node* target = getOriginalTarget();
    ActionInterval::stop();
    target->stopAllActions();
  }
};

class ActionManagerTest : public EngineTest {
 protected:
  // Nodes tagged 0, 1, 2, ... on the running scene, each running one logging action.
  std::vector<Node*> logged(int count) {
    std::vector<Node*> nodes;
    for (int i = 0; i < count; ++i) {
      Node* node = Node::create();
      node->setTag(i);
      scene->addChild(node);
      node->runAction(StepLog::create(&log));
      nodes.push_back(node);
    }
    return nodes;
  }
  std::vector<int> log;
};

TEST_F(ActionManagerTest, RemovalsDuringAnUpdateSkipOnlyWhatWasRemoved) {
  std::vector<Node*> n = logged(4);
  // Node 1's first step removes the actions of a node already stepped (0), of one still to come (2)
  // and its own, and gives node 2 a new action.
  n[1]->runAction(StepLog::create(&log, [&] {
    n[0]->stopAllActions();
    n[2]->stopAllActions();
    n[1]->stopAllActions();
    n[2]->runAction(StepLog::create(&log));
  }));
  tick(0.1f);
  EXPECT_EQ(log, (std::vector<int>{0, 1, 1, 2, 3}));
  log.clear();
  tick(0.1f);
  EXPECT_EQ(log, (std::vector<int>{2, 3}));
  EXPECT_EQ(n[0]->numberOfRunningActions(), 0u);
  EXPECT_EQ(n[1]->numberOfRunningActions(), 0u);
  EXPECT_EQ(n[2]->numberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, TargetsKeepTheirOrderWhenOthersLeaveAndComeBack) {
  std::vector<Node*> n = logged(4);
  n[1]->stopAllActions();
  n[1]->runAction(StepLog::create(&log));  // comes back at the end
  n[2]->stopAction(n[2]->getActionByTag(Action::kInvalidTag));
  tick(0.1f);
  EXPECT_EQ(log, (std::vector<int>{0, 3, 1}));
}

TEST_F(ActionManagerTest, ATargetIsLetGoOnceItsLastActionLeaves) {
  struct Case {
    const char* name;
    std::function<void(Node* node, Node* other)> removal;
  };
  const std::vector<Case> cases = {
      {"stopped outside an update", [](Node* node, Node*) { node->stopAllActions(); }},
      {"stopped by tag", [](Node* node, Node*) { node->stopActionByTag(5); }},
      {"stopped from another target's step",
       [this](Node* node, Node* other) {
         other->runAction(StepLog::create(&log, [node] { node->stopAllActions(); }));
       }},
      {"removed with every action",
       [](Node*, Node*) { Context::current().actionManager().removeAllActions(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<Node> node(Node::create());
    Ref<Node> other(Node::create());
    scene->addChild(node.get());
    scene->addChild(other.get());
    node->runAction(MoveBy::create(10, {1, 0}))->setTag(5);
    tick(0.1f);  // the autorelease pool lets go of the factory's reference
    const int held = node->refCount();
    c.removal(node.get(), other.get());
    tick(0.1f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->refCount(), held - 1);
    scene->removeAllChildrenWithCleanup();
  }
}

TEST_F(ActionManagerTest, AStopThatStopsItsSiblingsLeavesNothingRunning) {
  Node* node = Node::create();
  scene->addChild(node);
  node->runAction(MoveBy::create(10, {1, 0}));
  node->runAction(StopsSiblings::create());
  node->runAction(StepLog::create(&log));
  node->runAction(StopsSiblings::create());
  tick(0.1f);
  node->stopAllActions();
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  // And from inside an update, through a finishing action's stop.
  node->runAction(MoveBy::create(10, {1, 0}));
  node->runAction(StopsSiblings::create());
  Node* trigger = Node::create();
  scene->addChild(trigger);
  trigger->runAction(StepLog::create(&log, [node] { node->stopAllActions(); }));
  tick(0.1f);
  tick(0.1f);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace kelp::test
