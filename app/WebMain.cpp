// The game in a browser page: the stage select on a WebGL canvas, sound through Web Audio and the
// profile in IndexedDB. The page's script may read the game's state through pelavo_debug_state().

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/RunningScreen.h"
#include "combat/CannonControler.h"
#include "core/CUser.h"
#include "engine/audio/Audio.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Context.h"
#include "engine/platform/WebShell.h"
#include "engine/platform/WebStorage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "frontend/SignLayer.h"
#include "frontend/StartScene.h"
#include "scene/GameScene2.h"

namespace {

// The page's loop outlives main(), so the game lives as long as the page does.
struct WebGame {
  kelp::Context context;
  AppDelegate delegate{[] { return StartScene::scene(); }};
  std::unique_ptr<kelp::WebShell> shell;
};

std::unique_ptr<WebGame>& gameSlot() {
  static std::unique_ptr<WebGame> instance;
  return instance;
}

bool launched() {
  return gameSlot() != nullptr;
}

// Made on the first call, once the saved profile is back; the page ends without running destructors.
WebGame& game() {
  if (!gameSlot()) gameSlot() = std::make_unique<WebGame>();
  return *gameSlot();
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

namespace {

// Where a design point is on the page, in CSS pixels from the canvas's top-left, as JSON.
std::string pagePoint(kelp::Vec2 design) {
  const kelp::Director& director = *kelp::Director::getInstance();
  float scale = director.getContentScaleFactor() / static_cast<float>(emscripten_get_device_pixel_ratio());
  float x = design.x * scale;
  float y = (director.getVisibleSize().height - design.y) * scale;
  return "[" + std::to_string(x) + "," + std::to_string(y) + "]";
}

std::string centreOf(const kelp::Node* node) {
  if (!node) return "null";
  kelp::Size size = node->getContentSize();
  return pagePoint(node->convertToWorldSpace(kelp::Vec2(size.width / 2, size.height / 2)));
}

// The uncaught fish nearest the middle of the water, so a test can aim at something.
const kelp::Node* fishNearMiddle(GameScene2* fishing) {
  FishControler* fish = fishing ? fishing->getFishControler() : nullptr;
  if (!fish || !fish->getFishes()) return nullptr;
  kelp::Size visible = kelp::Director::getInstance()->getVisibleSize();
  kelp::Vec2 middle(visible.width / 2, visible.height * 0.6f);
  const kelp::Node* nearest = nullptr;
  float best = 0;
  for (const auto& one : *fish->getFishes()) {
    kelp::Sprite* sprite = one->getSprite();
    if (one->getCaught() || !sprite) continue;
    kelp::Size size = sprite->getContentSize();
    kelp::Vec2 at = sprite->convertToWorldSpace(kelp::Vec2(size.width / 2, size.height / 2));
    float distance = (at.x - middle.x) * (at.x - middle.x) + (at.y - middle.y) * (at.y - middle.y);
    if (!nearest || distance < best) nearest = sprite, best = distance;
  }
  return nearest;
}

}  // namespace

/// The game's state as JSON, for the page's tests: frames drawn, the screen shown, the coins, the
/// nets opened in this fishing scene, whether music sounds, how many saves reached IndexedDB, and
/// where on the page the sign-in's button, the stage select's wheel, a fish and open water are.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pelavo_debug_state() {
  static std::string text;
  if (!launched()) return "{\"frames\":0}";
  WebGame& web = game();
  GameScene2* fishing = GameScene2::getInstance();
  if (fishing && !fishing->isRunning()) fishing = nullptr;
  StartScene* start = RunningScreen::stageSelect();
  auto* sign = start ? static_cast<SignLayer*>(start->getChildByTag(StartSceneTag::kSignLayer)) : nullptr;
  const kelp::Node* today = sign ? sign->getBackground()->getChildByTag(SignLayer::kTodayButtonTag) : nullptr;
  CannonControler* cannon = fishing ? fishing->getCannonControler() : nullptr;
  kelp::Size visible = kelp::Director::getInstance()->getVisibleSize();
  text = "{\"frames\":" + std::to_string(web.shell ? web.shell->framesDrawn() : 0) + ",\"screen\":\"" +
         (fishing ? "fishing"
          : start ? "start"
                  : "other") +
         "\"" + ",\"coins\":" + std::to_string(CUser::getInstance()->getUserCoins()) +
         ",\"nets\":" + std::to_string(cannon ? cannon->getNetsOpened() : 0) +
         ",\"music\":" + (web.context.audio().isMusicPlaying() ? "true" : "false") +
         ",\"saves\":" + std::to_string(kelp::WebStorage::completedCopies()) +
         ",\"signToday\":" + centreOf(today) +
         ",\"wheel\":" + centreOf(start ? start->getChildByTag(StartSceneTag::kWheel) : nullptr) +
         ",\"fish\":" + centreOf(fishNearMiddle(fishing)) +
         ",\"water\":" + pagePoint(kelp::Vec2(visible.width / 2, visible.height * 0.625f)) + "}";
  return text.c_str();
}

/// Sends the game to the background and back, as hiding and showing the tab does.
extern "C" EMSCRIPTEN_KEEPALIVE void pelavo_debug_visibility(int visible) {
  if (!launched() || !game().shell) return;
  if (visible)
    game().shell->goForeground();
  else
    game().shell->goBackground();
}

int main() {
  // The profile must be back from IndexedDB before anything reads it, so the game is made after.
  kelp::WebStorage::mount(launch);
  return 0;
}
