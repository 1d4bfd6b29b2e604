#pragma once
// A tap of the bot's: one touch down and up at once, as a quick finger gives it.

#include "engine/base/Geometry.h"
#include "engine/input/TouchDispatcher.h"

inline void simTap(kelp::TouchDispatcher& touches, int id, kelp::Vec2 point) {
  touches.touchBegan(id, point);
  touches.touchEnded(id, point);
}
