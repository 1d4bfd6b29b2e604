#include "app/BotRun.h"

#include <sys/time.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/DelegateRun.h"
#include "app/GameBot.h"
#include "app/ScratchDataDir.h"
#include "core/CUser.h"
#include "engine/base/Object.h"
#include "engine/platform/Store.h"
#include "engine/scene/Node.h"

namespace {

constexpr int kFramesPerMinute = 3600;
constexpr int kChecksBroken = 3;
constexpr int kDrawEvery = 30;
// 2026-01-01 00:00 UTC: a fixed day, so that the sign-in and the seed come back the same.
constexpr time_t kBotDay = 1767225600;

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1 where there is none.
long statusKb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, key.size() + 1, key + ":") == 0) return std::stol(line.substr(key.size() + 1));
  }
  return -1;
}

void reportMinute(const GameBot& bot) {
  const BotReferee& referee = bot.referee();
  std::printf(
      "minute %llu coins %d spent %lld credited %lld grade %d stages %d objects %zu nodes %zu "
      "rss_kb %ld hwm_kb %ld\n",
      static_cast<unsigned long long>(bot.steps() / kFramesPerMinute), CUser::getInstance()->getUserCoins(),
      referee.coinsSpent(), referee.coinsCredited(), CUser::getInstance()->getUserGrade(),
      bot.stagesEntered(), kelp::Object::liveCount(), kelp::Node::liveCount(), statusKb("VmRSS"),
      statusKb("VmHWM"));
  std::fflush(stdout);
}

}  // namespace

int runBot(kelp::DesktopShell::Options options, int minutes, std::uint32_t seed) {
  ScratchDataDir scratch;
  if (!scratch.made()) {
    std::perror("pelavo: no scratch folder for the bot's profile");
    return 1;
  }
  {
    kelp::Store profile(scratch.path());
    GameBot::prepareProfile(profile);
  }
  options.frames = minutes * kFramesPerMinute;
  // Two pictures a second keep the renderer and its textures in the run at a fraction of the cost.
  options.drawEvery = kDrawEvery;
  // The bot's hands are the only ones: the window's own input and focus changes are dropped.
  options.ignoreInput = true;
  const timeval clock{kBotDay + static_cast<time_t>(seed % 86400),
                      static_cast<suseconds_t>(seed % 1000) * 1000};
  std::optional<GameBot> bot;
  std::size_t faultsShown = 0;
  int status = runWithDelegate(options, 0, clock, [&](AppDelegate& delegate) {
    bot.emplace(seed, GameBot::Lifecycle{[&] { delegate.applicationDidEnterBackground(); },
                                         [&] { delegate.applicationWillEnterForeground(); }});
    kelp::DesktopShell::Callbacks callbacks;
    callbacks.beforeStep = [&] { bot->beforeStep(); };
    callbacks.afterStep = [&] {
      bot->afterStep();
      if (bot->steps() % kFramesPerMinute == 0) reportMinute(*bot);
      // The last step: the bot lets go of the game's objects while the game still lives.
      if (bot->steps() == static_cast<std::uint64_t>(options.frames)) bot->finish();
      // Said as soon as seen: a long run that went wrong early shows where.
      for (const std::vector<std::string>& faults = bot->referee().faults(); faultsShown < faults.size();)
        std::fprintf(stderr, "pelavo: bot: %s\n", faults[faultsShown++].c_str());
    };
    return callbacks;
  });
  if (status != 0) return status;
  if (!bot || !bot->referee().faults().empty()) return kChecksBroken;
  const GameBot::Tally& did = bot->tally();
  // A run stopped early (its window closed, a SIGTERM) says how far it got, not how far it was asked.
  const auto played = static_cast<int>(bot->steps() / kFramesPerMinute);
  std::printf(
      "bot played %d stages in %d of %d minutes: %d fish taps, %d holds, %d cannon and %d multiplier "
      "changes, %d cards, %d skills, %d menus, %d trips home, %d to the background; every check "
      "held\n",
      bot->stagesEntered(), played, minutes, did.fishTaps, did.holds, did.cannonChanges,
      did.multiplierChanges, did.cards, did.skills, did.menus, did.homes, did.backgrounds);
  return 0;
}
