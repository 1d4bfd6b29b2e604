#pragma once
// One row of the grade table: what a grade allows, what reaching it gives and what it takes to reach.

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/CSVTable.h"

/// The eleven cells of a grade row, in table order.
struct UserGradeData {
  int grade = 0;
  /// Highest usable cannon; reaching the grade switches to it.
  int maxCannon = 0;
  int minCannon = 0;
  /// Shown by the upgrade tip; the coins themselves do not change at an upgrade.
  int upgradeReward = 0;
  /// The multipliers of this grade in button order; the last is set on reaching the grade. Never empty.
  std::vector<int> beiList;
  /// Win coins needed to rise from the grade below to this one.
  int upgradeNeedWinCoins = 0;
  /// The grade's factor in the catch rule.
  float winBei = 0.0f;
  int unlockCannon = 0;
  int unlockFunction = 0;
  /// 0, or 3, 4, 5: one skill card of type unlockCard - 2.
  int unlockCard = 0;
  /// 0, or the stage that reaching this grade unlocks.
  int unlockScene = 0;

  /// Reads data row `row` of `table`. A row with fewer than eleven cells, or whose multiplier list is
  /// empty, is a damaged asset: throws kelp::AssetError naming `fileName` and the row.
  static UserGradeData fromRow(const CSVTable& table, std::string_view fileName, std::size_t row);

  bool operator==(const UserGradeData&) const = default;
};
