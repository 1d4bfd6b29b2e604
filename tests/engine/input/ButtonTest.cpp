/*
 * Drives a ControlButton through the context's touch dispatcher and checks what it sends, how its
 * state changes and who else sees the touch. The fixture puts a Listener layer into the scene and
 * adds buttons as its children, so hiding the listener hides them too. A touch released inside a
 * button makes the listener record that button's tag, while a Blocker registered beside the
 * buttons counts the touches that get to it. Tests send began, moved and ended calls and then read
 * the tags, the state or the count.
 */
#include <string>
#include <vector>

#include "tests/engine/RenderFixture.h"
#include "engine/input/ControlButton.h"
#include "engine/scene/Layer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/input/TouchDispatcher.h"

namespace kelp::test {
namespace {

/// Counts what its buttons send.
class Listener : public Layer {
 public:
  void pressed(Object* sender, ControlEvent event) {
    // The sender arrives as a plain Object and the cast is unchecked, so this handler may be
    // registered only on senders that are Nodes.
    if (event == kControlEventTouchUpInside) upInside.push_back(static_cast<Node*>(sender)->getTag());
  }
  std::vector<int> upInside;
};

/// A pop-up that claims every touch at its priority.
class Blocker : public Object, public TouchDelegate {
 public:
  bool touchBegan(Touch*) override {
    ++claimed;
    return true;
  }
  Object* touchOwner() override { return this; }
  int claimed = 0;
};

class ButtonTest : public RenderTest {
 protected:
  void SetUp() override {
    // The base has to run first, because it provides the scene that the listener joins below.
    RenderTest::SetUp();
    listener = makeAutoreleased<Listener>();
    listener->init();
    scene->addChild(listener);
  }

  /// A 100 x 50 button centred at (200, 200), tag 7.
  ControlButton* makeButton(int tag = 7) {
    ControlButton* button = ControlButton::create();
    button->setPreferredSize(Size(100, 50));
    button->setPosition(200, 200);
    button->setTag(tag);
    button->addTarget(listener, controlSelector(&Listener::pressed), kControlEventTouchUpInside);
    listener->addChild(button);
    return button;
  }

