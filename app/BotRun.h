#pragma once
// The program's --bot run: the seeded bot plays the game for a number of simulated minutes.

#include <cstdint>

#include "engine/platform/DesktopShell.h"

/// `pelavo --bot MINUTES [--seed S]`: the bot plays from the stage select on a scratch profile (the
/// player's own is never touched), one step per frame, with the wall clock frozen at a moment that
/// follows from the seed. Every simulated minute it prints its coins and books and the process's
/// memory; at the end every broken check on stderr. The exit status: 0, 3 when a check broke, or
/// the shell's own failure.
int runBot(kelp::DesktopShell::Options options, int minutes, std::uint32_t seed);
