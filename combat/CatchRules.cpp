/*
 * Turns random draws, tool types, coin totals and fish boxes into the numbers a catch is settled
 * with. Each rule depends on its arguments alone, except the draw, which advances the shared
 * lrand48 sequence. A draw from drawOutOf10000 is on the scale that baseCoinsForDraw expects.
 */
#include "combat/CatchRules.h"

#include <stdlib.h>

#include <cstdlib>

namespace {

constexpr double kChanceScale = 10000;
constexpr int kSharkType = 18;

struct BaseCoinsRow {
  int limit;
  int base;
};
// Limits are cumulative and must stay ascending, because the first row that reaches the draw wins.
constexpr BaseCoinsRow kFirstCannonCoins[] = {{2000, 0},  {2300, 1},  {2600, 2},  {3100, 3},  {3500, 4},
                                              {4500, 5},  {5000, 8},  {6500, 10}, {8000, 15}, {8700, 20},
                                              {8900, 30}, {9300, 40}, {9700, 60}, {10000, 70}};
constexpr BaseCoinsRow kOtherCannonCoins[] = {{1300, 0},  {1600, 1},  {1900, 2},  {2400, 3},  {2800, 4},
                                              {3800, 5},  {4300, 8},  {5800, 10}, {7300, 15}, {8000, 20},
                                              {8500, 25}, {8700, 30}, {9100, 40}, {9500, 50}, {9600, 60},
                                              {9700, 70}, {10000, 80}};

}  // namespace

int CatchRules::baseCoinsForDraw(int cannonNumber, double x) {
  // Limits are inclusive: for cannon 1, a draw of 2300 pays 1 and 2300.5 pays 2. The fallback
  // covers a draw above the last limit.
  auto pick = [x](const auto& rows, int fallback) {
    for (const BaseCoinsRow& row : rows) {
      if (row.limit >= x) return row.base;
    }
    return fallback;
  };
  return cannonNumber == 1 ? pick(kFirstCannonCoins, 70) : pick(kOtherCannonCoins, 80);
}

double CatchRules::drawOutOf10000() {
  return static_cast<double>(lrand48()) / 2147483648.0 * kChanceScale;
}

int CatchRules::toolFishCatchChance(int toolType) {
  // Slot 0 only pads the array so that tool types 1 to 7 index it directly.
  constexpr int kChances[] = {0, 400, 400, 2000, 1200, 1200, 1200, 300};
  return toolType >= 1 && toolType <= 7 ? kChances[toolType] : 0;
}

int CatchRules::tipTypeForRatio(int ratio) {
  if (ratio <= 4) return 0;
  if (ratio <= 7) return 5;
  if (ratio <= 10) return 8;
  if (ratio <= 14) return 14;
  return 11;
}

int CatchRules::closingTipRatio(int coins) {
  if (coins < 200) return 5;
  if (coins < 500) return 8;
  if (coins < 1000) return 11;
  return 14;
}

kelp::Rect CatchRules::shapedFishBox(const kelp::Rect& box, int fishType, float rotation) {
  const float x = box.origin.x, y = box.origin.y, w = box.size.width, h = box.size.height;
  if (fishType == kSharkType) return {x + 0.2f * h, y + 0.3f * w, 0.5f * h, 0.4f * w};
  if (fishType == 5 || fishType == 11) {
    const float offset = ((rotation > -180 && rotation < 0) || rotation > 180) ? 0.1f * w : 0.4f * w;
    // The remainder keeps the sign of the angle, so abs folds it: a rotation of -130 gives 40.
    // With w = 100 that makes a band 30 wide, starting 10 from the left.
    const int turn = std::abs(static_cast<int>(rotation) % 90);
    const float width = (turn > 10 && turn < 75) ? 0.3f * w : 0.5f * w;
    return {x + offset, y + 0.4f * h, width, 0.2f * h};
  }
  return {x + 0.2f * w, y + 0.2f * h, 0.6f * w, 0.6f * h};
}
