#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <ctime>
#include <string>
#include <vector>

#include "core/CellNumbers.h"
#include "core/Common.h"

namespace {

std::vector<int> split(const std::string& text) {
  std::vector<int> out = {-7};  // appended to, never replaced
  Common::StringSplit(text, out, '_');
  out.erase(out.begin());
  return out;
}

TEST(CommonHelpers, StringSplitReadsEachPieceAsAnInteger) {
  struct Case {
    std::string text;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {"1_2_5_10", {1, 2, 5, 10}},
      {"1__2_", {1, 2}},
      {"__", {}},
      {"MAX", {800}},
      {"N/A", {0}},
      {"abc", {0}},
      {"-3_+4", {-3, 4}},
      {"12x_x12", {12, 0}},
      {"MAXI_max", {0, 0}},
      {"99999999999", {INT_MAX}},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.text), c.expected) << c.text;
}

TEST(CommonHelpers, CellNumbersReadTheLeadingNumber) {
  EXPECT_EQ(cellToInt("-2147483648"), INT_MIN);
  EXPECT_EQ(cellToInt("-99999999999"), INT_MIN);
  EXPECT_EQ(cellToInt(" 5"), 0);
  EXPECT_EQ(cellToInt("-"), 0);
  struct Case {
    const char* text;
    float expected;
  };
  // Only decimal texts count: hex, "inf" and numbers beyond float are no cell's intent.
  const Case floats[] = {
      {"1.25", 1.25f},  {"+0.5x", 0.5f}, {"-3", -3.0f},    {"x1", 0.0f},      {".5", 0.5f},
      {"-.25", -0.25f}, {"2.", 2.0f},    {"1e3", 1000.0f}, {"2.5E-1", 0.25f}, {"4e", 4.0f},
      {"4e+", 4.0f},    {"0x10", 0.0f},  {"inf", 0.0f},    {"nan", 0.0f},     {"1e99", 0.0f},
      {"-1e99", 0.0f},  {".", 0.0f},     {"-", 0.0f},      {"3,5", 3.0f},
  };
  for (const Case& c : floats) EXPECT_FLOAT_EQ(cellToFloat(c.text), c.expected) << c.text;
  // A cell is a view into the whole row: the number stops at the cell's end, not at the row's.
  EXPECT_FLOAT_EQ(cellToFloat(std::string_view("1.5,25", 3)), 1.5f);
}

TEST(CommonHelpers, AssetNamesCarryTheirImageKind) {
  EXPECT_EQ(Common::getPathWithFileName("image/start", true), "image/start.data");
  EXPECT_EQ(Common::getPathWithFileName("background/t_bg_1", false), "background/t_bg_1.d2");
  EXPECT_EQ(Common::getNoPackingPathWithFileName("pop_bg", true), "image/noPackingImages/pop_bg.data");
  EXPECT_EQ(Common::getNoPackingPathWithFileName("pop_bg", false), "image/noPackingImages/pop_bg.d2");
}

// Restores the process's zone so other tests see the machine's.
class LocalZone {
 public:
  explicit LocalZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old, hadZone_ = true;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~LocalZone() {
    if (hadZone_) {
      ::setenv("TZ", saved_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::string saved_;
  bool hadZone_ = false;
};

TEST(CommonHelpers, CalendarFieldsAreInLocalTime) {
  // 2024-01-01 00:00:00 at UTC+9 is 2023-12-31 15:00:00 UTC.
  const std::time_t newYearAtPlusNine = 1704034800;
  {
    LocalZone zone("UTC-9");  // POSIX zones count west of Greenwich as positive
    EXPECT_EQ(Common::getDateTimeByTimeStamp(newYearAtPlusNine), (DateTimeData{2024, 1, 1, 0, 0, 0}));
    EXPECT_EQ(Common::getDateTimeByTimeStamp(newYearAtPlusNine - 1),
              (DateTimeData{2023, 12, 31, 23, 59, 59}));
  }
  LocalZone zone("UTC0");
  EXPECT_EQ(Common::getDateTimeByTimeStamp(newYearAtPlusNine), (DateTimeData{2023, 12, 31, 15, 0, 0}));
}

}  // namespace
