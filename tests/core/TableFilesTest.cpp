/*
 * Checks how table files become rows of cells: by CSVParser and ConfigInfo through the asset
 * search path, by loadDataFromFile from a plain path, and cell by cell with requireCell. The
 * fixture's tests write small tables into a scratch folder that is the whole search path of a new
 * engine context, then compare the parsed rows. In these texts "#" ends a record, a line break
 * after it is optional, and the first record is a heading that does not come back as a row.
 * Failures are checked by the text of the kelp::AssetError.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/CSVParser.h"
#include "core/ConfigInfo.h"
#include "core/TableRow.h"
#include "engine/assets/FileUtils.h"
#include "engine/platform/Context.h"

namespace fs = std::filesystem;

namespace {

// A scratch asset folder named after the running test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    // current_test_info is null outside a running test, so a TempFolder can only be built inside
    // one.
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() / ("pelavo_tables_" + std::to_string(::getpid()) + "_" + info->name());
    // Clears what an earlier process with the same id may have left, so a test that expects a
    // missing table does not find an old one.
    fs::remove_all(root_);
    fs::create_directories(root_ / "config");
  }
  ~TempFolder() { fs::remove_all(root_); }

  const fs::path& root() const { return root_; }
  void write(const std::string& name, const std::string& text) const {
    // Binary mode keeps "\r\n" and "\n" as written. The temporary stream closes at the end of the
    // statement, so the file is complete before it is read.
    std::ofstream(root_ / name, std::ios::binary) << text;
  }

 private:
  fs::path root_;
};

// The message of the kelp::AssetError that `read` throws, or "" when it throws none.
std::string assetErrorOf(const std::function<void()>& read) {
  // An exception of another type passes through and fails the calling test.
  try {
    read();
  } catch (const kelp::AssetError& e) {
    return e.what();
  }
  return "";
}

// Tables found on the search path of a fresh engine context.
class TableFilesTest : public testing::Test {
 protected:
  void SetUp() override { context_.files().setSearchPath({folder_.root()}); }
  // getInstance hands out one shared object, which would otherwise carry over into the next test.
  // The context still exists at this point.
  void TearDown() override { ConfigInfo::releaseObj(); }

  TempFolder folder_;
  kelp::Context context_;
};

TEST_F(TableFilesTest, OpenFileReadsThroughTheSearchPath) {
  // The comma before "#" closes the last cell and does not add an empty one.
  folder_.write("config/t.csv", "id,#\r\n1,a,#\r\n2,b,#");
  CSVParser parser(",");
  EXPECT_TRUE(parser.openFile("config/t.csv"));
  EXPECT_EQ(parser.rows(), (CSVTable{{"1", "a"}, {"2", "b"}}));
}

TEST_F(TableFilesTest, MissingTableIsAnErrorNamingIt) {
  CSVParser parser(",");
  EXPECT_NE(assetErrorOf([&] { parser.openFile("config/nothing.csv"); }).find("config/nothing.csv"),
            std::string::npos);
  EXPECT_NE(assetErrorOf([] { ConfigInfo::getInstance()->getCannonConfig(); }).find("config/cannon.csv"),
            std::string::npos);
}

using Accessor = std::function<CSVTable(ConfigInfo&)>;

// The five tables of the game, each with the accessor that reads it.
const std::vector<std::pair<std::string, Accessor>>& everyTable() {
  // The list is built once and outlives the ConfigInfo that TearDown releases, so each accessor
  // takes the object as a parameter instead of capturing it.
  static const std::vector<std::pair<std::string, Accessor>> tables = {
      {"config/userGrade.csv", [](ConfigInfo& c) { return c.getUserGradeConfig(); }},
      {"config/fishList.csv", [](ConfigInfo& c) { return c.getSceneFishConfig(0); }},
      {"config/fishGroup.csv", [](ConfigInfo& c) { return c.getFishGroupConfig(); }},
      {"config/fishTide.csv", [](ConfigInfo& c) { return c.getFishTideConfig(); }},
      {"config/cannon.csv", [](ConfigInfo& c) { return c.getCannonConfig(); }},
  };
  return tables;
}

TEST_F(TableFilesTest, EachAccessorReadsItsOwnFileAfresh) {
  const auto& tables = everyTable();
  // Each table holds its own path as a cell, so an accessor that opened the wrong file would
  // return another path.
  for (const auto& [file, accessor] : tables) folder_.write(file, "h,#\n" + file + ",1,#");
  ConfigInfo& config = *ConfigInfo::getInstance();
  for (const auto& [file, accessor] : tables) EXPECT_EQ(accessor(config), (CSVTable{{file, "1"}}));

  // Rows kept from the first read would still show the old path here.
  folder_.write("config/cannon.csv", "h,#\nchanged,#");
  EXPECT_EQ(config.getCannonConfig(), (CSVTable{{"changed"}}));
  // The scene number does not change the rows.
  EXPECT_EQ(config.getSceneFishConfig(3), config.getSceneFishConfig(0));
}

TEST_F(TableFilesTest, ALineBreakAfterTheLastRecordAddsNoRowToAnyTable) {
  // This FileUtils is separate from the one in context_, whose search path is the scratch folder.
  // It finds the shipped tables, while the accessors read the altered copies.
  const kelp::FileUtils buildAssets;
  ConfigInfo& config = *ConfigInfo::getInstance();
  for (const auto& [file, accessor] : everyTable()) {
    SCOPED_TRACE(file);
    std::string shipped = buildAssets.fullPathForFilename(file);
    CSVTable rows = ConfigInfo::loadDataFromFile(shipped);
    // Without this check, two empty tables would compare as equal and prove nothing.
    ASSERT_FALSE(rows.empty());
    std::ifstream in(shipped, std::ios::binary);
    folder_.write(file, std::string(std::istreambuf_iterator<char>(in), {}) + "\r\n");
    EXPECT_EQ(accessor(config), rows);
  }
}

TEST_F(TableFilesTest, OnlyRowsWithoutCellsAtTheEndAreDropped) {
  struct Case {
    const char* name;
    std::string text;
    CSVTable rows;
  };
  // Only the tail is trimmed. "h,#a,#\n#b,#" has an empty record between a and b, which stays as
  // an empty row so that b keeps index 2, while the two empty records after a in "h,#a,#\n#\r\n#"
  // vanish.
  const std::vector<Case> cases = {
      {"line feed", "h,#a,#\n", {{"a"}}},
      {"blank lines", "h,#a,#\r\n\r\n  ", {{"a"}}},
      {"empty records", "h,#a,#\n#\r\n#", {{"a"}}},
      {"an empty row inside stays", "h,#a,#\n#b,#", {{"a"}, {}, {"b"}}},
      {"nothing but line breaks", "h,#\n", {}},
  };
  for (const Case& c : cases) {
    folder_.write("config/t.csv", c.text);
    EXPECT_EQ(ConfigInfo::loadDataFromFile((folder_.root() / "config/t.csv").string()), c.rows) << c.name;
  }
}

// Uses no fixture, so no engine context is created, and the path given is a full one.
TEST(ConfigInfoTest, LoadDataFromFileNeedsNoEngine) {
  TempFolder folder;
  folder.write("config/t.csv", "h,#\nx,y,#");
  EXPECT_EQ(ConfigInfo::loadDataFromFile((folder.root() / "config/t.csv").string()), (CSVTable{{"x", "y"}}));
  std::string missing = (folder.root() / "config/none.csv").string();
  EXPECT_NE(assetErrorOf([&] { ConfigInfo::loadDataFromFile(missing); }).find(missing), std::string::npos);
}

TEST(TableRowTest, RequireCellNamesFileRowAndCell) {
  // Rows and cells count from 0: row 1 has one cell, so asking for cell 1 fails, and row 2 is past
  // the end. The file name only goes into the message; no file is opened.
  const CSVTable table = {{"1", "2", "3"}, {"4"}};
  EXPECT_EQ(requireCell(table, "config/cannon.csv", 0, 2), "3");
  EXPECT_EQ(assetErrorOf([&] { requireCell(table, "config/cannon.csv", 1, 1); }),
            "config/cannon.csv: data row 1 has 1 cells, cell 1 is needed");
  EXPECT_EQ(assetErrorOf([&] { requireCell(table, "config/cannon.csv", 2, 0); }),
            "config/cannon.csv: data row 2 is missing (the table has 2 rows)");
}

}  // namespace
