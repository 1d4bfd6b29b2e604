/*
 * Converts one row of the grade table into a record, passing each cell through requireCell so that
 * a short row throws before its missing cell is converted.
 */
#include "core/UserGradeData.h"

#include <string>

#include "core/CellNumbers.h"
#include "core/Common.h"
#include "core/TableRow.h"
#include "engine/assets/FileUtils.h"

namespace {

constexpr char kListDelimiter = '_';

}  // namespace

UserGradeData UserGradeData::fromRow(const CSVTable& table, std::string_view fileName, std::size_t row) {
  // Columns are bound by position alone, so moving one in the table means changing its index
  // below.
  auto integer = [&](std::size_t col) { return cellToInt(requireCell(table, fileName, row, col)); };
  UserGradeData data;
  data.grade = integer(0);
  data.maxCannon = integer(1);
  data.minCannon = integer(2);
  data.upgradeReward = integer(3);
  // Cell 4 packs several multipliers into one cell, separated by kListDelimiter.
  Common::StringSplit(requireCell(table, fileName, row, 4), data.beiList, kListDelimiter);
  data.upgradeNeedWinCoins = integer(5);
  data.winBei = cellToFloat(requireCell(table, fileName, row, 6));
  data.unlockCannon = integer(7);
  data.unlockFunction = integer(8);
  data.unlockCard = integer(9);
  data.unlockScene = integer(10);
  // The multiplier button and the upgrade both pick from this list; a grade without one can't be played.
  if (data.beiList.empty()) {
    throw kelp::AssetError(std::string(fileName) + ": data row " + std::to_string(row) +
                           " has no multiplier in cell 4");
  }
  return data;
}
