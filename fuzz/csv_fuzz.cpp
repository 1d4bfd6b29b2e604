// Arbitrary bytes as a configuration table, and through the list splitters the tables' cells feed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/CSVParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  CSVParser parser(",");
  parser.parseText(text);
  const CSVTable& rows = parser.rows();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t col = 0; col <= rows[row].size(); ++col) {
      std::string cell = parser.getData(static_cast<int>(row), static_cast<int>(col));
      if (col == rows[row].size() ? !cell.empty() : cell != rows[row][col]) __builtin_trap();
      if (!cell.empty() && parser.findColsData(static_cast<int>(col), cell) > static_cast<int>(row))
        __builtin_trap();
      CSVParser::parserTwoDeVisionInfoWithString(cell, '|', '_');
    }
  }
  // The first byte picks a separator length for the splitter that keeps empty pieces.
  if (size > 0) {
    std::size_t separatorLength = data[0] % 4;
    std::string rest(text.substr(1));
    std::string separator = rest.substr(0, separatorLength);
    CSVParser::splitForNetWork(rest, separator);
  }
  return 0;
}
