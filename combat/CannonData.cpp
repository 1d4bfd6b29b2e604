/*
 * Builds a cannon record from a single table row by fixed column positions, 0 to 7, so the table's
 * column order has to match the reads here.
 */
#include "combat/CannonData.h"

#include "core/CellNumbers.h"
#include "core/TableRow.h"

CannonData CannonData::fromRow(const CSVTable& table, std::string_view fileName, std::size_t row) {
  auto text = [&](std::size_t col) { return requireCell(table, fileName, row, col); };
  CannonData data;
  data.cannonNumber = cellToInt(text(0));
  data.name = text(1);
  data.cannonFrame = text(2);
  data.bulletFrame = text(3);
  data.netFrame = text(4);
  data.baseCost = cellToInt(text(5));
  data.multipleFrame = text(6);
  data.bulletsPerShot = cellToInt(text(7));
  return data;
}
