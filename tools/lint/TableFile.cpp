/*
 * Loads a table, lets CSVParser make rows_ of it, then cuts the same text at "#" once more to
 * compare each record with the cells read from it. lines_ grows by one entry for each record after
 * the header, in row order, so a row number finds both its cells and its line. The constructor
 * does all this, so syntax problems are reported before a caller asks about a cell. The typed
 * questions report through problem(), which adds the line and the column's header name.
 */
#include "tools/lint/TableFile.h"

#include <algorithm>

#include "core/CSVParser.h"
#include "core/CellNumbers.h"
#include "engine/assets/FileUtils.h"
#include "engine/platform/Context.h"
#include "tools/lint/NumberText.h"

namespace {

constexpr std::string_view kTrimmable = "\r\n ";

int lineAt(const std::string& text, std::size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

std::string shown(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace

TableFile::TableFile(std::string name, LintReport& report) : name_(std::move(name)), report_(report) {
  read();
}

void TableFile::fileProblem(const std::string& message) const {
  report_.add(name_, 0, "", message);
}

void TableFile::problem(std::size_t row, int col, const std::string& message) const {
  report_.add(name_, row < lines_.size() ? lines_[row] : 0, place(row, col), message);
}

std::string TableFile::place(std::size_t row, int col) const {
  std::string where = "row " + std::to_string(row);
  if (col < 0) return where;
  where += ", cell " + std::to_string(col);
  if (static_cast<std::size_t>(col) < header_.size())
    where += " (" + header_[static_cast<std::size_t>(col)] + ")";
  return where;
}

void TableFile::read() {
  std::optional<kelp::Bytes> bytes = kelp::Context::current().files().getFileData(name_);
  if (!bytes) {
    fileProblem("is missing or unreadable");
    return;
  }
  // Set as soon as the bytes arrive, so an empty file counts as present.
  present_ = true;
  std::string text(bytes->begin(), bytes->end());
  if (std::size_t nul = text.find('\0'); nul != std::string::npos) {
    fileProblem("holds a NUL byte at offset " + std::to_string(nul) +
                ": the reader ignores everything after it");
    // Cuts the text where the reader would stop, so the record walk covers the same text as the
    // rows.
    text.resize(nul);
  }
  CSVParser parser;
  parser.parseText(text);
  rows_ = parser.rows();
  checkRecords(text);
}

// The reader cuts records at "#" and skips empty ones; the first is the header. Walking the same
// records with their offsets ties every row to its line and lets each be compared with its text.
void TableFile::checkRecords(const std::string& text) {
  const std::vector<std::string> records = CSVParser::splitForNetWork(text, "#");
  if (records.size() == 1)
    fileProblem("holds no '#': every line of a table ends in \",#\", the header's too");
  std::size_t offset = 0;
  bool headerSeen = false;
  std::size_t row = 0;
  // The offset moves on by the record and its "#", in the loop header so that the continue
  // statements for empty records and the header advance it too. After "a,b,#" the next record
  // starts at 5.
  for (std::size_t i = 0; i < records.size(); offset += records[i].size() + 1, ++i) {
    const std::string& record = records[i];
    if (record.empty()) continue;
    if (!headerSeen) {
      headerSeen = true;
      CSVParser().split(header_, record);
      continue;
    }
    std::size_t start = record.find_first_not_of(kTrimmable);
    // Skips the line break that usually opens a record: in "\n1,2," the row belongs to the line of
    // the "1", not to the line that ended before it. A blank record takes the line where it
    // begins.
    lines_.push_back(lineAt(text, offset + (start == std::string::npos ? 0 : start)));
    // The line is pushed first because checkRecord reports through problem(), which looks it up.
    // The bound keeps a record for which the parser made no row from indexing rows_.
    if (row < rows_.size()) checkRecord(row, record, i + 1 == records.size());
    ++row;
  }
}

void TableFile::checkRecord(std::size_t row, std::string_view record, bool afterLastEnd) {
  std::size_t start = record.find_first_not_of(kTrimmable);
  if (start == std::string_view::npos) {
    problem(row, -1,
            afterLastEnd
                ? "the text after the last '#' becomes a row without cells: end the file at its last '#'"
                : "is an empty record between two '#': it becomes a row without cells");
    return;
  }
  // A record written after a line break loses its last character with the break: the "," of ",#".
  std::string_view body = record.substr(start);
  // With a break in front, "\n1,2," loses only its closing comma and leaves "1,2". "\n1,2" would
  // lose the 2, which is a real character and is reported.
  if (start > 0) {
    if (kTrimmable.find(body.back()) == std::string_view::npos && body.back() != ',') {
      problem(row, -1,
              "does not end in \",#\": the reader drops its last character " +
                  shown(body.substr(body.size() - 1)));
    }
    body.remove_suffix(1);
  }
  // A plain split would cut a quoted cell at the commas inside it, so records with quotes skip
  // these text checks and only their parsed cells are looked at.
  if (body.find('"') == std::string_view::npos) {
    std::vector<std::string> fields = CSVParser::splitForNetWork(std::string(body), ",");
    // An empty piece at the end comes from a closing comma and is not a cell.
    if (!fields.empty() && fields.back().empty()) fields.pop_back();
    for (std::size_t k = 0; k < fields.size(); ++k) {
      // In "1,,3" piece 1 is reported, and the reader then gives the 3 as cell 1 instead of cell
      // 2.
      if (fields[k].empty()) {
        problem(row, static_cast<int>(k),
                "is empty: the reader skips it and the cells after it move one column left");
      } else if (fields[k].find(';') != std::string::npos) {
        problem(row, static_cast<int>(k),
                shown(fields[k]) + " holds ';', which the reader splits into more cells");
      }
    }
  }
  const std::vector<std::string>& cells = rows_[row];
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const std::string& cell = cells[c];
    if (cell.find_first_of(kTrimmable) == 0 || cell.find_last_of(kTrimmable) == cell.size() - 1 ||
        cell.find_first_of("\r\n") != std::string::npos) {
      problem(row, static_cast<int>(c), shown(cell) + " carries spaces or line breaks into the cell");
    }
  }
}

// The row must be below size(), here and in the cell questions that follow: rows_ is indexed
// without a check.
bool TableFile::expectCellCount(std::size_t row, std::size_t count) const {
  if (rows_[row].size() == count) return true;
  problem(row, -1,
          "has " + std::to_string(rows_[row].size()) + " cells, the game reads " + std::to_string(count));
  return false;
}

// Null means the row is too short. The pointer leads into rows_, so no copy of the cell is made.
const std::string* TableFile::cellText(std::size_t row, std::size_t col) const {
  return col < rows_[row].size() ? &rows_[row][col] : nullptr;
}

std::optional<int> TableFile::wholeNumber(std::size_t row, std::size_t col) const {
  const std::string* text = cellText(row, col);
  if (!text) return std::nullopt;
  // The strict reading decides, and cellToInt serves only to show in the message what the game
  // makes of the same text.
  std::optional<int> value = wholeNumberOf(*text);
  if (!value) {
    problem(
        row, static_cast<int>(col),
        shown(*text) + " is not a whole number (the game reads " + std::to_string(cellToInt(*text)) + ")");
  }
  return value;
}

std::optional<float> TableFile::decimal(std::size_t row, std::size_t col) const {
  const std::string* text = cellText(row, col);
  if (!text) return std::nullopt;
  std::optional<float> value = decimalOf(*text);
  if (!value) problem(row, static_cast<int>(col), shown(*text) + " is not a decimal number");
  return value;
}

std::optional<std::vector<int>> TableFile::numberList(std::size_t row, std::size_t col) const {
  const std::string* text = cellText(row, col);
  if (!text) return std::nullopt;
  std::vector<int> values;
  // A bad piece does not end the loop, so each one is reported. The list is returned only when all
  // pieces are good: "3_x_5" reports 'x' and gives nothing, not 3 and 5.
  bool whole = true;
  for (const std::string& piece : CSVParser::parserInfoWithString(*text, '_')) {
    std::optional<int> value = wholeNumberOf(piece);
    if (!value) {
      problem(
          row, static_cast<int>(col),
          "list piece " + shown(piece) + " is not a whole number (a list is whole numbers joined by '_')");
      whole = false;
    } else {
      values.push_back(*value);
    }
  }
  if (!whole) return std::nullopt;
  return values;
}
