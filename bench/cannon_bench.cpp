// Cost of the fishing scene's per-frame combat step: the cannon's update (bullet rebounds and the hit
// sweep of every bullet against every fish) followed by the coin counter, with the fish and bullets of
// a busy screen and of a crowded one. Bullets rebound and retire at the borders and are topped up, so
// the stage is first played until the bullets' ages are mixed: from then on every frame costs the
// same on average, however long the benchmark runs.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "combat/Bullet.h"
#include "combat/CannonControler.h"
#include "core/CUser.h"
#include "core/Common.h"
#include "core/ConfigInfo.h"
#include "core/ScrambledImageKinds.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "fish/FishGroup.h"
#include "fish/FishPath.h"  // the controller's header needs the path records first
#include "scene/GameScene2.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kPi = 3.14159265f;
// A bullet lives at most five legs of about 1.4 s across the screen; a few lifetimes of play leave
// bullets of every age, rebounding and retiring at a steady rate.
constexpr int kSteadyStateFrames = 1200;

// A launched fishing scene whose own timers are stopped, so that only the measured step runs.
class Stage {
 public:
  Stage()
      : data_(std::filesystem::temp_directory_path() /
              ("pelavo_cannon_bench_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(data_);
    ::setenv("PELAVO_DATA_DIR", data_.c_str(), 1);
    registerScrambledImageKinds(context_.imageKinds());
    context_.director().setFrameSize(1136, 640);
    for (const char* sheet : {"image/common_ui", "image/gold"}) {
      context_.spriteFrames().addSpriteFramesWithFile(std::string(sheet) + ".plist",
                                                      Common::getPathWithFileName(sheet, true));
    }
    Common::getInstance()->initCommon();
    srand48(5);
    context_.director().runWithScene(GameScene2::scene(1, 1));
    context_.director().tick(kFrame);
    scene_ = GameScene2::getInstance();
    scene_->unscheduleAllSelectors();
    CUser::getInstance()->setUserCoins(1000000);
  }
  ~Stage() {
    context_.director().replaceScene(kelp::Scene::create());
    context_.director().tick(kFrame);
    GameScene2::releaseInstance();
    context_.director().tick(kFrame);
    Common::releaseCommon();
    CUser::releaseUser();
    ConfigInfo::releaseObj();
    FishPath::releaseObj();
    FishGroup::releaseObj();
    ::unsetenv("PELAVO_DATA_DIR");
    std::filesystem::remove_all(data_);
  }

  // Still fish over the upper part of the screen.
  void placeFish(int count) {
    FishControler* fishes = scene_->getFishControler();
    fishes->getFishes()->removeAllObjects();
    const kelp::Size screen = context_.director().getWinSize();
    for (int i = 0; i < count; ++i) {
      Fish* fish = Fish::createWithType(i % 17, 0, 0);
      fish->getSprite()->setPosition(
          60 + static_cast<float>(lrand48() % static_cast<long>(screen.width - 120)),
          400 + static_cast<float>(lrand48() % 200));
      fishes->getFishBatchNode()->addChild(fish->getSprite());
      fishes->getFishes()->addObject(fish);
    }
  }

  // Tops the bullets up to `count`, flying across the lower part of the screen where they hit nothing,
  // so that every frame sweeps the same number of bullet and fish pairs.
  void fillBullets(int count) {
    CannonControler* cannon = scene_->getCannonControler();
    const std::string frame = cannon->getCannonTable()[cannon->getCannonNumber() - 1].bulletFrame;
    while (static_cast<int>(cannon->getBullets()->count()) < count) {
      const bool right = lrand48() % 2 == 0;
      const kelp::Point start(100 + static_cast<float>(lrand48() % 900),
                              120 + static_cast<float>(lrand48() % 180));
      Bullet* bullet = Bullet::createWithPosition(start, start, frame, right ? 0 : kPi, right ? 0 : 180);
      scene_->getBatchNodeBullet()->addChild(bullet->getSprite());
      cannon->getBullets()->addObject(bullet);
    }
  }

  // Moves everything on by one frame (actions), outside the measured step.
  void advance() { context_.director().tick(kFrame); }
  GameScene2* scene() const { return scene_; }

 private:
  std::filesystem::path data_;
  kelp::Context context_;
  GameScene2* scene_ = nullptr;
};

// One frame's combat step. Kept out of line so that instruction counts can single it out
// (valgrind --tool=callgrind --toggle-collect='*combatStep*').
[[gnu::noinline]] void combatStep(CannonControler* cannon, GameScene2* scene) {
  cannon->update(kFrame);
  scene->changeGoldDigitLabel();
}

void BM_CombatStepAndCoinCounter(benchmark::State& state) {
  const int fish = static_cast<int>(state.range(0));
  const int bullets = static_cast<int>(state.range(1));
  Stage stage;
  stage.placeFish(fish);
  stage.fillBullets(bullets);
  CannonControler* cannon = stage.scene()->getCannonControler();
  auto between = [&] {
    stage.advance();
    stage.fillBullets(bullets);
  };
  for (int i = 0; i < kSteadyStateFrames; ++i) {
    cannon->update(kFrame);
    stage.scene()->changeGoldDigitLabel();
    between();
  }
  for (auto _ : state) {
    combatStep(cannon, stage.scene());
    state.PauseTiming();
    between();
    state.ResumeTiming();
  }
  state.counters["fish"] = fish;
  state.counters["bullets"] = bullets;
}
BENCHMARK(BM_CombatStepAndCoinCounter)
    ->Args({30, 50})
    ->Args({100, 300})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
