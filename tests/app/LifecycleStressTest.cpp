// A running fishing scene in the phone's shell, on the real GL driver offscreen, sent to the background
// and back a thousand times and through a hundred lost GL contexts, with shots in flight throughout.
//
// Every test plays the same seeded game twice: once plain, once with the lifecycle events between its
// blocks of frames. Neither kind of event advances the game, so at every checkpoint the two runs must
// agree exactly: the same game state, the same number of live engine objects, GPU objects and cached
// textures, and where a context was lost the same picture. A leak or a timer scheduled twice shows at
// the first checkpoint after it, a texture that did not come back in the next picture, with no
// tolerance to hide either.
//
// The suite runs bounded forms; PELAVO_LIFECYCLE_FULL=1 runs all 1,000 trips and 100 losses.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "app/DirectStageEntry.h"
#include "app/GameStateHash.h"
#include "app/PhoneApp.h"
#include "combat/Bullet.h"
#include "combat/CannonControler.h"
#include "core/CUser.h"
#include "core/ConfigInfo.h"
#include "core/StoreKeys.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/render/ReloadRegistry.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "fish/FishGroup.h"
#include "fish/FishPath.h"
#include "scene/GameScene2.h"
#include "tests/app/PhonePicture.h"
#include "tests/support/ScratchFolders.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWidth = 1136, kHeight = 640;
// Fish are out and swimming, and the first shots have landed, before the first checkpoint.
constexpr int kWarmUpFrames = 3 * 60;
constexpr int kFramesBetweenCheckpoints = 4;
// A tap at a fish every third of a second: most checkpoints find a bullet, a net or coins on their way.
constexpr int kFramesPerShot = 20;
constexpr int kTopGrade = 30;

/// The bounded count in the suite, the full one with PELAVO_LIFECYCLE_FULL set.
int rounds(int bounded, int full) {
  const char* flag = getenv("PELAVO_LIFECYCLE_FULL");
  return flag && *flag && *flag != '0' ? full : bounded;
}

/// What a checkpoint sees of the process.
struct Census {
  long long objects = 0;  // live counted objects beyond those alive before the game was made
  std::size_t gpuObjects = 0;
  std::size_t textures = 0;
  std::uint64_t game = 0;
  bool operator==(const Census&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Census& c) {
  return out << "{objects " << c.objects << ", GPU objects " << c.gpuObjects << ", textures " << c.textures
             << ", game " << c.game << "}";
}

class LifecycleStressTest : public testing::Test {
 protected:
  LifecycleStressTest() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
  void TearDown() override { quit(); }

  /// Launches stage 1 on a new profile, warms up, then plays `checkpoints` blocks of frames, calling
  /// `event` after the census of each; the censuses, and one more after the last block. The game is
  /// left running for the test to look at. The first failure ends the blocks: one event that went
  /// wrong is reported, not every one after it.
  std::vector<Census> play(int checkpoints, const std::function<void(int)>& event) {
    launch();
    playFrames(kWarmUpFrames);
    std::vector<Census> seen;
    for (int i = 0; i < checkpoints && !HasFailure(); ++i) {
      playFrames(kFramesBetweenCheckpoints);
      seen.push_back(census());
      if (event) event(i);
    }
    playFrames(kFramesBetweenCheckpoints);
    seen.push_back(census());
    return seen;
  }

  /// Ends the game as the phone's library ends and checks that it took every object it made with it.
  void quit() {
    if (!app) return;
    app.reset();
    ConfigInfo::releaseObj();
    FishPath::releaseObj();
    FishGroup::releaseObj();
    EXPECT_EQ(kelp::Object::liveCount(), objectsBefore) << "objects outlived the game";
    std::filesystem::remove_all(folders.data());
    std::filesystem::create_directories(folders.data());
  }

  kelp::Context& context() { return app->context(); }
  GameScene2* game() { return GameScene2::getInstance(); }
  CannonControler* cannon() { return game()->getCannonControler(); }

