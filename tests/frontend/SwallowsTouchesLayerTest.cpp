/*
 * Checks the common base of the pop-ups: who still receives a touch while one is open, when
 * touches are released again, and where the dimming, dialog and close button are placed. A bare
 * pop-up and a counting receiver are registered at chosen priorities, and taps go straight into
 * the context's touch dispatcher. Lower numbers are served first, and equal ones in order of
 * registration, so the order in which a test creates its receivers is part of what it checks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ScrambledImageKinds.h"
#include "engine/platform/Context.h"
#include "engine/input/ControlButton.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/input/TouchDispatcher.h"
#include "frontend/SwallowsTouchesLayer.h"

namespace {

// The smallest concrete pop-up: it only remembers that its content was asked for.
class PlainPopup : public SwallowsTouchesLayer {
 public:
  // The new pop-up is autoreleased, so a test that wants to keep it across frames adds it to the
  // scene. A failed init gives null.
  static PlainPopup* create(int opacity, int priority) {
    auto* popup = kelp::makeAutoreleased<PlainPopup>();
    return popup->initWithType(opacity, priority) ? popup : nullptr;
  }
  // Takes no priority, because this kind of pop-up does not compete for touches.
  static PlainPopup* createNoSwallow(int opacity) {
    auto* popup = kelp::makeAutoreleased<PlainPopup>();
    return popup->initWithNoSwallowType(opacity) ? popup : nullptr;
  }
  void setContent() override { ++contentCalls; }
  void buttonPressed(kelp::Object* sender, kelp::ControlEvent) override {
    // Keeps the tags in order of arrival, so a press that is reported twice shows up as two
    // entries.
    pressed.push_back(static_cast<kelp::Node*>(sender)->getTag());
  }
  int contentCalls = 0;
  std::vector<int> pressed;
};

// A receiver standing for whatever lies beneath the pop-up, at a chosen priority.
class Recorder : public kelp::Layer {
 public:
  static Recorder* create(int priority) {
    auto* recorder = kelp::makeAutoreleased<Recorder>();
    recorder->init();
    // The false means that this receiver does not swallow. It claims the touch in touchBegan and
    // still lets later receivers have it, so when one of them misses a tap, the pop-up is the
    // cause.
    kelp::Context::current().touches().addTargetedDelegate(recorder, priority, false);
    return recorder;
  }
  bool touchBegan(kelp::Touch*) override {
    ++began;
    return true;
  }
  int began = 0;
};

class SwallowsTouchesLayerTest : public testing::Test {
 protected:
  SwallowsTouchesLayerTest() {
    registerScrambledImageKinds(context.imageKinds());
    context.director().setFrameSize(1140, 640);
    scene = kelp::Scene::create();
    context.director().runWithScene(scene);
    // One frame passes so that the scene is up before a test adds to it.
    context.director().tick(1.0f / 60);
  }
  // The body of the destructor runs before the members are destroyed, so the dispatcher is still
  // alive here and drops the receivers that the tests never unregister.
  ~SwallowsTouchesLayerTest() override { context.touches().removeAllDelegates(); }

  // Both halves carry the same touch id, which makes them one complete tap.
  void tap(kelp::Vec2 point) {
    context.touches().touchBegan(1, point);
    context.touches().touchEnded(1, point);
  }

  kelp::Context context;
  kelp::Scene* scene = nullptr;
};

TEST_F(SwallowsTouchesLayerTest, AnOpenPopupHidesTouchesFromLaterReceiversOnly) {
  // The order of service is -3, then the recorder at -2, then the pop-up at -2, then 1. The tap
  // therefore reaches the first two recorders and stops at the pop-up.
  Recorder* beneath = Recorder::create(1);
  Recorder* multiBeneath = Recorder::create(-2);  // same priority, registered before the pop-up
  Recorder* inside = Recorder::create(-3);        // the pop-up's own buttons
  PlainPopup* popup = PlainPopup::create(180, -2);
  scene->addChild(popup);
  tap({10, 600});
  EXPECT_EQ(inside->began, 1);
  EXPECT_EQ(multiBeneath->began, 1);
  EXPECT_EQ(beneath->began, 0);
  EXPECT_EQ(popup->contentCalls, 1);

  // With the pop-up gone, the same tap at the same point gets through to priority 1.
  popup->removeSelf();
  tap({10, 600});
  EXPECT_EQ(beneath->began, 1);
  EXPECT_FALSE(context.touches().isRegistered(popup));
}

TEST_F(SwallowsTouchesLayerTest, ThePopupReleasesTouchesWhenItsSceneGoes) {
  Recorder* beneath = Recorder::create(1);
  scene->addChild(PlainPopup::create(180, -2));
  // Here the pop-up is removed by its parent and not through removeSelf, and its hold on the
  // touches must end all the same.
  scene->removeAllChildrenWithCleanup(true);
  tap({500, 300});
  EXPECT_EQ(beneath->began, 1);
}

TEST_F(SwallowsTouchesLayerTest, ANonSwallowingPopupTakesNoTouches) {
  Recorder* beneath = Recorder::create(1);
  PlainPopup* popup = PlainPopup::createNoSwallow(100);
  scene->addChild(popup);
  tap({500, 300});
  EXPECT_EQ(beneath->began, 1);
  // The content is still asked for once; only the handling of touches differs.
  EXPECT_EQ(popup->contentCalls, 1);
}

TEST_F(SwallowsTouchesLayerTest, TheDimmingOverhangsEveryEdgeByATenth) {
  PlainPopup* popup = PlainPopup::create(180, -2);
  // The dimming is the pop-up's first child and is there right after creation, before the pop-up
  // joins a scene.
  auto* dim = static_cast<kelp::LayerColor*>(popup->getChildren().front().get());
  kelp::Size screen = context.director().getVisibleSize();
  // Starting a tenth before the edge and being 1.2 screens long leaves a tenth over at the far
  // side too: on a width of 1000 it runs from -100 to 1100.
  EXPECT_EQ(dim->getPosition(), kelp::Vec2(-0.1f * screen.width, -0.1f * screen.height));
  EXPECT_FLOAT_EQ(dim->getContentSize().width, 1.2f * screen.width);
  EXPECT_FLOAT_EQ(dim->getContentSize().height, 1.2f * screen.height);
  EXPECT_EQ(dim->getOpacity(), 180);
}

TEST_F(SwallowsTouchesLayerTest, TheDialogIsAsWideAsAskedAndCentred) {
  PlainPopup* popup = PlainPopup::create(180, -2);
  // The factor stretches the width only: 300 x 2 = 600, while the height stays 420.
  popup->setScale9SpriteBackgroundWithWidth(2);
  ASSERT_NE(popup->getBackground(), nullptr);
  // The background image is 300 x 420.
  EXPECT_EQ(popup->getBackgroundSize(), kelp::Size(600, 420));
  kelp::Size screen = context.director().getVisibleSize();
  EXPECT_EQ(popup->getBackground()->getPosition(), kelp::Vec2(screen.width / 2, screen.height / 2));
}

TEST_F(SwallowsTouchesLayerTest, TheCloseButtonSitsOnTheDialogsCornerAndIsServedFirst) {
  struct Case {
    bool big;
    float heightFactor;
  };
  for (const Case& c : {Case{true, 0.45f}, Case{false, 0.39f}}) {
    SCOPED_TRACE(c.big);
    PlainPopup* popup = PlainPopup::create(180, -2);
    scene->addChild(popup);
    popup->setScale9SpriteBackgroundWithWidth(2);  // 600 x 420 at the centre
    // Comes after the background, since the button's place is worked out from the dialog's size
    // and centre.
    popup->addScale9SpriteBackgroundCloseButton(0.48f, c.big);
    auto* close =
        static_cast<kelp::ControlButton*>(popup->getChildByTag(SwallowsTouchesLayer::kCloseButtonTag));
    ASSERT_NE(close, nullptr);
    kelp::Vec2 centre = popup->getBackground()->getPosition();
    // The button lies 0.48 x 600 = 288 to the right of the centre. The big one is 420 x 0.45 = 189
    // above it, the small one 420 x 0.39 = 163.8.
    EXPECT_EQ(close->getPosition(), kelp::Vec2(centre.x + 0.48f * 600, centre.y + 420 * c.heightFactor));
    // One step ahead of the pop-up's own -2; behind it, the pop-up would swallow the tap before
    // the button saw it.
    EXPECT_EQ(close->getTouchPriority(), -3);
    tap(close->getPosition());
    EXPECT_EQ(popup->pressed, std::vector<int>{SwallowsTouchesLayer::kCloseButtonTag});
    // Removed so that the next round's tap, close to the same spot, meets only its own pop-up.
    popup->removeSelf();
  }
}

}  // namespace
