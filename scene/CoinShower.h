#pragma once
// The full-screen shower of coins that big rewards throw up from the middle of the screen.

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace kelp {
class SpriteBatchNode;
}

/// Adds `rounds` pairs of coins to `batch` (a batch of the gold sheet), one around the left centre and
/// one around the right, each flying up and falling off the bottom of a `screen`-sized area. A finished
/// coin calls `done` on `target` with itself, or simply removes itself when `target` is null. Random
/// numbers are drawn in a fixed order, so a seeded shower always looks the same.
void addCoinShower(kelp::SpriteBatchNode* batch, int rounds, kelp::Size screen, kelp::Object* target,
                   kelp::CallFuncNSelector done);
