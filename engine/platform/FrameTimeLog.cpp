/*
 * Scopes add their lifetimes to per-phase totals, and endFrame() writes those totals as one line
 * and clears them, so several ticks before one picture sum into one tick_ms.
 */
#include "engine/platform/FrameTimeLog.h"

#include <stdexcept>

namespace kelp {

FrameTimeLog::Scope::Scope(FrameTimeLog* log, Phase phase)
    : log_(log),
      phase_(phase),
      start_(log ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point()) {}

FrameTimeLog::Scope::~Scope() {
  if (!log_) return;
  // Writes through the log, so a scope must end before its log does.
  log_->milliseconds_[phase_] +=
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  if (phase_ == kTick) ++log_->steps_;
}

FrameTimeLog::FrameTimeLog(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {
  if (!file_) throw std::runtime_error("kelp: the frame-time file " + path + " cannot be written");
  std::fputs("frame steps tick_ms draw_ms swap_ms\n", file_);
}

FrameTimeLog::~FrameTimeLog() {
  std::fclose(file_);
}

void FrameTimeLog::endFrame() {
  std::fprintf(file_, "%ld %d %.3f %.3f %.3f\n", ++frame_, steps_, milliseconds_[kTick], milliseconds_[kDraw],
               milliseconds_[kSwap]);
  // frame_ is not reset: it numbers the pictures from 1 through the whole file.
  steps_ = 0;
  for (double& ms : milliseconds_) ms = 0;
}

}  // namespace kelp
