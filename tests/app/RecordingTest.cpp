/*
 * Proves that a recorded game can be stored as text and played back to the same states. The first
 * test sends a small hand-made recording through serialize and parse, then damages the text in
 * several ways and checks the reason given for each refusal. The second lets a seeded bot play
 * from launch while a recorder listens, passes the result through the text form, and replays it
 * twice in new folders. Record and replay each collect state hashes at regular frames, and equal
 * hash lists are the proof. Both depend on the same starting store bytes, the same fixed clock and
 * the same frame step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/GameBot.h"
#include "app/GameRecorder.h"
#include "app/GameReplayer.h"
#include "app/GameStateHash.h"
#include "app/Recording.h"
#include "core/CUser.h"
#include "core/Common.h"
#include "engine/platform/Store.h"
#include "tests/app/GameSession.h"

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
  // The explicit length 4 keeps the zero byte and what follows it; built from the bare literal,
  // the string would end after "k". The store must survive as raw bytes, line break included.
  r.store = std::string("k\0\xff\n", 4);
  r.frames = 120;
  // Six events, which the "end 6" replacement in the damage test relies on. Background, Foreground
  // and BackKey carry no position, so their point stays empty.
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

  // The searched text must occur in the serialized sample: if find fails, replace throws
  // std::out_of_range and the test stops there.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string damaged = text;
    damaged.replace(damaged.find(from), from.size(), to);
    return damaged;
  };
  // Each damaged text is paired with words its error must contain. 568.26 is still a well-formed
  // number, so the checksum has to catch it, while a changed version must be reported as such and
  // not as a bad checksum.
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

// One run of the program from launch on the bot's profile: the bot plays (and is recorded) or a
// recording is played back; the state's hash every 60 frames either way.
class BotRun {
 public:
  static constexpr std::time_t kNow = 1700000000;
  static constexpr int kFrames = 3 * 60 * 60;
  static constexpr std::uint32_t kSeed = 11;

  std::vector<std::uint64_t> hashes;
  Recording recording;
  std::vector<std::string> faults;
  int stagesEntered = 0;
  GameBot::Tally did;
  int cardsLeft = 0;

  // The inner block closes the profile's store before the session begins. The store file is then
  // read before launch, so the recording holds the bytes the game starts from and not what play
  // later writes.
  void record(const test_support::ScratchFolders& folders) {
    {
      kelp::Store profile(folders.data());
      GameBot::prepareProfile(profile);
    }
    app_test::Session session(folders);
    Recording start;
    start.clockSeconds = kNow;
    start.width = 1136;
    start.height = 640;
    start.store = readFile(kelp::Store(folders.data()).filePath());
    GameRecorder recorder(start);
    recorder.attach();
    // Both callbacks note the event first and then move the game, so the recording has the event
    // ahead of whatever the delegate does in response.
    GameBot bot(kSeed, {[&] {
                          recorder.note(Kind::Background);
                          session.delegate->applicationDidEnterBackground();
                        },
                        [&] {
                          recorder.note(Kind::Foreground);
                          session.delegate->applicationWillEnterForeground();
                        }});
    launch(session);
    for (int frame = 0; frame < kFrames; ++frame) {
      bot.beforeStep();
      step(session);
      recorder.stepped();
      bot.afterStep();
    }
    bot.finish();
    recording = recorder.finish();
    faults = bot.referee().faults();
    stagesEntered = bot.stagesEntered();
    did = bot.tally();
    for (int card = 1; card <= 3; ++card) cardsLeft += CUser::getInstance()->getUserRightCardCanUseTime(card);
  }

  void replay(const test_support::ScratchFolders& folders, const Recording& played) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the session and the launch. Binary mode keeps them unchanged.
    std::ofstream(kelp::Store(folders.data()).filePath(), std::ios::binary) << played.store;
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
  static std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Shared by both runs. The clock stands still at kNow and is not taken from the recording, so
  // record must store the same kNow in clockSeconds.
  static void launch(app_test::Session& session) {
    session.delegate = std::make_unique<AppDelegate>([] { return StartScene::scene(); },
                                                     [] {
                                                       return timeval{kNow, 0};
                                                     });
    session.delegate->applicationDidFinishLaunching();
  }
  void step(app_test::Session& session) {
    session.context.director().tick(1.0f / 60);
    // Counting up before the check puts the first hash after a full interval: with 60 frames
    // between hashes, hashes[10] belongs to frame 660 and hashes[20] to frame 1260.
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
  EXPECT_EQ(recorded.faults, std::vector<std::string>{}) << "the bot's checks held";
  ASSERT_GE(recorded.stagesEntered, 2) << "the bot went home and back into a stage";
  auto count = [&](Kind kind) {
    return std::count_if(recorded.recording.events.begin(), recorded.recording.events.end(),
                         [kind](const Recording::Event& e) { return e.kind == kind; });
  };
  // Everything the bot does happens in these three minutes, through the recorded input.
  for (int done : {recorded.did.fishTaps, recorded.did.holds, recorded.did.cannonChanges,
                   recorded.did.multiplierChanges, recorded.did.cards, recorded.did.skills,
                   recorded.did.menus, recorded.did.homes, recorded.did.backgrounds})
    EXPECT_GT(done, 0);
  EXPECT_LT(recorded.cardsLeft, 9) << "a card was spent";
  EXPECT_GT(count(Kind::Moved), 50) << "held fire follows its fish";
  EXPECT_GT(count(Kind::BackKey), 0);
  EXPECT_EQ(count(Kind::Background), recorded.did.backgrounds);
  std::string error;
  std::optional<Recording> read = Recording::parse(recorded.recording.serialize(), error);
  ASSERT_TRUE(read) << error;
  // The replays use the parsed copy, so anything lost in the text form would show here as well.
  // Comparing whole vectors also catches a replay that yields too few or too many hashes.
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
