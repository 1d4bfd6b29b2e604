#pragma once
// Plays a recording's input back into the running game, frame for frame.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/Recording.h"

/// Gives the game each recorded event just before the step of the frame loop it came before, and
/// fingerprints the game's state every kHashFrames steps.
class GameReplayer {
 public:
  static constexpr std::uint64_t kHashFrames = 60;

  /// `background` and `foreground` are the program's own lifecycle calls.
  GameReplayer(Recording recording, std::function<void()> background, std::function<void()> foreground);

  /// Before each step: the events of the step about to run.
  void beforeStep();
  /// After each step: the state's hash when the count of steps is a multiple of kHashFrames.
  std::optional<std::uint64_t> afterStep();
  std::uint64_t steps() const { return steps_; }

  const Recording& recording() const { return recording_; }

 private:
  void play(const Recording::Event& event);

  Recording recording_;
  std::function<void()> background_;
  std::function<void()> foreground_;
  std::size_t next_ = 0;
  std::uint64_t steps_ = 0;
};
