#pragma once
// The game in a desktop window, as main runs it, with room for a run's own steps and lifecycle notes.

#include <sys/time.h>

#include <functional>

#include "app/AppDelegate.h"
#include "engine/platform/DesktopShell.h"

/// Runs the game on stage `stage` (0: the stage select) with the wall clock read from `clock`;
/// `extra` gives the shell's callbacks around the steps and the lifecycle (the launch, and the
/// decoding of its images while the window opens, are the delegate's). The exit status.
int runWithDelegate(const kelp::DesktopShell::Options& options, int stage, AppDelegate::Clock clock,
                    const std::function<kelp::DesktopShell::Callbacks(AppDelegate&)>& extra);

/// The same with the wall clock frozen at `clock`, so that a run can be played again.
int runWithDelegate(const kelp::DesktopShell::Options& options, int stage, timeval clock,
                    const std::function<kelp::DesktopShell::Callbacks(AppDelegate&)>& extra);

/// The end of a player's game, for the shell's onQuit: the scene saves as it leaves, every sound
/// stops and what was written is flushed; then the process ends with `status` at once. Builds with
/// a sanitizer return instead, so that the usual teardown runs and its leaks are still checked.
void endGameAtOnce(int status);
