#include "core/CSVParser.h"

#include "engine/platform/Context.h"
#include "engine/assets/FileUtils.h"

namespace {

constexpr char kRecordEnd = '#';
constexpr char kCellSeparator = ';';
constexpr const char* kTrimmable = "\r\n ";

// A record that starts with line breaks or spaces was written after a line break; its last character is
// dropped with them, which is how a table line that ends in ",#" loses nothing but the break.
std::string trimRecord(const std::string& record) {
  std::size_t start = record.find_first_not_of(kTrimmable);
  if (start == 0) return record;
  if (start == std::string::npos) return {};
  return record.substr(start, record.size() - start - 1);
}

kelp::Bytes readTableFile(const std::string& name) {
  if (kelp::Context::exists()) return kelp::Context::current().files().readRequired(name);
  // Without an engine there is no search path (content checks, tools): the name is read as a plain path.
  return kelp::FileUtils(std::vector<std::filesystem::path>{}).readRequired(name);
}

}  // namespace

CSVParser::CSVParser(std::string separator) : separator_(std::move(separator)) {}

bool CSVParser::openFile(const std::string& name) {
  kelp::Bytes bytes = readTableFile(name);
  parseText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return true;
}

void CSVParser::parseText(std::string_view text) {
  // The tables are C strings to the reader: a NUL ends the text.
  std::string content(text.substr(0, text.find('\0')));
  std::vector<std::string> records;
  StringSplit(content, records, kRecordEnd);
  for (std::size_t i = 1; i < records.size(); ++i) {
    std::vector<std::string> row;
    split(row, records[i]);
    rows_.push_back(std::move(row));
  }
}

std::string CSVParser::getData(int row, int col) const {
  if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= rows_.size()) return "";
  const std::vector<std::string>& cells = rows_[static_cast<std::size_t>(row)];
  if (static_cast<std::size_t>(col) >= cells.size()) return "";
  return cells[static_cast<std::size_t>(col)];
}

int CSVParser::findColsData(int col, const std::string& text) const {
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (getData(static_cast<int>(row), col) == text) return static_cast<int>(row);
  }
  return -1;
}

void CSVParser::split(std::vector<std::string>& row, const std::string& record) const {
  std::string line = trimRecord(record);
  std::size_t pos = 0;
  while (pos < line.size()) {
    std::string field;
    std::size_t end = line[pos] == '"' ? advquoted(line, field, pos + 1) : advplain(line, field, pos);
    StringSplit(field, row, kCellSeparator);
    if (end >= line.size()) break;
    pos = end + 1;
  }
}

std::size_t CSVParser::advplain(const std::string& record, std::string& field, std::size_t pos) const {
  std::size_t end = record.find_first_of(separator_, pos);
  if (end == std::string::npos) end = record.size();
  field = record.substr(pos, end - pos);
  return end;
}

std::size_t CSVParser::advquoted(const std::string& record, std::string& field, std::size_t pos) const {
  field.clear();
  std::size_t i = pos;
  for (; i < record.size(); ++i) {
    if (record[i] != '"') {
      field += record[i];
    } else if (i + 1 < record.size() && record[i + 1] == '"') {
      field += '"';
      ++i;
    } else {
      // The quoted part is over; whatever follows up to the separator still belongs to the field.
      std::size_t end = record.find_first_of(separator_, i + 1);
      if (end == std::string::npos) end = record.size();
      field.append(record, i + 1, end - i - 1);
      return end;
    }
  }
  return i;
}

void CSVParser::StringSplit(const std::string& text, std::vector<std::string>& out, char delimiter) {
  std::size_t pos = text.find_first_not_of(delimiter);
  while (pos != std::string::npos) {
    std::size_t end = text.find(delimiter, pos);
    std::string piece = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    // The tables write unlimited and absent values as words; the game reads them as numbers.
    if (piece == "MAX") piece = "800";
    if (piece == "N/A") piece = "0";
    out.push_back(std::move(piece));
    pos = end == std::string::npos ? end : text.find_first_not_of(delimiter, end);
  }
}

std::vector<std::string> CSVParser::parserInfoWithString(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  StringSplit(text, pieces, delimiter);
  return pieces;
}

std::vector<std::vector<std::string>> CSVParser::parserTwoDeVisionInfoWithString(const std::string& text,
                                                                                 char outer, char inner) {
  std::vector<std::vector<std::string>> lists;
  for (const std::string& piece : parserInfoWithString(text, outer)) {
    lists.push_back(parserInfoWithString(piece, inner));
  }
  return lists;
}

std::vector<std::string> CSVParser::splitForNetWork(const std::string& text, const std::string& separator) {
  if (separator.empty()) return {text};
  std::string whole = text + separator;
  std::vector<std::string> pieces;
  std::size_t pos = 0;
  while (pos < whole.size()) {
    std::size_t end = whole.find(separator, pos);
    // A separator that overlaps itself ("aa" in "aaa") can leave a tail with no separator after it.
    if (end == std::string::npos) end = whole.size();
    pieces.push_back(whole.substr(pos, end - pos));
    pos = end + separator.size();
  }
  return pieces;
}
