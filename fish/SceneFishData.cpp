#include "fish/SceneFishData.h"

#include "core/CellNumbers.h"
#include "core/Common.h"
#include "core/TableRow.h"

namespace {

// The list cells name paths from 1; the record keeps them one lower.
std::vector<int> pathListFrom(const std::string& cell) {
  std::vector<int> values;
  Common::StringSplit(cell, values, '_');
  for (int& value : values) value -= 1;
  return values;
}

}  // namespace

SceneFishData SceneFishData::fromRow(const CSVTable& table, std::size_t row) {
  auto cell = [&](std::size_t col) -> const std::string& { return requireCell(table, kFileName, row, col); };
  // The last cell first, so that a short row fails before anything is read.
  cell(12);
  SceneFishData data;
  data.name = cell(0);
  data.id = cellToInt(cell(1));
  data.cell2 = cellToInt(cell(2));
  data.cell3 = cellToInt(cell(3));
  data.weight = cellToInt(cell(4));
  data.maxAlive = cellToInt(cell(5));
  data.bezierPaths = pathListFrom(cell(6));
  data.directPaths = pathListFrom(cell(7));
  data.speed = cellToFloat(cell(8));
  data.canBeGolden = cellToInt(cell(9)) == 1;
  data.price = cellToFloat(cell(10));
  data.canCarryTool = cellToInt(cell(11)) == 1;
  data.deadCoins = cellToInt(cell(12));
  return data;
}
