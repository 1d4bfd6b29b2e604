#pragma once
// What one pelavo-sim invocation asks for: the player's set-up, the bot, the length of play, the seeds,
// and where the figures go.

#include <optional>
#include <string>
#include <vector>

/// How the bot picks the fish it shoots at among those in reach.
enum class BotAim { First, Nearest, Random, Dearest };

struct SimOptions {
  int stage = 1;
  /// 0: the top cannon of the starting grade, as an upgrade selects it.
  int cannon = 0;
  /// 0: the largest multiplier of the starting grade, as an upgrade sets it.
  int multiplier = 0;
  /// 0: with a chosen cannon, the first grade whose top cannon it is; else grade 1.
  int grade = 0;
  /// Coins at the start; a new profile has 500.
  int coins = 500;
  /// Clears the progress toward the next grade while playing, so the cannon and multiplier stay.
  bool holdGrade = false;
  /// One run per cannon in `cannons`, each at its own top grade with the grade held and coins to spare.
  bool sweep = false;
  std::vector<int> cannons;

  double seconds = 300;
  /// Stop after this many shots (0: play for `seconds`).
  long shots = 0;
  int seeds = 10;
  long firstSeed = 1;
  /// 0: a held touch; otherwise one tap every `tapEvery` seconds.
  double tapEvery = 0;
  BotAim aim = BotAim::Nearest;
  bool collectFreeCoins = true;
  /// The bot shoots tool fish first and spends its skill cards at once. Without it, it only taps
  /// through a card guide, which it must, and so spends a card only there.
  bool useSpecials = false;
  /// The bot presses each top skill (fast fire, auto fire, freeze) as soon as it is ready. Auto fire
  /// fires at the held rate whatever the bot's own rate.
  bool useSkills = false;
  /// The player's one sure catch of a first shark is already used (sweeps: it would pay in every run).
  bool sharkCaught = false;

  /// A folder holding config/*.csv that hides the built tables.
  std::string tables;
  std::string plotFile;
  std::string csvFile;
  int jobs = 1;
  bool progress = true;
};

/// Reads the command line; nullopt with `error` set when it is not understood.
std::optional<SimOptions> parseSimOptions(int argc, char** argv, std::string& error);
/// The command line's help text.
const char* simUsage();
/// A name for an aim, as the command line spells it.
const char* aimName(BotAim aim);
