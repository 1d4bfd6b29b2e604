#pragma once
// A launched game with a fishing scene running: scratch store, recorded sound, the build's assets and a
// small grade table of the test's own in front of them, a fixed seed and fixed frames.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>
#include "tests/support/GameContext.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/CUser.h"
#include "core/Common.h"
#include "core/ConfigInfo.h"
#include "core/ScrambledImageKinds.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "fish/FishGroup.h"
#include "fish/FishPath.h"
#include "scene/GameScene2.h"

namespace scenetest {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;

// Grade 2 unlocks a cannon, 3 a card of type 2, 4 only stage 2; 4 is the top grade.
inline const char* kGradeTable =
    "grade,maxCannon,minCannon,upgradeReward,multipliers,upgradeNeedWinCoins,winFactor,unlockCannon,"
    "unlockFunction,unlockCard,unlockStage,#\n"
    "1,1,1,0,1,0,2.04,0,0,0,0,#\n"
    "2,2,1,60,1_2,300,2.04,2,0,0,0,#\n"
    "3,2,1,100,1_2_5,100,2.04,0,0,4,0,#\n"
    "4,2,1,120,1_2_5_10,200,2.04,0,0,0,2,#";

// The scratch store and table folder, with the small grade table these tests play on.
struct ScratchFolders : test_support::ScratchFolders {
  explicit ScratchFolders(const char* gradeTable) : test_support::ScratchFolders("pelavo_scene") {
    writeAsset("config/userGrade.csv", gradeTable);
  }
};

class SceneTest : public testing::Test {
 protected:
  /// On `gradeTable` (the table rows in the authored layout) instead of the small table above.
  explicit SceneTest(const char* gradeTable = kGradeTable) : folders(gradeTable) {
    audio = test_support::prepareGameContext(context, folders);
    context.director().setFrameSize(1140, 640);
    // The two sheets the launch loads.
    for (const char* sheet : {"image/common_ui", "image/gold"}) {
      context.spriteFrames().addSpriteFramesWithFile(std::string(sheet) + ".plist",
                                                     Common::getPathWithFileName(sheet, true));
    }
    Common::getInstance()->initCommon();
    srand48(11);
  }
  ~SceneTest() override {
    leaveScene();
    Common::releaseCommon();
    CUser::releaseUser();
    ConfigInfo::releaseObj();
    FishPath::releaseObj();
    FishGroup::releaseObj();
  }

  /// Runs a fresh fishing scene and lets it build.
  GameScene2* startScene() {
    context.director().runWithScene(GameScene2::scene(1, 1));
    tick();
    return GameScene2::getInstance();
  }
  /// Replaces the fishing scene with an empty one and gives the layer up.
  void leaveScene() {
    if (!GameScene2::getInstance()) return;
    context.director().replaceScene(kelp::Scene::create());
    tick();
    GameScene2::releaseInstance();
    tick();
  }

  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) context.director().tick(kFrame);
  }
  void tickSeconds(float seconds) { tick(static_cast<int>(seconds / kFrame + 0.5f)); }
  kelp::Size screen() { return context.director().getWinSize(); }
  kelp::TouchDispatcher& touches() { return context.touches(); }
  int coins() { return CUser::getInstance()->getUserCoins(); }

  bool effectPlayed(int id) const { return test_support::timesEffectPlayed(*audio, id) > 0; }

  ScratchFolders folders;
  kelp::Context context;
  kelp::RecordingAudioBackend* audio = nullptr;
};

}  // namespace scenetest
