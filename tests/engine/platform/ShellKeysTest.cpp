/*
 * Pushes SDL key events into the queue and lets the desktop shell deliver them. One recorder
 * listens both for keys and for the back key, so a single list shows what arrived, by which path
 * and in what order.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Context.h"
#include "engine/platform/DesktopShell.h"

namespace kelp::test {
namespace {

class KeyRecorder : public Object, public KeyListener, public KeypadDelegate {
 public:
  void keyPressed(Key key) override { heard.push_back(std::to_string(static_cast<int>(key))); }
  void keyBackClicked() override { heard.push_back("back"); }
  Object* keyListenerOwner() override { return this; }
  Object* keypadOwner() override { return this; }
  std::vector<std::string> heard;
};

TEST(ShellKeys, ArrowsSpaceAndReturnReachTheKeyListenersAndRepeatWhileTheBackKeyKeepsItsOwnPath) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Context context;
  DesktopShell shell(DesktopShell::Options{});
  auto* recorder = makeAutoreleased<KeyRecorder>();
  context.keys().addListener(recorder);
  context.touches().addKeypadDelegate(recorder);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  for (SDL_Keycode code :
       {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_SPACE, SDLK_RETURN, SDLK_a, SDLK_ESCAPE}) {
    e.key.keysym.sym = code;
    // SDL copies the event into its queue, so the same struct can be changed and pushed again.
    SDL_PushEvent(&e);
  }
  e.key.keysym.sym = SDLK_RIGHT;
  e.key.repeat = 1;
  SDL_PushEvent(&e);
  EXPECT_TRUE(shell.pumpEvents(DesktopShell::Callbacks{}));
  // The six game keys arrive as 0 to 5, the letter leaves no entry, Escape comes only as back, and
  // the repeated right arrow is heard as a second 1.
  EXPECT_EQ(recorder->heard, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "back", "1"}));
  context.keys().removeListener(recorder);
  context.touches().removeKeypadDelegate(recorder);
}

}  // namespace
}  // namespace kelp::test
