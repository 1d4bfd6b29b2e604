#pragma once
// A running scene with the bullet and cannon sheets loaded, a scratch store, recorded sound and a
// cannon table of the test's own in front of the build's assets.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>
#include "tests/support/GameContext.h"

#include <algorithm>
#include <cmath>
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
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace combattest {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;
constexpr float kPi = 3.14159265f;

// Records end at "#": a line break after the last one would read as an empty row.
// Cannon 2 fires two bullets as a fan, 3 and 6 are the parallel cannons, 5 costs less than its bullet
// count, 4 shoots the orb whose net grows to 2.5, 11 fires the rebound volley.
inline const char* kCannonTable =
    "cannon,name,cannonFrame,bulletFrame,netFrame,baseCost,labelFrame,bulletsPerShot,#\n"
    "1,one,cannon_01.png,bullet_01.png,net_01.png,4,cannon_label_01.png,1,#\n"
    "2,two,cannon_02.png,bullet_02.png,net_02.png,6,cannon_label_02.png,2,#\n"
    "3,three,cannon_03.png,bullet_03.png,net_03.png,12,cannon_label_03.png,2,#\n"
    "4,four,cannon_04.png,ef_s_s_11.png,net_17.png,18,cannon_label_04.png,3,#\n"
    "5,five,cannon_05.png,bullet_05.png,net_05.png,2,cannon_label_05.png,3,#\n"
    "6,six,cannon_06.png,bullet_06.png,net_06.png,24,cannon_label_06.png,3,#\n"
    "7,seven,cannon_07.png,bullet_07.png,net_07.png,27,cannon_label_07.png,3,#\n"
    "8,eight,cannon_08.png,bullet_08.png,net_08.png,30,cannon_label_08.png,3,#\n"
    "9,nine,cannon_09.png,bullet_09.png,net_09.png,40,cannon_label_09.png,5,#\n"
    "10,ten,cannon_10.png,bullet_10.png,net_10.png,50,cannon_label_10.png,5,#\n"
    "11,eleven,cannon_11.png,ef_s_s_16.png,ef_w_s_02.png,72,cannon_label_11.png,5,#";

// The scratch store and table folder, with the cannon table these tests fire.
struct ScratchFolders : test_support::ScratchFolders {
  ScratchFolders() : test_support::ScratchFolders("pelavo_combat") {
    writeAsset("config/cannon.csv", kCannonTable);
  }
};

class CombatTest : public testing::Test {
 protected:
  CombatTest() {
    audio = test_support::prepareGameContext(context, folders);
    context.director().setFrameSize(1136, 640);
    loadSheet("image/bullet");
    loadSheet("image/cannon");
    scene = kelp::Scene::create();
    layer = kelp::Layer::create();
    scene->addChild(layer);
    context.director().runWithScene(scene);
    tick();
    Common::getInstance()->initCommon();
    srand48(7);
  }
  ~CombatTest() override {
    Common::releaseCommon();
    CUser::releaseUser();
    ConfigInfo::releaseObj();
  }

  void loadSheet(const std::string& name) {
    ASSERT_TRUE(context.spriteFrames().addSpriteFramesWithFile(name + ".plist",
                                                               Common::getPathWithFileName(name, true)));
  }
  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) context.director().tick(kFrame);
  }
  kelp::Size screen() { return context.director().getWinSize(); }
  bool effectPlayed(int id) const { return test_support::timesEffectPlayed(*audio, id) > 0; }

  ScratchFolders folders;
  kelp::Context context;
  kelp::RecordingAudioBackend* audio = nullptr;
  kelp::Scene* scene = nullptr;
  kelp::Layer* layer = nullptr;
};

// Degrees in (-180, 180].
inline float normalisedDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d <= -180) d += 360;
  if (d > 180) d -= 360;
  return d;
}

}  // namespace combattest
