#pragma once
// One row of the formation table "config/fishGroup.csv".

#include <cstddef>
#include <string>
#include <vector>

#include "core/CSVTable.h"

/// A formation the controller's timer may launch, with the paths it may swim and its speed.
struct FishGroupData {
  static constexpr const char* kFileName = "config/fishGroup.csv";

  /// Reads data row `row`; a row shorter than 5 cells throws kelp::AssetError naming the file and row.
  static FishGroupData fromRow(const CSVTable& table, std::size_t row);

  std::string name;
  /// The formation's 1-based position in "FishGroup.xml".
  int groupNumber = 0;
  /// Speed factor of the formation's path.
  int speed = 1;
  /// Path indices of the normal set, or -1 for a random path value.
  std::vector<int> paths;
};
