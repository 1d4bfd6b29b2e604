// The game in a browser page: the stage select on a WebGL canvas, sound through Web Audio and the
// profile in IndexedDB. The page's script may read the game's state through pelavo_debug_state().

#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "combat/CannonControler.h"
#include "core/CUser.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Context.h"
#include "engine/platform/WebShell.h"
#include "engine/platform/WebStorage.h"
#include "frontend/StartScene.h"
#include "scene/GameScene2.h"

namespace {

// The page's loop outlives main(), so the game lives as long as the page does.
struct WebGame {
  kelp::Context context;
  AppDelegate delegate{[] { return StartScene::scene(); }};
  std::unique_ptr<kelp::WebShell> shell;
};

WebGame& game() {
  static WebGame* instance = new WebGame();  // never destroyed: the page ends without an exit
  return *instance;
}

void launch() {
  WebGame& web = game();
  try {
    web.shell = std::make_unique<kelp::WebShell>(
        kelp::WebShell::Callbacks{[&web] { web.delegate.applicationDidEnterBackground(); },
                                  [&web] { web.delegate.applicationWillEnterForeground(); }});
    web.delegate.applicationDidFinishLaunching();
    web.shell->start();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    web.shell.reset();
  }
}

}  // namespace

/// The game's state as JSON, for the page's tests: frames drawn, whether the fishing scene runs,
/// the coins, the nets opened in this scene, whether music sounds and how many saves reached
/// IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pelavo_debug_state() {
  static std::string text;
  WebGame& web = game();
  GameScene2* scene = GameScene2::getInstance();
  CannonControler* cannon = scene ? scene->getCannonControler() : nullptr;
  text = "{\"frames\":" + std::to_string(web.shell ? web.shell->framesDrawn() : 0) +
         ",\"fishing\":" + (scene && scene->isRunning() ? "true" : "false") +
         ",\"coins\":" + std::to_string(CUser::getInstance()->getUserCoins()) +
         ",\"nets\":" + std::to_string(cannon ? cannon->getNetsOpened() : 0) +
         ",\"music\":" + (web.context.audio().isMusicPlaying() ? "true" : "false") +
         ",\"saves\":" + std::to_string(kelp::WebStorage::completedCopies()) + "}";
  return text.c_str();
}

/// Sends the game to the background and back, as hiding and showing the tab does.
extern "C" EMSCRIPTEN_KEEPALIVE void pelavo_debug_visibility(int visible) {
  if (!game().shell) return;
  if (visible)
    game().shell->goForeground();
  else
    game().shell->goBackground();
}

int main() {
  game();
  // The profile must be back from IndexedDB before anything reads it.
  kelp::WebStorage::mount(launch);
  return 0;
}
