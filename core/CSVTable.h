#pragma once
// The text form of a configuration table, as the table reader hands it to the code that converts it.

#include <string>
#include <vector>

/// Rows in file order; each row holds its cells in order, as raw byte strings.
using CSVTable = std::vector<std::vector<std::string>>;
