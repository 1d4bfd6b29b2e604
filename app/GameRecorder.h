#pragma once
// Notes a game's input as it is played, for a replay file.

#include <cstdint>

#include "app/Recording.h"

/// Keeps every input event the touch dispatcher receives, and the lifecycle changes it is told
/// of, with the frame each came before.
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
  /// The recording so far, as long as the director has run.
  Recording finish();

 private:
  Recording recording_;
  bool attached_ = false;
};
