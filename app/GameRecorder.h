#pragma once
// Notes a game's input as it is played, for a replay file.

#include <cstdint>

#include "app/Recording.h"

/// Keeps every input event the touch dispatcher receives, and the lifecycle changes it is told
/// of, with the step of the frame loop each came before. Steps, not the director's frames: the
/// director counts none while the game is in the background, and the loop runs on.
class GameRecorder {
 public:
  /// `start` holds how the game begins (seed, clock, window, stage, profile); events follow.
  explicit GameRecorder(Recording start);
  /// Stops listening to the touch dispatcher.
  ~GameRecorder();
  GameRecorder(const GameRecorder&) = delete;
  GameRecorder& operator=(const GameRecorder&) = delete;

  /// Listens to the current context's touch dispatcher.
  void attach();
  void note(Recording::Event::Kind kind, int id = 0, kelp::Vec2 at = {});
  /// After each step of the frame loop.
  void stepped() { ++steps_; }
  /// The recording so far, as long as the loop has run.
  Recording finish();

 private:
  Recording recording_;
  std::uint64_t steps_ = 0;
  bool attached_ = false;
};
