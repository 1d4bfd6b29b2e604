/*
 * Turns one row of the formation table into a record, picking cells by column number.
 */
#include "fish/FishGroupData.h"

#include "core/CellNumbers.h"
#include "core/Common.h"
#include "core/TableRow.h"

FishGroupData FishGroupData::fromRow(const CSVTable& table, std::size_t row) {
  auto cell = [&](std::size_t col) -> const std::string& { return requireCell(table, kFileName, row, col); };
  // The highest column needed, so a short row fails before anything is converted.
  cell(4);
  FishGroupData data;
  data.name = cell(0);
  data.groupNumber = cellToInt(cell(1));
  data.speed = cellToInt(cell(4));
  Common::StringSplit(cell(3), data.paths, '_');
  return data;
}