  Census census() {
    return {static_cast<long long>(kelp::Object::liveCount()) - static_cast<long long>(objectsBefore),
            context().gpuObjects().size(), context().textures().count(), GameStateHash::now()};
  }
  int storedCoins() { return kelp::Store(folders.data()).getInt(storekey::kUserCoin, -1); }
  bool bulletsInFlight() { return cannon()->getBullets()->count() > 0; }

  /// One more shot at a fish: that it cost coins at once and that a net opened within three seconds.
  void expectAShotToCostCoinsAndOpenANet() {
    // The cannon's recoil from the last scripted shot ends first.
    for (int i = 0; i < 30; ++i) app->frame(kFrame);
    const int coins = CUser::getInstance()->getUserCoins();
    const int nets = cannon()->getNetsOpened();
    tapAFish();
    app->frame(kFrame);
    EXPECT_LT(CUser::getInstance()->getUserCoins(), coins);
    for (int i = 0; i < 3 * 60 && cannon()->getNetsOpened() == nets; ++i) app->frame(kFrame);
    EXPECT_GT(cannon()->getNetsOpened(), nets);
  }

  std::vector<unsigned char> picture() { return app_test::redrawnPicture(*app); }

  test_support::ScratchFolders folders;
  std::unique_ptr<PhoneApp> app;
  kelp::RecordingAudioBackend* audio = nullptr;
  std::size_t objectsBefore = 0;

 private:
  void launch() {
    writeProfile();
    objectsBefore = kelp::Object::liveCount();
    app = std::make_unique<PhoneApp>(
        kelp::PhoneShell::Surface::OwnWindow, [] { return enterStageDirectly(1); },
        [] {
          return timeval{1767000000, 0};
        });
    auto backend = std::make_unique<kelp::RecordingAudioBackend>();
    audio = backend.get();
    context().setAudioBackend(std::move(backend));
    app->rendererInitialised(kWidth, kHeight);
    ASSERT_NE(game(), nullptr);
    gameFrames_ = 0;
  }

  /// A player at the top grade with coins to spare who has seen every guide: no upgrade tip or guide
  /// ever stops the shots, and no shot is ever refused.
  void writeProfile() {
    kelp::Store profile(folders.data());
    profile.setInt(storekey::kUserGrade, kTopGrade);
    profile.setInt(storekey::kUserCoin, 1000000);
    for (const char* guide : {storekey::kGuideCard1, storekey::kGuideCard2, storekey::kGuideCard3,
                              storekey::kGuideTopFunctionCard1, storekey::kGuideTopFunctionCard2,
                              storekey::kGuideTopFunctionCard3})
      profile.setBool(guide, true);
    profile.flush();
  }

  void playFrames(int count) {
    for (int i = 0; i < count; ++i) {
      if (gameFrames_++ % kFramesPerShot == 0) tapAFish();
      app->frame(kFrame);
    }
  }

  /// Touch down and up before the next frame: the cannon fires once, and no touch is left down for
  /// the trip to the background to cancel (which would make the two runs part).
  void tapAFish() {
    kelp::Vec2 target(kWidth / 2.0f, kHeight * 0.6f);
    for (const kelp::Ref<Fish>& fish : *game()->getFishControler()->getFishes()) {
      if (!fish->getSprite() || fish->getCaught()) continue;
      kelp::Vec2 at = CannonControler::worldPositionOf(fish->getSprite());
      if (at.x > 60 && at.x < kWidth - 60 && at.y > 160 && at.y < kHeight - 60) {
        target = at;
        break;
      }
    }
    context().touches().touchBegan(1, target);
    context().touches().touchEnded(1, target);
  }

  int gameFrames_ = 0;
};

size_t hashOf(const std::vector<unsigned char>& pixels) {
  return std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size()));
}

