#pragma once
// A recorded game: what it started from (seed, clock, window, stage, the saved profile) and every
// input event with the frame it came before. `pelavo --record` writes one, `pelavo --replay` plays it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/TouchDispatcher.h"

/// The contents of a replay file, its text form and its checks.
class Recording {
 public:
  static constexpr int kVersion = 1;

  /// One input event, given to the game just before frame `frame` is ticked.
  struct Event {
    enum class Kind { Began, Moved, Ended, Cancelled, BackKey, Background, Foreground };
    std::uint64_t frame = 0;
    Kind kind = Kind::Began;
    int id = 0;
    kelp::Vec2 at;
    bool operator==(const Event&) const = default;
  };

  std::int32_t seed = 0;
  std::int64_t clockSeconds = 0;  // the wall clock the game read, frozen there on replay
  std::int64_t clockMicros = 0;
  int width = 0;  // the window's drawable size in pixels
  int height = 0;
  int stage = 0;      // 0: the stage select
  std::string store;  // the settings file the game started from, byte for byte ("" when there was none)
  std::uint64_t frames = 0;  // how long the game ran
  std::vector<Event> events;

  static Event::Kind kindOf(kelp::TouchDispatcher::Input input);

  /// The file's text: a version line, the start, one line per event, and a last line with the
  /// counts and the CRC-32 of everything before it, so that a cut or damaged file is refused.
  std::string serialize() const;
  /// The recording in `text`, or nothing and `error` says what is wrong with it.
  static std::optional<Recording> parse(const std::string& text, std::string& error);

  bool operator==(const Recording&) const = default;
};
