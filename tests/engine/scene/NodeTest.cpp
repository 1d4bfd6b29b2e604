/*
 * Checks the node tree without drawing it: child order and tags, transforms, cascading colour,
 * entering and leaving the running scene, scene changes and the lifetime of objects. The tests
 * build small trees, loose or under the fixture's running scene, and call tick() where a scene
 * change or the release of autoreleased objects is to be seen. Expected points and sizes are
 * worked out by hand, except where a kept transform is compared with that of a fresh node.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Integer.h"
#include "engine/input/TouchDispatcher.h"
#include "tests/engine/EngineFixture.h"

namespace kelp::test {
namespace {

using NodeTest = EngineTest;

// Rotations go through floating-point sines and cosines, so points are compared with a small
// tolerance, not for equality.
void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

TEST_F(NodeTest, ChildrenSortByZThenArrivalAndAreFoundByTagAmongDirectChildren) {
  Node* parent = Node::create();
  std::vector<Node*> made;
  // The children get the tags 10 to 13 in order of arrival, for z = 2, -1, 2 and 0.
  for (int z : {2, -1, 2, 0}) {
    Node* child = Node::create();
    parent->addChild(child, z, static_cast<int>(made.size()) + 10);
    made.push_back(child);
  }
  Node* grandchild = Node::create();
  made[0]->addChild(grandchild, 0, 99);
  const auto& order = parent->getChildren();
  ASSERT_EQ(order.size(), 4u);
  // By z: -1 is made[1], 0 is made[3], and the two with z = 2 stay in order of arrival, made[0]
  // before made[2].
  EXPECT_EQ(order[0].get(), made[1]);
  EXPECT_EQ(order[1].get(), made[3]);
  EXPECT_EQ(order[2].get(), made[0]);
  EXPECT_EQ(order[3].get(), made[2]);
  EXPECT_EQ(parent->getChildByTag(12), made[2]);
  EXPECT_EQ(parent->getChildByTag(99), nullptr);
  parent->reorderChild(made[0], 2);  // re-arrives after its equal
  EXPECT_EQ(parent->getChildren()[3].get(), made[0]);
}

// One row of the transform table. Angles are in degrees and turn clockwise; an angle of 0 leaves
// its setter uncalled. The name becomes part of the test's name, so it may hold only letters,
// digits and spaces.
struct TransformCase {
  const char* name;
  Vec2 anchor;
  float rotation, rotationX, rotationY, scaleX, scaleY;
  Vec2 local;     // a point in the node's space
  Vec2 expected;  // where it lands in the parent
};

class NodeTransform : public EngineTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransform, MapsNodePointsIntoTheParent) {
  const TransformCase& c = GetParam();
  Node* node = Node::create();
  node->setContentSize({20, 40});
  node->setAnchorPoint(c.anchor);
  node->setPosition(100, 100);
  node->setScaleX(c.scaleX);
  node->setScaleY(c.scaleY);
  // The setter for one axis comes after the one for both and is skipped at 0, so it cannot write
  // over what setRotation() gave.
  if (c.rotation != 0) node->setRotation(c.rotation);
  if (c.rotationX != 0) node->setRotationX(c.rotationX);
  if (c.rotationY != 0) node->setRotationY(c.rotationY);
  // For the quarter turn the anchor is (10, 20) in a 20 x 40 node, so the local point (10, 40)
  // lies 20 above it. Turned clockwise that becomes 20 to the right, and with the position (100,
  // 100) the point lands at (120, 100).
  expectNear(node->nodeToParentTransform().apply(c.local), c.expected);
}

// In "scaled", the local (20, 40) lies (10, 20) from the anchor; the scales 2 and 0.5 make that
// (20, 10), hence (120, 110).
INSTANTIATE_TEST_SUITE_P(
    Engine, NodeTransform,
    ::testing::Values(
        TransformCase{"anchor centre", {0.5f, 0.5f}, 0, 0, 0, 1, 1, {0, 0}, {90, 80}},
        TransformCase{"anchor corner", {0, 0}, 0, 0, 0, 1, 1, {20, 40}, {120, 140}},
        TransformCase{"clockwise quarter turn", {0.5f, 0.5f}, 90, 0, 0, 1, 1, {10, 40}, {120, 100}},
        TransformCase{"scaled", {0.5f, 0.5f}, 0, 0, 0, 2, 0.5f, {20, 40}, {120, 110}},
        // The y angle turns only the x axis: x now points up, y keeps pointing up.
        TransformCase{"y angle 270", {0, 0}, 0, 0, 270, 1, 1, {10, 0}, {100, 110}},
        TransformCase{"x angle 90 turns the y axis", {0, 0}, 0, 90, 0, 1, 1, {0, 10}, {110, 100}}),
    [](const auto& param) {
      // gtest takes only letters, digits and underscores in a generated name, so the spaces are
      // replaced.
      std::string name = param.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

// The transform is kept once read: every setter that shapes it must make it again, whatever came before.
TEST_F(NodeTest, AKeptTransformFollowsEveryLaterChange) {
  using Change = std::function<void(Node*)>;
  // The order counts: every change comes on top of all those before it, so scales, angles and
  // anchor act together by the end.
  const std::vector<std::pair<const char*, Change>> changes = {
      {"move", [](Node* n) { n->setPosition(30, -20); }},
      {"size",
       [](Node* n) {
         n->setContentSize({50, 10});
       }},
      {"anchor",
       [](Node* n) {
         n->setAnchorPoint({1, 0.25f});
       }},
      {"move x", [](Node* n) { n->setPositionX(7); }},
      {"scale", [](Node* n) { n->setScale(3); }},
      {"scale x", [](Node* n) { n->setScaleX(0.5f); }},
      {"scale y", [](Node* n) { n->setScaleY(-2); }},
      {"rotation", [](Node* n) { n->setRotation(30); }},
      {"move y", [](Node* n) { n->setPositionY(11); }},
      {"rotation x", [](Node* n) { n->setRotationX(-45); }},
      {"rotation y", [](Node* n) { n->setRotationY(120); }},
      {"ignore anchor", [](Node* n) { n->ignoreAnchorPointForPosition(true); }},
      {"move again", [](Node* n) { n->setPosition(-5, 64); }},
  };
  // This node is read before and after each change, so a setter that failed to mark the transform
  // as stale would give the earlier result. The fresh node gets the same changes but is first read
  // once all are made, so it has no older transform to fall back on.
  Node* kept = Node::create();
  for (size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(changes[i].first);
    (void)kept->nodeToParentTransform();
    changes[i].second(kept);
    Node* fresh = Node::create();
    for (size_t j = 0; j <= i; ++j) changes[j].second(fresh);
    // Three points settle an affine transform: the origin gives the shift, and the other two give
    // one axis each.
    for (Vec2 p : {Vec2(0, 0), Vec2(10, 0), Vec2(0, 10)}) {
      expectNear(kept->nodeToParentTransform().apply(p), fresh->nodeToParentTransform().apply(p));
    }
  }
}

TEST_F(NodeTest, BoundingBoxAndWorldConversions) {
  Node* parent = Node::create();
  parent->setPosition(50, 0);
  parent->setScale(2);
  scene->addChild(parent);
  Node* child = Node::create();
  child->setContentSize({20, 40});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(100, 100);
  child->setRotation(90);
  parent->addChild(child);
  // The box is in the parent's space, so the parent's scale plays no part. The 20 x 40 child,
  // turned a quarter about its centre at (100, 100), covers 40 x 20 and starts at (80, 90).
  Rect box = child->boundingBox();
  EXPECT_NEAR(box.getMinX(), 80, 1e-3);
  EXPECT_NEAR(box.getMinY(), 90, 1e-3);
  EXPECT_NEAR(box.size.width, 40, 1e-3);
  EXPECT_NEAR(box.size.height, 20, 1e-3);
  // The child's anchor is at (100, 100) in the parent, which scales by 2 and shifts by (50, 0): 50
  // + 2 * 100 = 250 and 2 * 100 = 200.
  Vec2 world = child->convertToWorldSpaceAR({0, 0});
  expectNear(world, {250, 200});
  expectNear(child->convertToNodeSpaceAR(world), {0, 0});
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereAsked) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  parent->setOpacity(128);
  parent->setColor({255, 0, 255});
  child->setOpacity(128);
  // Without cascading, the child shows its own opacity and colour, whatever the parent has.
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 255, 255}));
  parent->setCascadeOpacityEnabled(true);
  parent->setCascadeColorEnabled(true);
  // Switching the flags on must reach children that are already there. 128 * 128 / 255 is 64.25,
  // shown as 64, and the parent's colour takes the green out of the white child.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 255}));
}

// Logs its callbacks around the base class calls, which pass the event on to the children. Enter
// and exit are noted before that call, so a parent comes ahead of its child; the finished
// transition is noted after it, so there the child comes first.
class LifecycleProbe : public Node {
 public:
  explicit LifecycleProbe(std::vector<std::string>* log, std::string name)
      : log_(log), name_(std::move(name)) {}
  void onEnter() override {
    log_->push_back(name_ + ":enter");
    Node::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    Node::onEnterTransitionDidFinish();
    log_->push_back(name_ + ":entered");
  }
  void onExit() override {
    log_->push_back(name_ + ":exit");
    Node::onExit();
  }

 private:
  // Belongs to the test and must outlive the probe's last callback, as leaving the stage still
  // writes to it.
  std::vector<std::string>* log_;
  std::string name_;
};

TEST_F(NodeTest, EnterAndExitReachTheSubtreeWhenItJoinsOrLeavesTheRunningScene) {
  std::vector<std::string> log;
  auto* parent = makeAutoreleased<LifecycleProbe>(&log, "parent");
  parent->addChild(makeAutoreleased<LifecycleProbe>(&log, "child"));
  // The parent is not on stage yet, so adding a child to it calls nothing.
  EXPECT_TRUE(log.empty());
  scene->addChild(parent);
  EXPECT_EQ(log,
            (std::vector<std::string>{"parent:enter", "child:enter", "child:entered", "parent:entered"}));
  EXPECT_TRUE(parent->isRunning());
  log.clear();
  parent->removeFromParentAndCleanup(true);
  EXPECT_EQ(log, (std::vector<std::string>{"parent:exit", "child:exit"}));
}

TEST_F(NodeTest, AChildWithAParentMovesToTheNewOneKeepingItsActions) {
  std::vector<std::string> log;
  Node* offStage = Node::create();
  auto* shared = makeAutoreleased<LifecycleProbe>(&log, "shared");
  scene->addChild(shared);
  // No time passes in this test, so the delay is still running at each count below.
  shared->runAction(DelayTime::create(5));
  log.clear();
  offStage->addChild(shared, 3, 7);
  EXPECT_EQ(shared->getParent(), offStage);
  EXPECT_EQ(scene->getChildByTag(7), nullptr);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  // The new parent is not running, so the move sends an exit and no enter. The action must survive
  // it, since a move is not a cleanup.
  EXPECT_EQ(log, (std::vector<std::string>{"shared:exit"}));
  EXPECT_EQ(shared->numberOfRunningActions(), 1u);

  log.clear();
  scene->addChild(shared);  // back on stage, under its last tag and z-order
  EXPECT_EQ(offStage->getChildrenCount(), 0u);
  EXPECT_EQ(scene->getChildByTag(7), shared);
  EXPECT_EQ(shared->getZOrder(), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"shared:enter", "shared:entered"}));
  EXPECT_EQ(shared->numberOfRunningActions(), 1u);

  scene->addChild(shared, 1);  // again under the same parent: still one entry
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  shared->removeFromParent();  // before the log it writes to goes
}

TEST_F(NodeTest, ANodeIsNeverAddedUnderItselfOrAsNull) {
  Node* root = Node::create();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  root->addChild(child);
  child->addChild(grandchild);
  // root and child are each offered to themselves. The grandchild is offered root, its own
  // ancestor, which would close the tree into a ring.
  for (Node* parent : {root, child, grandchild}) {
    parent->addChild(parent == grandchild ? root : parent);
  }
  // A ring again, this time with the direct parent. The refusal must also leave child where it
  // was, under root.
  grandchild->addChild(child);
  EXPECT_EQ(root->getParent(), nullptr);
  EXPECT_EQ(child->getParent(), root);
  EXPECT_EQ(grandchild->getChildrenCount(), 0u);
  root->addChild(nullptr);
  root->addChild(nullptr, 2, 4);
  EXPECT_EQ(root->getChildrenCount(), 1u);
}

TEST_F(NodeTest, ASecondSceneReplacesTheRunningOneHoweverItIsRun) {
  using Run = void (Director::*)(Scene*);
  // The second turn starts from the scene that the first one put in place, so both ways are tried
  // with a scene already running.
  for (Run run : {&Director::runWithScene, &Director::replaceScene}) {
    // Held so that the old scene can still be asked about after the director has let it go.
    Ref<Scene> old(director().getRunningScene());
    old->runAction(DelayTime::create(5));
    Scene* next = Scene::create();
    (director().*run)(next);
    tick(0);
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_FALSE(old->isRunning());
    // A replaced scene is cleaned up, unlike a node that moves between parents and keeps its
    // actions.
    EXPECT_EQ(old->numberOfRunningActions(), 0u);
  }
}

TEST_F(NodeTest, ACrossFadeCutShortLeavesNeitherOfItsScenesRunning) {
  struct Case {
    const char* name;
    std::function<void(Director&)> cut;
  };
  const std::vector<Case> cases = {
      {"replaced", [](Director& d) { d.replaceScene(Scene::create()); }},
      {"shut down", [](Director& d) { d.shutdown(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fade needs a scene to leave, and a case that shuts the director down may not hand one on.
    if (!director().getRunningScene()) director().runWithScene(Scene::create());
    Ref<Scene> outgoing(director().getRunningScene());
    Ref<Scene> incoming(Scene::create());
    director().replaceSceneWithCrossFade(1, incoming.get());
    // Half of the 1 s fade: both scenes are on stage, which is the state the cut has to clear up.
    tick(0.5f);
    ASSERT_TRUE(outgoing->isRunning() && incoming->isRunning());
    c.cut(director());
    tick(0);
    EXPECT_FALSE(outgoing->isRunning());
    EXPECT_FALSE(incoming->isRunning());
    // The fade never reached its end, so the cut itself must see to it that touches get through.
    EXPECT_FALSE(context.touches().isInputBlocked());
  }
}

TEST_F(NodeTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrameUnlessHeld) {
  // Keeps the test's counter at the number of living objects, up in the constructor and down in
  // the destructor.
  struct Counted : Object {
    explicit Counted(int* alive) : alive_(alive) { ++*alive_; }
    ~Counted() override { --*alive_; }
    int* alive_;
  };
  int alive = 0;
  makeAutoreleased<Counted>(&alive);
  Ref<Counted> held(makeAutoreleased<Counted>(&alive));
  Array<Counted>* array = Array<Counted>::create();
  array->addObject(makeAutoreleased<Counted>(&alive));
  Ref<Array<Counted>> heldArray(array);
  EXPECT_EQ(alive, 3);
  // Ends the frame. The first object was held by nobody else and goes; the second has its Ref, and
  // the third is held by the array, which heldArray keeps in turn.
  tick(0.1f);
  EXPECT_EQ(alive, 2);
  // Letting the array go must release its element too, or the count would stop at 1.
  heldArray.reset();
  held.reset();
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(Integer::create(5)->getValue(), 5);
}

// A frame size in pixels and the visible size it should give.
struct VisibleSizeCase {
  int width, height;
  Size expected;
};

class VisibleSize : public ::testing::TestWithParam<VisibleSizeCase> {};

TEST_P(VisibleSize, FixedHeightPolicy) {
  // The size follows from the frame size alone, so a bare context without a window will do.
  Context context;
  context.director().setFrameSize(GetParam().width, GetParam().height);
  EXPECT_EQ(context.director().getVisibleSize(), GetParam().expected);
}

// The height is fixed at 640 and the width follows the frame's shape, rounded up: 480 * 640 / 270
// = 1137.8 gives 1138, and 2400 * 640 / 1080 = 1422.2 gives 1423, where rounding to nearest would
// give 1422.
INSTANTIATE_TEST_SUITE_P(Engine, VisibleSize,
                         ::testing::Values(VisibleSizeCase{480, 270, {1138, 640}},
                                           VisibleSizeCase{960, 640, {960, 640}},
                                           VisibleSizeCase{1136, 640, {1136, 640}},
                                           VisibleSizeCase{2400, 1080, {1423, 640}}));

}  // namespace
}  // namespace kelp::test
