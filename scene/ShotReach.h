#pragma once
// Where a tap at a fish is sure to be a shot: clear of the HUD bar along the bottom and of the
// screen's edges. The game's players that play by themselves (the bot, the economy simulator, the
// soak tests) aim only at fish inside it.

#include "engine/base/Geometry.h"

inline bool isInShotReach(kelp::Vec2 p, kelp::Size screen) {
  return p.x > 40 && p.x < screen.width - 40 && p.y > 120 && p.y < screen.height - 40;
}
