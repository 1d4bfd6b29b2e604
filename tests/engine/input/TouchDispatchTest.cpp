/*
 * Checks which receivers hear a touch or the back key, and in what order, by having them write to
 * one shared log. Receiver layers register as targeted delegates with a priority and a swallow
 * flag, and claim touches inside a rectangle; Water layers take the multi-touch route and hear
 * what is left. Tests add layers to the scene, feed points to the dispatcher and compare the whole
 * log, some of them while layers are removed, hidden or cross-faded. The last test posts
 * notifications to an observer instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "tests/engine/EngineFixture.h"

namespace kelp::test {
namespace {

using Log = std::vector<std::string>;

// A targeted receiver that claims touches inside its rectangle.
class Receiver : public Layer {
 public:
  Receiver(Log* log, std::string name, int priority, bool swallows, Rect area)
      : log_(log), name_(std::move(name)), priority_(priority), swallows_(swallows), area_(area) {}
  // Replaces the registration a Layer makes by itself with a targeted one. Water leaves it alone
  // and so gets the touchesBegan and touchesEnded calls instead.
  void registerWithTouchDispatcher() override {
    Context::current().touches().addTargetedDelegate(this, priority_, swallows_);
  }
  bool touchBegan(Touch* touch) override {
    // The area is compared with the touch's location as it comes, without conversion, so it does
    // not follow the layer's position or its parent's.
    bool claims = area_.containsPoint(touch->getLocation());
    log_->push_back(name_ + (claims ? ":began" : ":declined"));
    // Runs after the answer is worked out and logged, so whatever the hook does to the scene can't
    // change this receiver's claim.
    if (onBegan) onBegan();
    return claims;
  }
  void touchMoved(Touch*) override { log_->push_back(name_ + ":moved"); }
  void touchEnded(Touch*) override { log_->push_back(name_ + ":ended"); }
  void touchCancelled(Touch*) override { log_->push_back(name_ + ":cancelled"); }
  void keyBackClicked() override { log_->push_back(name_ + ":back"); }
  std::function<void()> onBegan;

 private:
  Log* log_;
  std::string name_;
  int priority_;
  bool swallows_;
  Rect area_;
};

// A multi-touch layer that hears what nobody swallowed.
class Water : public Layer {
 public:
  explicit Water(Log* log) : log_(log) {}
  void touchesBegan(const TouchSet& touches) override { log_->push_back("water:began"); }
  void touchesEnded(const TouchSet& touches) override { log_->push_back("water:ended"); }

 private:
  Log* log_;
};

class TouchDispatch : public EngineTest {
 protected:
  Receiver* addReceiver(const std::string& name, int priority, bool swallows, Rect area = {0, 0, 100, 100},
                        Node* parent = nullptr) {
    auto* r = makeAutoreleased<Receiver>(&log, name, priority, swallows, area);
    r->init();
    // Touch is switched on before the layer joins its parent, so a receiver put into a scene that
    // is not running yet, as in the cross-fade test, is ready when that scene starts.
    r->setTouchEnabled(true);
    (parent ? parent : scene)->addChild(r);
    return r;
  }
  void tap(Vec2 p) {
    context.touches().touchBegan(0, p);
    context.touches().touchEnded(0, p);
  }
  Log log;
};

TEST_F(TouchDispatch, LowerPrioritiesFirstEqualOnesInRegistrationOrderThenMultiTouch) {
  auto* water = makeAutoreleased<Water>(&log);
  water->init();
  water->setTouchEnabled(true);
  // The water joins first yet is expected last, because targeted receivers go before multi-touch
  // ones whatever the order of registration. The others sort as -2, 0, 1, 1, and "button" precedes
  // "button2" because it was added earlier.
  scene->addChild(water);
  addReceiver("button", 1, false);
  addReceiver("popup", -2, false);
  addReceiver("menu", 0, false);
  addReceiver("button2", 1, false);
  tap({10, 10});
  EXPECT_EQ(log, (Log{"popup:began", "menu:began", "button:began", "button2:began", "water:began",
                      "popup:ended", "menu:ended", "button:ended", "button2:ended", "water:ended"}));
}

TEST_F(TouchDispatch, ASwallowedTouchNeverReachesWhatLiesUnder) {
  auto* water = makeAutoreleased<Water>(&log);
  water->init();
  water->setTouchEnabled(true);
  scene->addChild(water);
  // Swallowing covers the whole touch: the water misses the end of the first tap as well as its
  // beginning.
  addReceiver("button", 1, true, {0, 0, 50, 50});
  tap({10, 10});
  EXPECT_EQ(log, (Log{"button:began", "button:ended"}));
  log.clear();
  tap({80, 80});  // outside the button: it declines and the water hears it
  EXPECT_EQ(log, (Log{"button:declined", "water:began", "water:ended"}));
}

TEST_F(TouchDispatch, OnlyTheClaimingReceiverGetsMovesAndTheEnd) {
  addReceiver("left", 0, false, {0, 0, 50, 100});
  // Covers x from 50 to 100, so it claims the touch at x 70. The move to x 20 lies in the left
  // area, but "left" declined the beginning and hears no more of this touch.
  addReceiver("right", 0, false, {50, 0, 50, 100});
  context.touches().touchBegan(3, {70, 10});
  context.touches().touchMoved(3, {20, 10});
  context.touches().touchEnded(3, {20, 10});
  EXPECT_EQ(log, (Log{"left:declined", "right:began", "right:moved", "right:ended"}));
}

TEST_F(TouchDispatch, ReceiversRemovedOrAddedDuringDispatchAreSafe) {
  Receiver* first = addReceiver("first", 0, false);
  Receiver* second = addReceiver("second", 1, false);
  Receiver* late = nullptr;
  // Changes the receivers while the dispatcher is going through them: "second" is gone before its
  // turn, and "late" has to wait for the next touch although its priority would place it after
  // "first".
  first->onBegan = [&] {
    second->removeFromParentAndCleanup(true);  // unregisters mid-dispatch
    late = addReceiver("late", 2, false);
  };
  context.touches().touchBegan(0, {10, 10});
  EXPECT_EQ(log, (Log{"first:began"}));
  // Without this the next touch would run the hook again and add another late receiver.
  first->onBegan = nullptr;
  log.clear();
  tap({10, 10});
  EXPECT_EQ(log, (Log{"first:began", "late:began", "first:ended", "late:ended"}));
  ASSERT_NE(late, nullptr);
}

TEST_F(TouchDispatch, LayersLeavingTheSceneStopHearingAndTheBackKeyReachesThoseThatAsked) {
  Receiver* gone = addReceiver("gone", 0, false);
  Receiver* stays = addReceiver("stays", 0, false);
  // The back key goes to layers that ask for it, apart from touch, so this switch is needed for
  // the "stays:back" entry.
  stays->setKeypadEnabled(true);
  gone->removeFromParentAndCleanup(true);
  tap({10, 10});
  context.touches().dispatchBackKey();
  EXPECT_EQ(log, (Log{"stays:began", "stays:ended", "stays:back"}));
}

TEST_F(TouchDispatch, TheBackKeyReachesOnlyTheTopReceiverThatCanBeSeen) {
  struct Case {
    const char* name;
    std::function<void(Receiver& screen, Receiver& popup, Node& holder)> arrange;
    Log heard;
  };
  const std::vector<Case> cases = {
      {"a pop-up over the screen", [](Receiver&, Receiver&, Node&) {}, {"popup:back"}},
      {"a hidden pop-up",
       [](Receiver&, Receiver& popup, Node&) { popup.setVisible(false); },
       {"screen:back"}},
      {"a pop-up inside a hidden node",
       [](Receiver&, Receiver&, Node& holder) { holder.setVisible(false); },
       {"screen:back"}},
      {"a closed pop-up",
       [](Receiver&, Receiver& popup, Node&) { popup.removeFromParent(); },
       {"screen:back"}},
      {"a pop-up that ignores the key",
       [](Receiver&, Receiver& popup, Node&) { popup.setKeypadEnabled(false); },
       {"screen:back"}},
      {"a hidden screen with its pop-up",
       [](Receiver& screen, Receiver&, Node&) { screen.setVisible(false); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Receiver* screen = addReceiver("screen", 0, false);
    screen->setKeypadEnabled(true);
    Node* holder = Node::create();
    screen->addChild(holder);
    // The pop-up sits in the holder and the holder in the screen, so hiding the holder silences
    // the pop-up alone, while hiding the screen silences both and leaves the log empty.
    Receiver* popup = addReceiver("popup", -1, true, {0, 0, 100, 100}, holder);
    popup->setKeypadEnabled(true);
    // The case changes the tree once both receivers are in place and listening for the key, so its
    // change is the sole difference between runs.
    c.arrange(*screen, *popup, *holder);
    log.clear();
    context.touches().dispatchBackKey();
    EXPECT_EQ(log, c.heard);
    // Takes the pop-up away too when it is still inside, so the next case starts without receivers
    // from this one.
    screen->removeFromParent();
  }
}

TEST_F(TouchDispatch, NeitherSceneHearsInputDuringACrossFade) {
  Receiver* outgoing = addReceiver("old", 0, false);
  outgoing->setKeypadEnabled(true);
  context.touches().touchBegan(1, {10, 10});  // held as the fade starts
  Scene* next = Scene::create();
  Receiver* incoming = addReceiver("new", 0, false, {0, 0, 100, 100}, next);
  incoming->setKeypadEnabled(true);
  director().replaceSceneWithCrossFade(1, next);
  // Lets the replacement take effect without using up any of the fade's one second; from here both
  // scenes run.
  tick(0);
  ASSERT_TRUE(outgoing->isRunning() && incoming->isRunning());
  // Half-way through the fade. The tap, the end of the held touch and the back key must all go
  // unheard, so the log holds just the held touch's beginning and its cancellation.
  tick(0.5f);
  tap({10, 10});
  context.touches().touchEnded(1, {10, 10});
  context.touches().dispatchBackKey();
  EXPECT_EQ(log, (Log{"old:began", "old:cancelled"}));

  log.clear();
  // Brings the total to 1.1 seconds, past the fade's length, so the new scene is now the running
  // one and hears input.
  tick(0.6f);
  ASSERT_EQ(director().getRunningScene(), next);
  tap({10, 10});
  context.touches().dispatchBackKey();
  EXPECT_EQ(log, (Log{"new:began", "new:ended", "new:back"}));
}

TEST_F(TouchDispatch, NotificationsReachTheirObservers) {
  struct Observer : Object {
    void heard(Object* object) { ++count; }
    int count = 0;
  };
  Ref<Observer> observer = Ref<Observer>::adopt(new Observer);
  NotificationCenter* center = NotificationCenter::getInstance();
  center->addObserver(observer.get(), callfuncOSelector(&Observer::heard), "event_come_to_foreground");
  center->postNotification("event_come_to_foreground");
  center->postNotification("something_else");
  center->removeAllObservers(observer.get());
  center->postNotification("event_come_to_foreground");
  // Of the three posts, the second has another name and the third comes after the removal, so one
  // is counted.
  EXPECT_EQ(observer->count, 1);
}

}  // namespace
}  // namespace kelp::test
