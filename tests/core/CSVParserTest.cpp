/*
 * Feeds literal texts to the CSV parser and compares the table it builds, then checks cell lookup,
 * column search and the static list splitters. The table cases go through one parameterized test
 * that gets a new parser for each text. The later tests keep a parser of their own, since they
 * check what it holds after one or more parses. In these texts '#' starts a record, while ',' and
 * ';' end a cell.
 */
#include "core/CSVParser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct TableCase {
  const char* name;
  // A std::string rather than a char pointer, so the NulEndsText case can carry a zero byte inside
  // its 14 characters.
  std::string text;
  CSVTable rows;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const TableCase& c, std::ostream* os) {
  *os << c.name;
}

// Builds a new parser each time because parseText adds to the rows already there; a shared one
// would carry rows from one case into the next.
CSVTable parse(const std::string& text) {
  CSVParser parser(",");
  parser.parseText(text);
  return parser.rows();
}

class CSVTextTest : public testing::TestWithParam<TableCase> {};

TEST_P(CSVTextTest, GivesTheCellsAsWritten) {
  EXPECT_EQ(parse(GetParam().text), GetParam().rows);
}

// Every text starts with a header record, which never becomes a row.
INSTANTIATE_TEST_SUITE_P(
    Records, CSVTextTest,
    testing::Values(
        TableCase{"AuthoredLayout", "id,name,#\r\n1,clown,#\r\n2,shark,#", {{"1", "clown"}, {"2", "shark"}}},
        TableCase{"EmptyFieldShiftsLeft", "h,#a,,b", {{"a", "b"}}},
        TableCase{"SemicolonCells", "h,#x;y,z,p;;q", {{"x", "y", "z", "p", "q"}}},
        TableCase{"QuotedSeparator", "h,#\"a,b\",c", {{"a,b", "c"}}},
        TableCase{"DoubledQuote", "h,#\"say \"\"hi\"\"\",c", {{"say \"hi\"", "c"}}},
        TableCase{"QuotedThenPlain", "h,#\"ab\"cd,e", {{"abcd", "e"}}},
        TableCase{"EmptyQuotedField", "h,#\"\",a", {{"a"}}},
        TableCase{"UnterminatedQuote", "h,#\"a,b;c", {{"a,b", "c"}}},
        TableCase{"WordValues",
                  "h,#MAX,N/A,MAX;N/A,MAXI,max,n/a",
                  {{"800", "0", "800", "0", "MAXI", "max", "n/a"}}},
        TableCase{"TrimKeepsAllWithTrailingSeparator", "h,#\r\n1,2,3,", {{"1", "2", "3"}}},
        TableCase{"TrimEatsLastCharacter", "h,#\r\n1,2,3", {{"1", "2"}}},
        TableCase{"TrimOnlyWhenLeading", "h,#1,2,3\r\n", {{"1", "2", "3\r\n"}}},
        TableCase{"OnlyBlanksGivesEmptyRow", "h,#  \n", {{}}},
        TableCase{"DoubleHashAddsNoRow", "h,#a,##b,", {{"a"}, {"b"}}},
        TableCase{"TextAfterLastHash", "h,#a,#\r\n", {{"a"}, {}}},
        TableCase{"HeaderOnly", "no rows here", {}}, TableCase{"EmptyText", "", {}},
        TableCase{"NulEndsText", std::string("h,#a,#b,\0c,#d,", 14), {{"a"}, {"b"}}}),
    [](const testing::TestParamInfo<TableCase>& param) { return std::string(param.param.name); });

TEST(CSVParserTest, AppendsRowsOfEachTextRead) {
  CSVParser parser(",");
  parser.parseText("h,#a,#");
  // The second text's "h," is dropped as a header too, so only "b" is added after "a".
  parser.parseText("h,#b,#");
  EXPECT_EQ(parser.rows(), (CSVTable{{"a"}, {"b"}}));
}

TEST(CSVParserTest, GetDataGivesEmptyTextOutsideTheTable) {
  CSVParser parser(",");
  // Gives three rows, and row 1 holds the single cell "2". That makes (1, 1) a column past the end
  // of a short row, while (5, 0) is past the last row.
  parser.parseText("h,#1,clown,#2,#3,shark,#");
  EXPECT_EQ(parser.getData(0, 1), "clown");
  EXPECT_EQ(parser.getData(5, 0), "");
  EXPECT_EQ(parser.getData(1, 1), "");
  EXPECT_EQ(parser.getData(-1, 0), "");
  EXPECT_EQ(parser.getData(0, -1), "");
}

TEST(CSVParserTest, FindColsDataGivesFirstMatchingRow) {
  CSVParser parser(",");
  // "shark" stands in rows 1 and 2, so the search has to stop at 1. The match is case-sensitive
  // and a miss gives -1.
  parser.parseText("h,#1,clown,#2,shark,#3,shark,#4,#");
  EXPECT_EQ(parser.findColsData(1, "shark"), 1);
  EXPECT_EQ(parser.findColsData(0, "4"), 3);
  EXPECT_EQ(parser.findColsData(1, "Shark"), -1);
  // A row without the cell reads as "" there, like getData says.
  EXPECT_EQ(parser.findColsData(1, ""), 3);
}

TEST(CSVParserTest, ListSplittersDropEmptyPiecesAndMapWords) {
  EXPECT_EQ(CSVParser::parserInfoWithString("1_2__5_", '_'), (std::vector<std::string>{"1", "2", "5"}));
  // A piece is mapped only when it matches as a whole: MAX becomes 800 and N/A becomes 0, but MAXI
  // stays as it is.
  EXPECT_EQ(CSVParser::parserInfoWithString("__MAX_N/A_MAXI", '_'),
            (std::vector<std::string>{"800", "0", "MAXI"}));
  EXPECT_TRUE(CSVParser::parserInfoWithString("___", '_').empty());
  // The empty piece between the two bars is dropped, but "_" is not empty, so it stays as a group
  // and its own split leaves it with no entries.
  EXPECT_EQ(CSVParser::parserTwoDeVisionInfoWithString("1_2||3|_", '|', '_'),
            (std::vector<std::vector<std::string>>{{"1", "2"}, {"3"}, {}}));
}

TEST(CSVParserTest, SplitForNetWorkKeepsEmptyPieces) {
  struct Case {
    std::string text;
    std::string separator;
    std::vector<std::string> pieces;
  };
  // Unlike the list splitters, this one leaves MAX and N/A unmapped. Empty text gives one empty
  // piece, and an empty separator gives the whole text back.
  const std::vector<Case> cases = {
      {"a,,b", ",", {"a", "", "b"}},
      {"a::b::", "::", {"a", "b", ""}},
      {"MAX,N/A", ",", {"MAX", "N/A"}},
      {"", ",", {""}},
      {"a,b", "", {"a,b"}},
      {"a", "aa", {"", "a"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CSVParser::splitForNetWork(c.text, c.separator), c.pieces) << c.text << " at " << c.separator;
  }
}

}  // namespace
