#pragma once
// Per-picture durations of the frame loop, written to a file for counting hitches.

#include <chrono>
#include <cstdio>
#include <string>

namespace kelp {

/// Notes, for every picture the loop shows, how long its fixed steps, its drawing and its swap
/// took, and writes one line per picture: "frame steps tick_ms draw_ms swap_ms" after a header.
class FrameTimeLog {
 public:
  enum Phase { kTick, kDraw, kSwap, kPhases };

  /// Times one phase while it lives; a null log times nothing.
  class Scope {
   public:
    Scope(FrameTimeLog* log, Phase phase);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FrameTimeLog* log_;
    Phase phase_;
    std::chrono::steady_clock::time_point start_;
  };

  /// Opens `path` for writing; std::runtime_error naming it when it cannot be.
  explicit FrameTimeLog(const std::string& path);
  ~FrameTimeLog();
  FrameTimeLog(const FrameTimeLog&) = delete;
  FrameTimeLog& operator=(const FrameTimeLog&) = delete;

  /// The picture is shown: writes its line and starts the next.
  void endFrame();

 private:
  std::FILE* file_;
  long frame_ = 0;
  int steps_ = 0;
  double milliseconds_[kPhases] = {};
};

}  // namespace kelp