  TouchDispatcher& touches() { return context.touches(); }
  Listener* listener = nullptr;
};

struct Gesture {
  const char* name;
  std::vector<Vec2> path;  // began, moves..., ended
  bool sendsUpInside;
};

TEST_F(ButtonTest, TouchUpInsideOnlyWhenReleasedInside) {
  makeButton();
  // The button covers x 150 to 250 and y 175 to 225, so (249, 224) is one unit inside its far
  // corner.
  const Vec2 inside{210, 205}, outside{400, 400}, edge{249, 224};
  for (const Gesture& g :
       std::vector<Gesture>{{"tap", {inside, inside}, true},
                            {"tap on the edge", {edge, edge}, true},
                            {"slide out", {inside, outside, outside}, false},
                            {"slide out and back", {inside, outside, inside, inside}, true},
                            {"starts outside", {outside, inside, inside}, false}}) {
    SCOPED_TRACE(g.name);
    // One button and one listener serve all the cases, so a tag left from the last gesture would
    // spoil the count.
    listener->upInside.clear();
    touches().touchBegan(0, g.path.front());
    // Sends the points between the first and the last. A two-point path gives no move at all;
    // "slide out" gives one.
    for (size_t i = 1; i + 1 < g.path.size(); ++i) touches().touchMoved(0, g.path[i]);
    touches().touchEnded(0, g.path.back());
    EXPECT_EQ(listener->upInside.size(), g.sendsUpInside ? 1u : 0u);
  }
}

TEST_F(ButtonTest, HighlightedWhileTheTouchIsInsideAndStatesPickTheBackground) {
  ControlButton* button = makeButton();
  Scale9Sprite* normal = Scale9Sprite::create();
  Scale9Sprite* pressed = Scale9Sprite::create();
  button->setBackgroundSpriteForState(normal, ControlState::Normal);
  button->setBackgroundSpriteForState(pressed, ControlState::Highlighted);
  // Neither sprite was given a size or position: the button stretches its backgrounds to the
  // preferred size and centres them at half of it.
  EXPECT_EQ(pressed->getContentSize(), Size(100, 50));
  EXPECT_EQ(pressed->getPosition(), Vec2(50, 25));

  touches().touchBegan(0, {200, 200});
  EXPECT_EQ(button->getState(), ControlState::Highlighted);
  // Leaving the button drops the highlight but not the touch, so the move back inside below lights
  // it again.
  touches().touchMoved(0, {400, 200});
  EXPECT_EQ(button->getState(), ControlState::Normal);
  touches().touchMoved(0, {200, 210});
  EXPECT_TRUE(button->isHighlighted());
  touches().touchEnded(0, {200, 210});
  EXPECT_FALSE(button->isHighlighted());
  button->setSelected(true);
  EXPECT_EQ(button->getState(), ControlState::Selected);
  // The selection is not taken back first, so this shows that Disabled outranks Selected.
  button->setEnabled(false);
  EXPECT_EQ(button->getState(), ControlState::Disabled);
  EXPECT_EQ(button->getBackgroundSpriteForState(ControlState::Highlighted), pressed);
}

TEST_F(ButtonTest, DisabledOrHiddenButtonsTakeNothingAndLeaveTheTouchToOthers) {
  Blocker* below = makeAutoreleased<Blocker>();
  // Priority 5 comes after the button's 1, so the blocker's count rises only when the button lets
  // the touch pass.
  touches().addTargetedDelegate(below, 5, true);
  ControlButton* button = makeButton();
  struct Case {
    const char* name;
    bool enabled, parentVisible;
  };
  for (const Case& c : std::vector<Case>{{"disabled", false, true}, {"under a hidden parent", true, false}}) {
    SCOPED_TRACE(c.name);
    // Both switches are set in every case, which also enables the button again after the
    // "disabled" one.
    button->setEnabled(c.enabled);
    listener->setVisible(c.parentVisible);
    // The count runs on across the cases, so each compares it with its own starting value: 0 to 1,
    // then 1 to 2.
    int before = below->claimed;
    touches().touchBegan(0, {200, 200});
    touches().touchEnded(0, {200, 200});
    EXPECT_TRUE(listener->upInside.empty());
    EXPECT_EQ(below->claimed, before + 1);
  }
  touches().removeDelegate(below);
}

TEST_F(ButtonTest, PriorityDecidesWhoSeesATouchFirst) {
  ControlButton* hudButton = makeButton(1);  // default priority 1
  EXPECT_EQ(hudButton->getTouchPriority(), 1);
  Blocker* popup = makeAutoreleased<Blocker>();
  // -2 goes before the HUD button's 1, and the blocker swallows what it claims, so the button
  // beneath hears nothing.
  touches().addTargetedDelegate(popup, -2, true);
  touches().touchBegan(0, {200, 200});
  touches().touchEnded(0, {200, 200});
  EXPECT_TRUE(listener->upInside.empty());
  EXPECT_EQ(popup->claimed, 1);

  ControlButton* popupButton = makeButton(2);
  // Both buttons lie at the same place, so priority alone decides: -3 beats the blocker's -2, and
  // its count stays at 1.
  popupButton->setTouchPriority(-3);
  touches().touchBegan(0, {200, 200});
  touches().touchEnded(0, {200, 200});
  EXPECT_EQ(listener->upInside, std::vector<int>{2});
  EXPECT_EQ(popup->claimed, 1);

  // Off the stage a button is no receiver at all.
  popupButton->removeFromParent();
  // With the blocker gone as well, the same tap gets through to the first button, whose tag 1 is
  // added after the 2.
  touches().removeDelegate(popup);
  touches().touchBegan(0, {200, 200});
  touches().touchEnded(0, {200, 200});
  EXPECT_EQ(listener->upInside, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace kelp::test
