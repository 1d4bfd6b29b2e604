/*
 * Drives the phone shell the way a host app would: attach a surface of a given pixel size, feed
 * touches and the back key, and draw frames with the real time passed. Touches go through the
 * context's dispatcher to a Recorder, whose texts are compared in order. The surface has to come
 * first, since it sets the scale for touches and frames before it do nothing.
 */
#include "engine/platform/PhoneShell.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Context.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace kelp::test {
namespace {

/// Records what reaches it through the touch dispatcher, with the places in design units.
class Recorder : public Object, public TouchDelegate, public KeypadDelegate {
 public:
  bool touchBegan(Touch* touch) override { return record("began", touch); }
  void touchMoved(Touch* touch) override { record("moved", touch); }
  void touchEnded(Touch* touch) override { record("ended", touch); }
  void touchCancelled(Touch* touch) override { record("cancelled", touch); }
  void keyBackClicked() override { events.push_back("back"); }
  Object* touchOwner() override { return this; }
  Object* keypadOwner() override { return this; }

  bool record(const char* what, Touch* touch) {
    Vec2 at = touch->getLocation();
    // The cast cuts the fraction off, so 1137.8 is recorded as 1137.
    events.push_back(std::string(what) + " " + std::to_string(touch->getID()) + " at " +
                     std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)));
    return true;
  }
  std::vector<std::string> events;
};

class PhoneShellTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the variable is there for attachSurface but
  // not for their constructors.
  PhoneShellTest() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
  Context context;
  PhoneShell shell{PhoneShell::Surface::OwnWindow};
};

TEST_F(PhoneShellTest, TouchesInSurfacePixelsArriveInDesignUnitsWithTheBackKey) {
  shell.attachSurface(480, 270);
  ASSERT_EQ(context.director().getVisibleSize(), Size(1138, 640));
  Recorder* recorder = makeAutoreleased<Recorder>();
  context.touches().addTargetedDelegate(recorder, 0, true);
  context.touches().addKeypadDelegate(recorder);
  shell.touchBegan(3, 240, 135);  // the middle of the surface
  shell.touchMoved(3, 0, 270);    // its bottom-left corner
  shell.touchEnded(3, 480, 0);    // its top-right corner
  // The height of 270 pixels maps to 640 units, a factor of about 2.37. So 27 pixels are 64 units,
  // and measured from the top that is y 576.
  shell.touchBegan(4, 27, 27);
  // Only touch 4 is still down; touch 3 has ended and must not be cancelled too.
  shell.cancelTouches();
  shell.backKey();
  EXPECT_EQ(recorder->events,
            (std::vector<std::string>{"began 3 at 568,320", "moved 3 at 0,0", "ended 3 at 1137,640",
                                      "began 4 at 64,576", "cancelled 4 at 64,576", "back"}));
}

TEST_F(PhoneShellTest, FramesRunTheFixedStepsOfTheRealTimeAndNothingBeforeTheSurface) {
  context.director().runWithScene(Scene::create());
  shell.drawFrame(1.0);
  EXPECT_EQ(context.director().getTotalFrames(), 0u);
  EXPECT_THROW(shell.attachSurface(480, 0), std::invalid_argument);
  EXPECT_FALSE(shell.hasSurface());

  shell.attachSurface(480, 270);
  EXPECT_TRUE(context.renderer().hasGpu());
  const double step = FixedStepClock::kStep;
  // Two steps, none, one from the two halves together, and none make three. The second drawn
  // before the surface came must not be caught up here.
  for (double seconds : {2 * step, step / 2, step / 2, 0.0}) shell.drawFrame(seconds);
  EXPECT_EQ(context.director().getTotalFrames(), 3u);
  context.director().shutdown();
}

}  // namespace
}  // namespace kelp::test
