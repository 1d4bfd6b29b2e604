#pragma once
// Reads the game's comma-separated configuration tables into rows of text cells.

#include <string>
#include <string_view>
#include <vector>

#include "core/CSVTable.h"

/// One table file read into rows of text cells. Records end at "#", fields at the separator, and a
/// field holds one cell per non-empty ";" piece. The first record is the header and is dropped.
class CSVParser {
 public:
  /// `separator` ends a field; every one of its characters counts as a separator.
  explicit CSVParser(std::string separator = ",");

  /// Reads the file named `name` (resolved on the engine's search path) and appends its rows.
  /// Returns true; a missing or unreadable file throws kelp::AssetError naming it, because the game
  /// cannot run on an empty table.
  bool openFile(const std::string& name);

  /// Appends the rows of a table text that is already in memory, as openFile does with a file's bytes.
  void parseText(std::string_view text);

  const CSVTable& rows() const { return rows_; }

  /// The cell's text; "" when the row or the cell does not exist.
  std::string getData(int row, int col) const;
  /// The first row whose cell `col` (as getData gives it) equals `text`; -1 when none does.
  int findColsData(int col, const std::string& text) const;

  /// Cuts one record into fields and cells and appends the cells to `row`.
  void split(std::vector<std::string>& row, const std::string& record) const;
  /// Reads the unquoted field starting at `pos`; returns where its separator stands, or the record's length.
  std::size_t advplain(const std::string& record, std::string& field, std::size_t pos) const;
  /// Reads the quoted field whose opening quote stands just before `pos`; same result as advplain.
  std::size_t advquoted(const std::string& record, std::string& field, std::size_t pos) const;

  /// Appends the non-empty pieces of `text` between runs of `delimiter`; "MAX" reads "800", "N/A" reads "0".
  static void StringSplit(const std::string& text, std::vector<std::string>& out, char delimiter);
  /// The pieces of StringSplit as a new list.
  static std::vector<std::string> parserInfoWithString(const std::string& text, char delimiter);
  /// `text` cut at `outer`, each piece cut again at `inner`.
  static std::vector<std::vector<std::string>> parserTwoDeVisionInfoWithString(const std::string& text,
                                                                               char outer, char inner);
  /// Splits at every occurrence of `separator` (any length), keeping empty pieces and mapping no values.
  /// An empty separator gives the whole text as one piece.
  static std::vector<std::string> splitForNetWork(const std::string& text, const std::string& separator);

 private:
  std::string separator_;
  CSVTable rows_;
};
