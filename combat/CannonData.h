#pragma once
// One row of the cannon table: what a cannon looks like, what its shot costs and how many bullets it fires.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/CSVTable.h"

/// The cannon table's row; cannon number j is data row j - 1.
struct CannonData {
  /// Read for completeness; rows are addressed by position.
  int cannonNumber = 0;
  std::string name;
  /// The cannon sprite's frame, also its icon.
  std::string cannonFrame;
  std::string bulletFrame;
  std::string netFrame;
  /// Coins per shot before the multiplier.
  int baseCost = 0;
  /// The label drawn on the cannon.
  std::string multipleFrame;
  int bulletsPerShot = 0;

  /// Reads data row `row` of `table`; a row with fewer than eight cells is a damaged asset and throws
  /// kelp::AssetError naming `fileName`, the row and the cell.
  static CannonData fromRow(const CSVTable& table, std::string_view fileName, std::size_t row);

  bool operator==(const CannonData&) const = default;
};
