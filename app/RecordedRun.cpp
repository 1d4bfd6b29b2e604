/*
 * Runs the game through runWithDelegate with hooks that either note its input or play it back.
 * Recording captures the clock, seed, window, stage and saved profile before the run, and writes
 * the file only after it. Replaying checks the file, rebuilds that starting state in a scratch
 * folder and then feeds the events in step by step. Both pass a fixed clock to the run, because
 * the seed is derived from it.
 */
#include "app/RecordedRun.h"


#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "app/AppDelegate.h"
#include "app/DelegateRun.h"
#include "app/GameRecorder.h"
#include "app/GameReplayer.h"
#include "app/ScratchDataDir.h"
#include "engine/platform/Context.h"
#include "engine/platform/Store.h"

namespace fs = std::filesystem;

namespace {

// An unreadable file gives nothing, while an empty one gives an empty string. Binary mode keeps
// the bytes as they are on disk.
std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // The flush makes an error in the buffered last part, such as a full disk, show in the result.
  return static_cast<bool>(out << bytes) && static_cast<bool>(out.flush());
}

}  // namespace

int recordGame(const kelp::DesktopShell::Options& options, int stage, const std::string& file) {
  Recording start;
  // One reading serves the file, the seed and the run; a second reading could differ, and
  // replayGame would then refuse the seed.
  timeval clock = WallClock::system();
  start.clockSeconds = clock.tv_sec;
  start.clockMicros = clock.tv_usec;
  start.seed = AppDelegate::seedFromTime(clock);
  start.width = options.window.width;
  start.height = options.window.height;
  start.stage = stage;
  // Read before the run, which may change the profile. With no profile yet this is empty, and the
  // replay then writes none.
  start.store = readFile(kelp::Context::current().store().filePath()).value_or("");
  GameRecorder recorder(std::move(start));
  int status = runWithDelegate(options, stage, clock, [&](AppDelegate& delegate) {
    recorder.attach();
    kelp::DesktopShell::Callbacks callbacks;
    callbacks.afterStep = [&] { recorder.stepped(); };
    callbacks.onBackground = [&] {
      recorder.note(Recording::Event::Kind::Background);
      delegate.applicationDidEnterBackground();
    };
    callbacks.onForeground = [&] {
      recorder.note(Recording::Event::Kind::Foreground);
      delegate.applicationWillEnterForeground();
    };
    return callbacks;
  });
  if (!writeFile(file, recorder.finish().serialize())) {
    std::fprintf(stderr, "pelavo: the recording %s cannot be written\n", file.c_str());
    // A failure of the run itself keeps its own status; only a successful run turns into 1 here.
    return status ? status : 1;
  }
  return status;
}

int replayGame(kelp::DesktopShell::Options options, const std::string& file) {
  std::optional<std::string> text = readFile(file);
  // Stands as the message when the file cannot be read, since parse is then not called.
  std::string error = "it cannot be read";
  std::optional<Recording> recording = text ? Recording::parse(*text, error) : std::nullopt;
  if (recording &&
      recording->seed != AppDelegate::seedFromTime({static_cast<time_t>(recording->clockSeconds),
                                                    static_cast<suseconds_t>(recording->clockMicros)}))
    recording.reset(), error = "its seed does not follow from its clock";
  if (!recording) {
    std::fprintf(stderr, "pelavo: the recording %s is refused: %s\n", file.c_str(), error.c_str());
    return 2;
  }
  // The replay plays on a copy of the profile the game started from, never on the player's own.
  ScratchDataDir scratch;
  if (!scratch.made()) {
    std::perror("pelavo: no scratch folder for the replay's profile");
    return 1;
  }
  if (!recording->store.empty()) writeFile(kelp::Store(scratch.path()).filePath(), recording->store);
  options.window.width = recording->width;
  options.window.height = recording->height;
  options.frames = static_cast<int>(recording->frames);
  // Live input would mix with the recorded events and change the game.
  options.ignoreInput = true;
  // Declared outside the setup callback because the hooks hold it by reference and run after that
  // callback has returned.
  std::optional<GameReplayer> replayer;
  timeval clock{static_cast<time_t>(recording->clockSeconds),
                static_cast<suseconds_t>(recording->clockMicros)};
  int status = runWithDelegate(options, recording->stage, clock, [&](AppDelegate& delegate) {
    replayer.emplace(
        *recording, [&] { delegate.applicationDidEnterBackground(); },
        [&] { delegate.applicationWillEnterForeground(); });
    kelp::DesktopShell::Callbacks callbacks;
    callbacks.beforeStep = [&] { replayer->beforeStep(); };
    callbacks.afterStep = [&] {
      if (std::optional<std::uint64_t> hash = replayer->afterStep())
        std::printf("frame %" PRIu64 " %016" PRIx64 "\n", replayer->steps(), *hash);
    };
    return callbacks;
  });
  return status;
}
