#pragma once
// The program's --record and --replay runs: the game as main runs it, with its input noted or played.

#include <string>

#include "engine/platform/DesktopShell.h"

/// `pelavo --record FILE`: the game as usual (the wall clock frozen at its start, so the seed and the
/// calendar come back the same), then FILE with everything a replay needs. The exit status.
int recordGame(const kelp::DesktopShell::Options& options, int stage, const std::string& file);

/// `pelavo --replay FILE`: the recorded game again, on a scratch copy of the profile it started
/// from, printing "frame N HASH" every 60 frames. A damaged or unknown file is refused (status 2).
int replayGame(kelp::DesktopShell::Options options, const std::string& file);
