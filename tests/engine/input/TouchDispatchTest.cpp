#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"
#include "engine/scene/Layer.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/TouchDispatcher.h"

namespace kelp::test {
namespace {

using Log = std::vector<std::string>;

// A targeted receiver that claims touches inside its rectangle.
class Receiver : public Layer {
 public:
  Receiver(Log* log, std::string name, int priority, bool swallows, Rect area)
      : log_(log), name_(std::move(name)), priority_(priority), swallows_(swallows), area_(area) {}
  void registerWithTouchDispatcher() override {
    Context::current().touches().addTargetedDelegate(this, priority_, swallows_);
  }
  bool touchBegan(Touch* touch) override {
    bool claims = area_.containsPoint(touch->getLocation());
    log_->push_back(name_ + (claims ? ":began" : ":declined"));
    if (onBegan) onBegan();
    return claims;
  }
  void touchMoved(Touch*) override { log_->push_back(name_ + ":moved"); }
  void touchEnded(Touch*) override { log_->push_back(name_ + ":ended"); }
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
  Receiver* addReceiver(const std::string& name, int priority, bool swallows, Rect area = {0, 0, 100, 100}) {
    auto* r = makeAutoreleased<Receiver>(&log, name, priority, swallows, area);
    r->init();
    r->setTouchEnabled(true);
    scene->addChild(r);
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
  scene->addChild(water);
  addReceiver("button", 1, false);
  addReceiver("popup", -2, false);
  addReceiver("menu", 0, false);
  addReceiver("button2", 1, false);
  tap({10, 10});
  EXPECT_EQ(log, (Log{"popup:began", "menu:began", "button:began", "button2:began", "water:began", "popup:ended",
                      "menu:ended", "button:ended", "button2:ended", "water:ended"}));
}

TEST_F(TouchDispatch, ASwallowedTouchNeverReachesWhatLiesUnder) {
  auto* water = makeAutoreleased<Water>(&log);
  water->init();
  water->setTouchEnabled(true);
  scene->addChild(water);
  addReceiver("button", 1, true, {0, 0, 50, 50});
  tap({10, 10});
  EXPECT_EQ(log, (Log{"button:began", "button:ended"}));
  log.clear();
  tap({80, 80});  // outside the button: it declines and the water hears it
  EXPECT_EQ(log, (Log{"button:declined", "water:began", "water:ended"}));
}

TEST_F(TouchDispatch, OnlyTheClaimingReceiverGetsMovesAndTheEnd) {
  addReceiver("left", 0, false, {0, 0, 50, 100});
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
  first->onBegan = [&] {
    second->removeFromParentAndCleanup(true);  // unregisters mid-dispatch
    late = addReceiver("late", 2, false);
  };
  context.touches().touchBegan(0, {10, 10});
  EXPECT_EQ(log, (Log{"first:began"}));
  first->onBegan = nullptr;
  log.clear();
  tap({10, 10});
  EXPECT_EQ(log, (Log{"first:began", "late:began", "first:ended", "late:ended"}));
  ASSERT_NE(late, nullptr);
}

TEST_F(TouchDispatch, LayersLeavingTheSceneStopHearingAndTheBackKeyReachesThoseThatAsked) {
  Receiver* gone = addReceiver("gone", 0, false);
  Receiver* stays = addReceiver("stays", 0, false);
  stays->setKeypadEnabled(true);
  gone->removeFromParentAndCleanup(true);
  tap({10, 10});
  context.touches().dispatchBackKey();
  EXPECT_EQ(log, (Log{"stays:began", "stays:ended", "stays:back"}));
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
  EXPECT_EQ(observer->count, 1);
}

}  // namespace
}  // namespace kelp::test
