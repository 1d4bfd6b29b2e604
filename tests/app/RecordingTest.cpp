#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GameRecorder.h"
#include "app/GameReplayer.h"
#include "app/GameStateHash.h"
#include "app/Recording.h"
#include "core/Common.h"
#include "engine/nodes/Scale9Sprite.h"
#include "frontend/SignLayer.h"
#include "tests/app/GameSession.h"
#include "tests/scene/SoakPlayer.h"

namespace {

using Kind = Recording::Event::Kind;

Recording sample() {
  Recording r;
  r.seed = -12345;
  r.clockSeconds = 1700000000;
  r.clockMicros = 250000;
  r.width = 1136;
  r.height = 640;
  r.stage = 2;
  r.store = std::string("k\0\xff\n", 4);
  r.frames = 120;
  r.events = {{3, Kind::Began, 0, {568.25f, 400.1f}}, {4, Kind::Moved, 0, {570.5f, 401}},
              {9, Kind::Ended, 0, {570.5f, 401}},     {60, Kind::Background, 0, {}},
              {61, Kind::Foreground, 0, {}},          {100, Kind::BackKey, 0, {}}};
  return r;
}

TEST(Recording, ReadsBackExactlyAndRefusesEveryDamage) {
  const std::string text = sample().serialize();
  std::string error;
  std::optional<Recording> back = Recording::parse(text, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, sample());

  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string damaged = text;
    damaged.replace(damaged.find(from), from.size(), to);
    return damaged;
  };
  const std::vector<std::pair<std::string, std::string>> damaged = {
      {text.substr(0, text.size() / 2), "cut short"},
      {replaced("568.25", "568.26"), "checksum"},
      {replaced("pelavo-recording 1", "pelavo-recording 2"), "version 2"},
      {replaced("end 6", "end 5"), "count"},
      {"", "not a pelavo recording"},
      {"GIF89a", "not a pelavo recording"},
  };
  for (const auto& [bytes, why] : damaged) {
    EXPECT_FALSE(Recording::parse(bytes, error)) << why;
    EXPECT_NE(error.find(why), std::string::npos) << why << ": " << error;
  }
}

// One run of the program from launch: the bot plays (and is recorded) or a recording is played back;
// the state's hash every 60 frames either way.
class BotRun {
 public:
  static constexpr std::time_t kNow = 1700000000;
  static constexpr int kFrames = 2400;

  std::vector<std::uint64_t> hashes;
  Recording recording;

  void record(const test_support::ScratchFolders& folders) {
    app_test::Session session(folders);
    Recording start;
    start.clockSeconds = kNow;
    start.width = 1136;
    start.height = 640;
    GameRecorder recorder(start);
    recorder.attach();
    scenetest::SoakPlayer player;
    launch(session);
    for (int frame = 0; frame < kFrames; ++frame) {
      if (frame == 90) takeTodaysReward(session);
      if (frame == 480) session.tapOn(session.stageSelect()->getChildByTag(StartSceneTag::kWheel));
      if (frame == 1200 || frame == 1260) lifecycle(session, recorder, frame == 1200);
      if (GameScene2* game = session.game(); game && frame > 700 && frame < 1200)
        player.play(session.context.touches(), game->getFishControler(), game->getWindowSize(), frame);
      step(session);
      recorder.stepped();
    }
    player.finish(session.context.touches());
    recording = recorder.finish();
  }

  void replay(const test_support::ScratchFolders& folders, const Recording& played) {
    app_test::Session session(folders);
    GameReplayer replayer(
        played, [&] { session.delegate->applicationDidEnterBackground(); },
        [&] { session.delegate->applicationWillEnterForeground(); });
    launch(session);
    for (std::uint64_t frame = 0; frame < played.frames; ++frame) {
      replayer.beforeStep();
      session.context.director().tick(1.0f / 60);
      if (std::optional<std::uint64_t> hash = replayer.afterStep()) hashes.push_back(*hash);
    }
  }

 private:
  static void launch(app_test::Session& session) {
    session.delegate = std::make_unique<AppDelegate>([] { return StartScene::scene(); },
                                                     [] {
                                                       return timeval{kNow, 0};
                                                     });
    session.delegate->applicationDidFinishLaunching();
  }
  static void takeTodaysReward(app_test::Session& session) {
    auto* sign = static_cast<SignLayer*>(session.stageSelect()->getChildByTag(StartSceneTag::kSignLayer));
    ASSERT_NE(sign, nullptr);
    session.tapOn(sign->getBackground()->getChildByTag(SignLayer::kTodayButtonTag));
  }
  static void lifecycle(app_test::Session& session, GameRecorder& recorder, bool background) {
    if (background) {
      session.context.touches().cancelAllTouches();
      recorder.note(Kind::Background);
      session.delegate->applicationDidEnterBackground();
    } else {
      recorder.note(Kind::Foreground);
      session.delegate->applicationWillEnterForeground();
    }
  }
  void step(app_test::Session& session) {
    session.context.director().tick(1.0f / 60);
    if (++steps_ % GameReplayer::kHashFrames == 0) hashes.push_back(GameStateHash::now());
  }
  std::uint64_t steps_ = 0;
};

TEST(Recording, ARecordedBotGameReplaysToTheSameStateTwice) {
  BotRun recorded;
  {
    test_support::ScratchFolders folders("pelavo_record");
    recorded.record(folders);
  }
  ASSERT_GT(recorded.recording.events.size(), 20u) << "the bot played";
  std::string error;
  std::optional<Recording> read = Recording::parse(recorded.recording.serialize(), error);
  ASSERT_TRUE(read) << error;
  for (int again = 0; again < 2; ++again) {
    test_support::ScratchFolders folders("pelavo_replay");
    BotRun replayed;
    replayed.replay(folders, *read);
    EXPECT_EQ(replayed.hashes, recorded.hashes) << "replay " << again;
  }
  // The hashes see the game move.
  EXPECT_NE(recorded.hashes[10], recorded.hashes[20]);
}

}  // namespace
