// The player's quit in a real (offscreen) window: what was earned since the last save reaches the
// disk, and the program ends with the loop's status, however quickly it ends.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "app/DelegateRun.h"
#include "core/CUser.h"
#include "core/StoreKeys.h"
#include "engine/platform/Context.h"
#include "engine/platform/Store.h"
#include "tests/support/ScratchFolders.h"

namespace {

constexpr int kCoinsAtTheEnd = 123456;

// Plays 20 frames of stage 1, sets the coins in memory only at frame 10, and quits as the program
// does. Returns only where the build tears down at its end.
int playAndQuit(const std::string& screenshot) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  kelp::Context context;
  kelp::DesktopShell::Options options;
  options.frames = 20;
  options.window.vsync = false;
  options.screenshot = screenshot;
  int steps = 0;
  return runWithDelegate(options, 1, timeval{1767000000, 0}, [&](AppDelegate&) {
    kelp::DesktopShell::Callbacks callbacks;
    callbacks.afterStep = [&] {
      if (++steps == 10) CUser::getInstance()->setUserCoins(kCoinsAtTheEnd);
    };
    callbacks.onQuit = endGameAtOnce;
    return callbacks;
  });
}

TEST(EndGameAtOnce, TheSceneSavesAndTheProgramEndsWithTheLoopsStatus) {
  struct Case {
    const char* screenshot;
    int status;
  };
  // A screenshot that cannot be written fails the run.
  for (const Case& c : {Case{"", 0}, Case{"/nonexistent-folder/shot.png", 1}}) {
    SCOPED_TRACE(c.screenshot);
    test_support::ScratchFolders folders;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(playAndQuit(c.screenshot));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    EXPECT_EQ(kelp::Store(folders.data()).getInt(storekey::kUserCoin), kCoinsAtTheEnd);
  }
}

}  // namespace
