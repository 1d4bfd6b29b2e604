#pragma once
// Checked cell access for the code that converts configuration rows into the game's records.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/CSVTable.h"

/// Cell `col` of data row `row` (both counted from 0, the header not counted). A table that lacks the
/// row or the cell is a damaged asset: throws kelp::AssetError naming the file, the row and the cell.
const std::string& requireCell(const CSVTable& table, std::string_view fileName, std::size_t row,
                               std::size_t col);
