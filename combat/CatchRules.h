#pragma once
// The numbers behind a catch: a net's base coins, the tool fish's catch chances, the shape of a
// fish's hit box and the tips that big wins earn. Pure rules, no state.

#include "engine/base/Geometry.h"

/// The catch rules the cannon controller applies.
class CatchRules {
 public:
  /// The base coins for cannon `cannonNumber` at a draw `x` in [0, 10000).
  static int baseCoinsForDraw(int cannonNumber, double x);
  /// Uniform in [0, 10000): a 31-bit draw of the game's generator scaled by 2^-31.
  static double drawOutOf10000();
  /// The catch chance of a tool type per hit, out of 10000; 0 for an ordinary fish.
  static int toolFishCatchChance(int toolType);
  /// The tip type for a big-win ratio, or 0 when the ratio earns no tip.
  static int tipTypeForRatio(int ratio);
  /// The tip ratio that closes a laser or a link worth `coins`: 5, 8, 11 or 14.
  static int closingTipRatio(int coins);
  /// The part of a fish's bounding box `box` that counts for a net: the shark's body, the long
  /// fish's head band (which moves as it turns), or the middle 60 percent.
  static kelp::Rect shapedFishBox(const kelp::Rect& box, int fishType, float rotation);
};
