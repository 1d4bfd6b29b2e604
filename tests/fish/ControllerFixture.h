#pragma once
// A running engine over the build's real assets, a scratch store and a scene layer that a fish
// controller can be built on. Scratch files shadow the real assets where a test needs its own paths.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>
#include "tests/support/GameContext.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/CUser.h"
#include "core/Common.h"
#include "core/ConfigInfo.h"
#include "core/ScrambledImageKinds.h"
#include "engine/actions/CompositeActions.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "engine/assets/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "fish/FishControler.h"
#include "fish/FishGroup.h"
#include "fish/FishPath.h"

namespace fishtest {

namespace fs = std::filesystem;

/// A fish-list row with the given spawn weight on the given paths; everything else plain.
inline SceneFishData fishRow(int id, int weight, std::vector<int> bezierPaths,
                             std::vector<int> directPaths = {}) {
  SceneFishData row;
  row.id = id;
  row.weight = weight;
  row.bezierPaths = std::move(bezierPaths);
  row.directPaths = std::move(directPaths);
  row.speed = 1;
  row.price = 2;
  row.deadCoins = 1;
  return row;
}

/// The speed factor of a fish's path action, or -1 when it has none.
inline float pathSpeed(const Fish* fish) {
  auto* path = dynamic_cast<kelp::Speed*>(fish->getSprite()->getActionByTag(Fish::kPathActionTag));
  return path ? path->getSpeed() : -1;
}

class ControllerTest : public testing::Test {
 protected:
  ControllerTest() {
    audio = test_support::prepareGameContext(context, folders);
    kelp::Scene* scene = kelp::Scene::create();
    layer = kelp::Layer::create();
    scene->addChild(layer);
    context.director().runWithScene(scene);
    context.director().tick(0);
  }

  ~ControllerTest() override {
    // The scene's actions hold the controller through their call-backs: stop them first.
    context.director().shutdown();
    controller.reset();
    FishPath::releaseObj();
    FishGroup::releaseObj();
    Common::releaseCommon();
    CUser::releaseUser();
    ConfigInfo::releaseObj();
  }

  /// A scratch asset that hides the build's file of the same name.
  void writeAsset(const std::string& name, const std::string& text) const { folders.writeAsset(name, text); }

  /// The build's fish list, as the scene reads it.
  void useRealFishList() {
    const CSVTable table = ConfigInfo::getInstance()->getSceneFishConfig(0);
    rows.clear();
    for (size_t i = 0; i < table.size(); ++i) rows.push_back(SceneFishData::fromRow(table, i));
  }

  FishControler* make(int stage) {
    std::vector<SceneFishData*> list;
    for (SceneFishData& row : rows) list.push_back(&row);
    controller = FishControler::create(layer, stage, list);
    return controller.get();
  }

  /// Advances the engine and the controller's 0.1-second rhythm together, as the scene drives them.
  void run(float seconds, float step = 0.1f) {
    for (float t = 0; t < seconds - step / 2; t += step) {
      context.director().tick(step);
      controller->updateFish(step);
    }
  }

  /// Advances actions only.
  void runActions(float seconds, float step = 1.0f / 60) {
    for (float t = 0; t < seconds - step / 2; t += step) context.director().tick(step);
  }

  size_t fishCount() const { return controller->getFishes()->count(); }

  int effectsPlayed(int id) const { return test_support::timesEffectPlayed(*audio, id); }

  // Made first: the store folder is chosen before the context can open the store.
  test_support::ScratchFolders folders{"pelavo_fishctl"};
  kelp::Context context;
  kelp::RecordingAudioBackend* audio = nullptr;
  kelp::Layer* layer = nullptr;
  std::vector<SceneFishData> rows;
  kelp::Ref<FishControler> controller;
};

}  // namespace fishtest
