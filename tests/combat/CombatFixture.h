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

// The fish these tests catch, priced from 2 (sprat) to 300 (shark) so that a budget of a few coins
// already splits them; the shipped prices are the economy's to change.
inline const char* kFishTable =
    "name,id,artLength,artWidth,weight,maxAlive,bezierPaths,directPaths,speed,canBeGolden,price,canCarryTool,"
    "deadCoins,#\n"
    "sprat,0,40,18,100,0,9_1_3_5_10_12_14_16_17_18_21_23_25,2_4_6_7_8_11_12_13,1.4,1,2,0,1,#\n"
    "goby,1,48,20,90,0,10_2_4_6_11_13_15_19_20_22_24_26,3_5_6_7_9_10_12,1.3,1,2,0,1,#\n"
    "clownfish,2,56,32,80,0,1_2_3_4_9_10_14_15_17_20_21_23_24,2_3_4_5_6_11_13,1.3,1,3,0,1,#\n"
    "tang,3,64,40,70,0,2_5_6_8_11_12_13_16_18_19_22_25_26,3_4_5_7_8_9_10,1.2,1,4,1,2,#\n"
    "butterflyfish,4,70,46,60,0,3_1_6_7_9_11_14_17_19_21_23_24,2_3_4_5_8_9_12,1.2,1,5,1,2,#\n"
    "needlefish,5,90,16,45,6,7_8_1_2_3_4_27_28_29_30,2_3_4_5_6_9_10,1.3,1,6,1,2,#\n"
    "pufferfish,6,80,60,40,6,22_23_24_25_26_1_2_9_10_11_12,3_4_5_8_9,1.0,1,8,1,3,#\n"
    "sea_turtle,7,100,80,30,4,1_2_3_4_5_6_7_8_27_30,3_4_5_6_9_10,0.9,0,10,1,3,#\n"
    "stingray,8,110,100,28,4,8_7_6_5_4_3_2_1_28_29,4_3_5_8_9,0.9,0,12,1,4,#\n"
    "lionfish,9,120,80,25,4,23_1_2_9_10_11_12_24_26_27,3_4_5_9,1.0,1,15,1,4,#\n"
    "angelfish,10,130,96,22,3,2_1_3_4_7_8_13_14_25_28,4_3_5_8_9,1.0,0,18,1,5,#\n"
    "barracuda,11,150,36,18,3,7_8_27_28_29_30_1_2,3_4_5_6_7_8_9,1.2,0,20,1,5,#\n"
    "grouper,12,160,90,15,3,1_2_7_8_9_10_27_28_29_30,4_3_5_9_10,0.9,0,25,1,6,#\n"
    "octopus,13,170,110,12,2,23_24_25_26_1_2_27_28,4_3_5_9,0.9,0,30,0,6,#\n"
    "sunfish,14,180,150,9,2,27_28_29_30_1_2_7_8,4_3_5,0.8,0,40,0,9,#\n"
    "swordfish,15,210,60,7,2,28_29_27_30_7_8_1_2,4_3_5_9_10,1.1,0,50,0,9,#\n"
    "manta,16,220,200,5,1,27_28_29_30_1_2_9_10,4_3_5,0.8,0,70,0,12,#\n"
    "whale_shark,17,250,110,3,1,27_30_28_29_1_2,4_3_5,0.7,0,100,0,12,#\n"
    "great_shark,18,400,150,2,1,27_29_28_30,4_3_5,0.7,0,300,0,15,#";

// The scratch store and table folder, with the cannon table these tests fire and their fish.
struct ScratchFolders : test_support::ScratchFolders {
  ScratchFolders() : test_support::ScratchFolders("pelavo_combat") {
    writeAsset("config/cannon.csv", kCannonTable);
    writeAsset("config/fishList.csv", kFishTable);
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
