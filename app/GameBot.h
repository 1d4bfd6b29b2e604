#pragma once
// A seeded player for long runs: it plays the whole program through the inputs a person has, and
// has its games refereed after every frame.

#include <cstdint>
#include <functional>
#include <random>

#include "app/BotReferee.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "fish/Fish.h"

namespace kelp {
class Node;
class Store;
}  // namespace kelp
class GameScene2;
class StartScene;

/// Plays from the stage select: takes the day's reward, steps between stages and starts one; in a
/// stage taps fish, holds fire on them, changes cannon and multiplier, spends cards, presses the
/// ready skills, opens and closes the menu, goes home through the menu or the back key, and now and
/// then sends the program to the background and back. Its touches go to the touch dispatcher, its
/// back key to the dispatcher's key listeners, its trips to the background through `Lifecycle`, as
/// the shell's would. It draws from its own generator, never from lrand48, so the game's random
/// stream is the game's alone and a seed plus the bot's seed replays the same game.
class GameBot {
 public:
  /// What the program does when the window goes to the background and comes back.
  struct Lifecycle {
    std::function<void()> background;
    std::function<void()> foreground;
  };

  /// The profile the bot plays from: a grade with every skill, every stage open, a few cards of
  /// each kind and coins for hours of shots. Written and flushed into `store`.
  static void prepareProfile(kelp::Store& store);

  /// What the bot did so far.
  struct Tally {
    int fishTaps = 0;  // short shots at a fish, or at open water when none is in reach
    int holds = 0;     // held fire, following a fish
    int cannonChanges = 0;
    int multiplierChanges = 0;
    int cards = 0;   // cards tapped while the player had one
    int skills = 0;  // ready skills pressed
    int menus = 0;   // the menu opened to be closed again
    int homes = 0;
    int backgrounds = 0;
  };

  GameBot(std::uint32_t seed, Lifecycle lifecycle);

  /// Before each step of the frame loop: the bot's hands for that frame.
  void beforeStep();
  /// After each step: the referee's checks; counts the step.
  void afterStep();
  /// Lets go of a held touch and of every fish it holds, and brings the program back from the
  /// background: the end of a run, while the game still lives.
  void finish();

  const BotReferee& referee() const { return referee_; }
  std::uint64_t steps() const { return steps_; }
  /// Stages entered so far.
  int stagesEntered() const { return stagesEntered_; }
  const Tally& tally() const { return tally_; }

 private:
  // A touch on a fish, held for some frames; a long one follows the fish (held fire).
  struct Hold {
    bool down = false;
    std::uint64_t until = 0;
    bool follow = false;
    kelp::Vec2 at;
    kelp::Ref<Fish> fish;
  };

  int roll(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
  int between(int low, int high) { return low + roll(high - low + 1); }
  void wait(int low, int high) { nextAt_ = steps_ + between(low, high); }

  void playStageSelect(StartScene& start);
  void playGame(GameScene2& game);
  void act(GameScene2& game);
  void useMenu(GameScene2& game);
  void holdOn(GameScene2& game);
  void shootAtFish(GameScene2& game, bool follow);
  bool useCard(GameScene2& game);
  bool useSkill(GameScene2& game);
  void leaveStage(GameScene2& game);
  void goBackground();
  void comeBack();

  void tap(kelp::Vec2 point);
  void tapOn(const kelp::Node* node);
  void release();
  /// A fish well inside the water, picked at random, or null.
  Fish* pickFish(GameScene2& game);

  std::mt19937 random_;
  Lifecycle lifecycle_;
  BotReferee referee_;
  std::uint64_t steps_ = 0;
  std::uint64_t nextAt_ = 0;
  Hold hold_;
  bool inBackground_ = false;
  // The stage visit: when it began, when to go home, whether the menu is open and until when.
  bool inStage_ = false;
  std::uint64_t leaveAt_ = 0;
  bool menuOpen_ = false;
  bool leaving_ = false;
  int stagesEntered_ = 0;
  Tally tally_;
};
