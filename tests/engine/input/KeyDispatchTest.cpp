/*
 * Checks the order, the handling of duplicates and the lifetime of key listeners. Each listener
 * writes its name and the key's number to a log owned by the fixture, so one comparison shows who
 * heard what and when; a hook run after the write lets a test change registrations in the middle
 * of a press.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/KeyDispatcher.h"
#include "tests/engine/EngineFixture.h"

namespace kelp::test {
namespace {

using Log = std::vector<std::string>;

class Listener : public Object, public KeyListener {
 public:
  Listener(Log* log, std::string name, bool* gone = nullptr)
      : log_(log), name_(std::move(name)), gone_(gone) {}
  // Tells a test when the listener is destroyed; the flag must outlive the listener.
  ~Listener() override {
    if (gone_) *gone_ = true;
  }
  void keyPressed(Key key) override {
    log_->push_back(name_ + ":" + std::to_string(static_cast<int>(key)));
    if (onKey) onKey();
  }
  Object* keyListenerOwner() override { return this; }
  std::function<void()> onKey;

 private:
  Log* log_;
  std::string name_;
  bool* gone_;
};

class KeyDispatchTest : public EngineTest {
 protected:
  KeyDispatcher& keys() { return context.keys(); }
  Log log;
};

TEST_F(KeyDispatchTest, ListenersHearPressesInTheOrderTheyRegisteredOnce) {
  auto* first = makeAutoreleased<Listener>(&log, "first");
  auto* second = makeAutoreleased<Listener>(&log, "second");
  keys().addListener(first);
  keys().addListener(second);
  // Registering twice has no effect: "first" hears Left once, and a single removal silences it
  // before Down.
  keys().addListener(first);
  keys().dispatchKeyPressed(Key::Left);
  keys().removeListener(first);
  keys().dispatchKeyPressed(Key::Down);
  EXPECT_EQ(log, (Log{"first:0", "second:0", "second:3"}));
  keys().removeListener(second);
}

TEST_F(KeyDispatchTest, AListenerRemovedDuringAPressIsSkippedAndItsOwnerLivesUntilRemoved) {
  bool gone = false;
  auto* first = makeAutoreleased<Listener>(&log, "first");
  auto* second = makeAutoreleased<Listener>(&log, "second", &gone);
  keys().addListener(first);
  keys().addListener(second);
  // "first" logs before its hook runs, and the hook removes "second" ahead of its turn, which also
  // releases the last reference to it.
  first->onKey = [&] { keys().removeListener(second); };
  tick(1.0f / 60);  // the pool lets go of the makers' references; the dispatcher holds the owners
  EXPECT_FALSE(gone);
  keys().dispatchKeyPressed(Key::Space);
  EXPECT_EQ(log, (Log{"first:4"}));
  EXPECT_TRUE(gone);
  keys().removeListener(first);
}

}  // namespace
}  // namespace kelp::test
