#pragma once
// The game as main runs it, in a desktop window, with room for a run's own steps and lifecycle notes.

#include <sys/time.h>

#include <functional>

#include "engine/platform/DesktopShell.h"

class AppDelegate;

/// Runs the game on stage `stage` (0: the stage select) with the wall clock frozen at `clock`;
/// `extra` gives the shell's callbacks around the steps and the lifecycle (the launch is the
/// delegate's). Ends as main ends a game. The exit status.
int runWithDelegate(const kelp::DesktopShell::Options& options, int stage, timeval clock,
                    const std::function<kelp::DesktopShell::Callbacks(AppDelegate&)>& extra);
