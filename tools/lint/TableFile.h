#pragma once
// A configuration table as the linter sees it: the rows the game's reader makes of it, where each row
// stands in the file, and what in the text the reader would silently read otherwise than written.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CSVTable.h"
#include "tools/lint/LintReport.h"

/// Reads one table through the engine's search path with the game's own CSVParser, reporting syntax
/// problems as it goes, then answers typed questions about cells, reporting what does not fit.
/// Rows and cells are counted from 0, the header not counted, as the game counts them.
class TableFile {
 public:
  TableFile(std::string name, LintReport& report);

  const std::string& name() const { return name_; }
  bool present() const { return present_; }
  std::size_t size() const { return rows_.size(); }
  const std::vector<std::string>& cells(std::size_t row) const { return rows_[row]; }

  /// A problem with the file as a whole.
  void fileProblem(const std::string& message) const;
  /// A problem with a row (`col` -1) or one of its cells.
  void problem(std::size_t row, int col, const std::string& message) const;

  /// True when the row holds exactly `count` cells; reports it otherwise.
  bool expectCellCount(std::size_t row, std::size_t count) const;
  /// The cell as a whole number; nothing, reported, when it says something else. A cell the row lacks
  /// gives nothing without a report (the cell count has said it).
  std::optional<int> wholeNumber(std::size_t row, std::size_t col) const;
  std::optional<float> decimal(std::size_t row, std::size_t col) const;
  /// The cell as whole numbers joined by "_" ("MAX" reads 800, "N/A" 0, as in the game).
  std::optional<std::vector<int>> numberList(std::size_t row, std::size_t col) const;

 private:
  void read();
  void checkRecords(const std::string& text);
  void checkRecord(std::size_t row, std::string_view record, bool afterLastEnd);
  std::string place(std::size_t row, int col) const;
  const std::string* cellText(std::size_t row, std::size_t col) const;

  std::string name_;
  LintReport& report_;
  bool present_ = false;
  CSVTable rows_;
  std::vector<std::string> header_;
  /// The line of the file each row starts on.
  std::vector<int> lines_;
};
