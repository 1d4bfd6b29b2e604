#pragma once
// One row of the fish list "config/fishList.csv": a fish type and how it spawns, swims and pays.

#include <cstddef>
#include <string>
#include <vector>

#include "core/CSVTable.h"

/// A fish type's row. Row i of the list must describe type i: the controller indexes the list by type.
class SceneFishData {
 public:
  static constexpr const char* kFileName = "config/fishList.csv";

  /// Reads data row `row` of the fish list; a row shorter than 13 cells throws kelp::AssetError
  /// naming the file, the row and the cell.
  static SceneFishData fromRow(const CSVTable& table, std::size_t row);

  std::string name;
  /// The fish type.
  int id = 0;
  int cell2 = 0;
  int cell3 = 0;
  /// Relative chance in the spawn draw.
  int weight = 0;
  /// Most live fish of this type the spawn draw allows; 0 = no limit.
  int maxAlive = 0;
  /// Bezier path indices of the normal set (0-based).
  std::vector<int> bezierPaths;
  /// Direct path entries, each cell value minus 1; the controller offsets them past the Bezier paths.
  std::vector<int> directPaths;
  /// Speed factor of the type's path when it swims alone or in a tide.
  float speed = 0;
  bool canBeGolden = false;
  /// Base price in coins, before the multiplier.
  float price = 0;
  bool canCarryTool = false;
  /// Coins shown flying away when the fish is caught.
  int deadCoins = 0;
};
