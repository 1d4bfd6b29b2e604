/*
 * Looks up one table cell and turns a missing row or cell into an error that says where it was
 * expected.
 */
#include "core/TableRow.h"

#include "engine/assets/FileUtils.h"

namespace {

[[noreturn]] void throwBadRow(std::string_view fileName, std::size_t row, const std::string& problem) {
  throw kelp::AssetError(std::string(fileName) + ": data row " + std::to_string(row) + " " + problem);
}

}  // namespace

const std::string& requireCell(const CSVTable& table, std::string_view fileName, std::size_t row,
                               std::size_t col) {
  // The row is tested first because the cell count can only be read from an existing row.
  if (row >= table.size()) {
    throwBadRow(fileName, row, "is missing (the table has " + std::to_string(table.size()) + " rows)");
  }
  const std::vector<std::string>& cells = table[row];
  if (col >= cells.size()) {
    throwBadRow(fileName, row,
                "has " + std::to_string(cells.size()) + " cells, cell " + std::to_string(col) + " is needed");
  }
  // A reference, not a copy: it must not outlive the table.
  return cells[col];
}