/// The runs agree at every checkpoint the run with the events reached; else the first where they part.
void expectTheSameRun(const std::vector<Census>& with, const std::vector<Census>& without) {
  ASSERT_LE(with.size(), without.size());
  auto parted = std::mismatch(with.begin(), with.end(), without.begin());
  if (parted.first != with.end())
    ADD_FAILURE() << "at checkpoint " << (parted.first - with.begin()) << " the run with the events saw "
                  << *parted.first << ", the plain run " << *parted.second;
}

TEST_F(LifecycleStressTest, TripsToTheBackgroundPauseTheMusicSaveTheCoinsAndLeaveTheGameAsItWas) {
  const int trips = rounds(200, 1000);
  const std::vector<Census> plain = play(trips, nullptr);
  quit();

  int tripsWithBullets = 0;
  auto trip = [&](int) {
    const Census before = census();
    const size_t requests = audio->requests().size();
    const uint64_t frames = context().director().getTotalFrames();
    const int coins = CUser::getInstance()->getUserCoins();
    ASSERT_TRUE(context().audio().isMusicPlaying());
    if (bulletsInFlight()) ++tripsWithBullets;

    app->pause();
    EXPECT_EQ(storedCoins(), coins);
    EXPECT_FALSE(context().audio().isMusicPlaying());
    // The system may report the move twice: the second report neither saves (the coins changed
    // meanwhile stay unsaved) nor pauses again.
    CUser::getInstance()->setUserCoins(coins + 1);
    app->pause();
    EXPECT_EQ(storedCoins(), coins);
    CUser::getInstance()->setUserCoins(coins);
    app->frame(kFrame);
    app->frame(kFrame);
    EXPECT_EQ(context().director().getTotalFrames(), frames);
    app->resume();
    app->resume();

    EXPECT_TRUE(context().audio().isMusicPlaying());
    std::vector<kelp::AudioRequestKind> asked;
    for (size_t i = requests; i < audio->requests().size(); ++i) asked.push_back(audio->requests()[i].kind);
    EXPECT_EQ(asked, (std::vector{kelp::AudioRequestKind::PauseMusic, kelp::AudioRequestKind::ResumeMusic}));
    EXPECT_EQ(census(), before);
  };
  const std::vector<Census> cycled = play(trips, trip);
  expectTheSameRun(cycled, plain);
  EXPECT_GT(tripsWithBullets, trips / 4);
  expectAShotToCostCoinsAndOpenANet();
}

TEST_F(LifecycleStressTest, LostContextsBringBackEveryTextureAndThePictureAndTheGameGoesOn) {
  const int losses = rounds(20, 100);
  // The plain game's pictures where the losses will be: each loss must find the picture the plain
  // game drew, so the textures every earlier loss brought back draw what they drew before.
  std::vector<size_t> plainPictures;
  const std::vector<Census> plain = play(losses, [&](int) { plainPictures.push_back(hashOf(picture())); });
  quit();

  int lossesWithBullets = 0;
  auto loss = [&](int i) {
    const Census before = census();
    const std::vector<unsigned char> picturedBefore = picture();
    EXPECT_EQ(hashOf(picturedBefore), plainPictures[static_cast<size_t>(i)]);
    if (bulletsInFlight()) ++lossesWithBullets;
    // A phone loses the context on a trip to the background and hands over the new one before or
    // after it reports the return; a system that kept the context over the trip may still lose it in
    // the middle of the game.
    const int way = i % 3;
    if (way > 0) app->pause();
    if (way == 2) app->resume();
    app->rendererInitialised(kWidth, kHeight);
    if (way == 1) app->resume();
    EXPECT_TRUE(context().audio().isMusicPlaying());
    EXPECT_EQ(census(), before);
    // Same fish, bullets, nets and HUD, drawn with textures and shaders made anew: the same picture to
    // the last pixel.
    EXPECT_TRUE(picture() == picturedBefore);
  };
  const std::vector<Census> lost = play(losses, loss);
  expectTheSameRun(lost, plain);
  EXPECT_GT(lossesWithBullets, losses / 4);
  expectAShotToCostCoinsAndOpenANet();
}

}  // namespace
