// The shipped tables, path and formation files, read the way the game reads them: every cross-reference
// between them must land, because the game looks entries up by index without checking.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "core/CSVParser.h"
#include "core/ConfigInfo.h"

namespace {

const std::string kAssets = PELAVO_SOURCE_ASSETS_DIR;
// Paths must start and end exactly on the borders of this frame, so these sizes have to agree with
// the coordinates in the path files.
constexpr float kFrameWidth = 1136.0f;
constexpr float kFrameHeight = 640.0f;
constexpr int kCannonCount = 17;
constexpr int kSharkType = 18;
// Formations up to this index are drawn through the fish sheet's batch, which cannot hold the shark.
constexpr int kLastBatchedFormation = 17;

// Uses the game's own loader, so the tests see the same rows and cells as the game does.
CSVTable readTable(const std::string& name) {
  return ConfigInfo::loadDataFromFile(kAssets + "/config/" + name);
}

// A cell that does not start with a number makes stoi throw, which fails the test. Text after the
// digits is ignored, so "3.5" reads as 3.
int toInt(const std::string& cell) {
  return std::stoi(cell);
}

// Splits a list cell at its underscores: "3_7_12" becomes 3, 7 and 12. A piece without a number
// throws, as in toInt.
std::vector<int> intList(const std::string& cell) {
  std::vector<int> values;
  for (const std::string& piece : CSVParser::parserInfoWithString(cell, '_')) {
    values.push_back(std::stoi(piece));
  }
  return values;
}

struct Point {
  float x = 0;
  float y = 0;
};

// One cubic Bezier piece of a path, from points[0] to points[3], with the two control points
// between them.
struct Segment {
  std::array<Point, 4> points;
  float time = 0;
  float delay = 0;
};

struct Line {
  Point start;
  Point end;
  float time = 0;
};

struct PathSet {
  std::vector<std::vector<Segment>> bezier;
  std::vector<Line> direct;
  // Formation and tide rows number both kinds of path together from 0, so this is the first number
  // past the end.
  int size() const { return static_cast<int>(bezier.size() + direct.size()); }
};

struct Member {
  int type = 0;
  float delay = 0;
};

using Formations = std::vector<std::vector<Member>>;

// The caller owns the document because the returned element lives inside it and dies with it. A
// failed load is reported here but does not stop the test, so callers must cope with a null root.
tinyxml2::XMLElement* loadRoot(tinyxml2::XMLDocument& doc, const std::string& name) {
  const std::string path = kAssets + "/" + name;
  EXPECT_EQ(doc.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS) << path;
  tinyxml2::XMLElement* root = doc.FirstChildElement();
  EXPECT_NE(root, nullptr) << path;
  return root;
}

// A missing attribute reads as 0.
Point attrPoint(const tinyxml2::XMLElement* e, const char* x, const char* y) {
  return {e->FloatAttribute(x), e->FloatAttribute(y)};
}

// Sections and entries are found by position, as the game finds them.
PathSet loadPaths(const std::string& name) {
  tinyxml2::XMLDocument doc;
  PathSet set;
  const tinyxml2::XMLElement* root = loadRoot(doc, name);
  const tinyxml2::XMLElement* bezierSection = root ? root->FirstChildElement() : nullptr;
  const tinyxml2::XMLElement* directSection = bezierSection ? bezierSection->NextSiblingElement() : nullptr;
  // Also reached when the file did not load. The set stays empty, and the tests that need paths
  // then fail on their own checks.
  if (!directSection) {
    ADD_FAILURE() << name << " lacks its two sections";
    return set;
  }
  for (auto* path = bezierSection->FirstChildElement(); path; path = path->NextSiblingElement()) {
    // The reference stays valid because nothing is added to the outer list until all segments of
    // this path are read.
    std::vector<Segment>& segments = set.bezier.emplace_back();
    for (auto* s = path->FirstChildElement(); s; s = s->NextSiblingElement()) {
      // A missing time reads as 0 and is caught later by the check that times are above 0, while a
      // missing delay is simply no delay.
      segments.push_back({{attrPoint(s, "p0x", "p0y"), attrPoint(s, "p1x", "p1y"), attrPoint(s, "p2x", "p2y"),
                           attrPoint(s, "p3x", "p3y")},
                          s->FloatAttribute("time"),
                          s->FloatAttribute("delay")});
    }
  }
  for (auto* path = directSection->FirstChildElement(); path; path = path->NextSiblingElement()) {
    set.direct.push_back(
        {attrPoint(path, "p0x", "p0y"), attrPoint(path, "p1x", "p1y"), path->FloatAttribute("time")});
  }
  return set;
}

Formations loadFormations(const std::string& name) {
  tinyxml2::XMLDocument doc;
  Formations formations;
  const tinyxml2::XMLElement* root = loadRoot(doc, name);
  if (!root) return formations;
  for (auto* group = root->FirstChildElement(); group; group = group->NextSiblingElement()) {
    std::vector<Member>& members = formations.emplace_back();
    for (auto* fish = group->FirstChildElement(); fish; fish = fish->NextSiblingElement()) {
      // A member without a type gets -1, which the formation test rejects as an unknown fish.
      members.push_back({fish->IntAttribute("type", -1), fish->FloatAttribute("delay")});
    }
  }
  return formations;
}

enum class Edge { None, Left, Right, Bottom, Top };

// Exact comparisons on purpose: the launch pushes a point off screen only when it lies exactly on an edge.
Edge edgeOf(Point p) {
  // The sides are tested before bottom and top, so a corner counts as left or right: (0, 0) is
  // Left and (1136, 640) is Right.
  if (p.x == 0.0f) return Edge::Left;
  if (p.x == kFrameWidth) return Edge::Right;
  if (p.y == 0.0f) return Edge::Bottom;
  if (p.y == kFrameHeight) return Edge::Top;
  return Edge::None;
}

// The borders count as inside, as they must for the points where a path enters and leaves.
bool insideFrame(Point p) {
  return p.x >= 0 && p.x <= kFrameWidth && p.y >= 0 && p.y <= kFrameHeight;
}

void expectEntersAndLeavesOnEdges(Point start, Point end) {
  const Edge in = edgeOf(start);
  const Edge out = edgeOf(end);
  EXPECT_NE(in, Edge::None) << "starts at (" << start.x << ", " << start.y << ")";
  EXPECT_NE(out, Edge::None) << "ends at (" << end.x << ", " << end.y << ")";
  // Also fails when neither point lies on an edge, since both are then None.
  EXPECT_NE(in, out) << "enters and leaves by the same edge";
}

class ContentTest : public testing::Test {
 protected:
  // Runs once before the first test of the suite, as parsing four files for each test would be
  // wasted work. The tests only read this shared data and must not change it.
  static void SetUpTestSuite() {
    normalPaths_ = loadPaths("FishPath.xml");
    tidePaths_ = loadPaths("FishPathTide.xml");
    normalFormations_ = loadFormations("FishGroup.xml");
    tideFormations_ = loadFormations("FishGroupTide.xml");
  }

  static inline PathSet normalPaths_;
  static inline PathSet tidePaths_;
  static inline Formations normalFormations_;
  static inline Formations tideFormations_;
};

// The readers take cells by position, so a missing or extra cell would shift or lose the values
// behind it.
TEST(Tables, EveryRowHoldsExactlyTheCellsItsReaderTakes) {
  struct Case {
    const char* file;
    std::size_t cells;
    std::size_t minRows;
  };
  // The floor of 19 fish rows covers ids 0 to 18, the last being the shark; the three tide rows
  // leave room for tides 1 to 3.
  for (const Case& c : {Case{"fishList.csv", 13, 19}, Case{"userGrade.csv", 11, 30},
                        Case{"cannon.csv", 8, 17}, Case{"fishGroup.csv", 5, 1}, Case{"fishTide.csv", 6, 3}}) {
    SCOPED_TRACE(c.file);
    const CSVTable table = readTable(c.file);
    EXPECT_GE(table.size(), c.minRows);
    for (std::size_t row = 0; row < table.size(); ++row) {
      EXPECT_EQ(table[row].size(), c.cells) << "row " << row;
    }
  }
  EXPECT_EQ(readTable("cannon.csv").size(), static_cast<std::size_t>(kCannonCount));
}

TEST_F(ContentTest, FishRowsAreOrderedByIdAndSwimExistingPaths) {
  const CSVTable fish = readTable("fishList.csv");
  const int bezierCount = static_cast<int>(normalPaths_.bezier.size());
  const int directCount = static_cast<int>(normalPaths_.direct.size());
  for (std::size_t row = 0; row < fish.size(); ++row) {
    SCOPED_TRACE("fish row " + std::to_string(row));
    const auto& cells = fish[row];
    ASSERT_EQ(cells.size(), 13u);
    // Cell 1 must equal the row's position counted from 0, because a fish is looked up by using
    // its id as the row index.
    EXPECT_EQ(toInt(cells[1]), static_cast<int>(row));
    EXPECT_GT(toInt(cells[4]), 0) << "weight";
    EXPECT_GE(toInt(cells[5]), 0) << "max alive";
    const std::vector<int> bezier = intList(cells[6]);
    const std::vector<int> direct = intList(cells[7]);
    EXPECT_FALSE(bezier.empty());
    EXPECT_FALSE(direct.empty());
    // Bezier entries are 1-based positions; a direct entry v names direct path v - 2.
    for (int v : bezier) EXPECT_TRUE(v >= 1 && v <= bezierCount) << "Bezier entry " << v;
    // The offset of 2 shifts the range: with 10 direct paths the entries run from 2 to 11, where 2
    // is the first path and 11 the last.
    for (int v : direct) EXPECT_TRUE(v >= 2 && v <= directCount + 1) << "direct entry " << v;
    EXPECT_GT(std::stof(cells[8]), 0.0f) << "speed";
    EXPECT_GE(std::stof(cells[10]), 2.0f) << "price";
    EXPECT_GE(toInt(cells[12]), 1) << "dead coins";
  }
}

TEST(Tables, GradesRunFromOneWithoutGapsAndEveryCannonHasItsGrade) {
  const CSVTable grades = readTable("userGrade.csv");
  std::set<int> topCannons;
  int previousTop = 0;
  int previousNeed = 0;
  for (std::size_t row = 0; row < grades.size(); ++row) {
    SCOPED_TRACE("grade row " + std::to_string(row));
    const auto& cells = grades[row];
    ASSERT_EQ(cells.size(), 11u);
    EXPECT_EQ(toInt(cells[0]), static_cast<int>(row) + 1);
    const int top = toInt(cells[1]);
    const int bottom = toInt(cells[2]);
    EXPECT_TRUE(bottom >= 1 && bottom <= top && top <= kCannonCount) << bottom << ".." << top;
    EXPECT_GE(top, previousTop);
    // Reaching a grade switches to its top cannon; the tip announces it only when the row says so.
    EXPECT_EQ(toInt(cells[7]) != 0, row > 0 && top > previousTop) << "cannon unlock flag";
    const std::vector<int> multipliers = intList(cells[4]);
    EXPECT_FALSE(multipliers.empty());
    EXPECT_TRUE(std::all_of(multipliers.begin(), multipliers.end(), [](int m) { return m >= 1; }));
    const int need = toInt(cells[5]);
    // The first row is exempt, having no earlier need to exceed. From then on the need must rise
    // strictly, or two grades would be reached at the same point.
    if (row > 0) {
      EXPECT_GT(need, previousNeed) << "upgrade need";
    }
    EXPECT_GT(std::stof(cells[6]), 0.0f) << "win factor";
    topCannons.insert(top);
    previousTop = top;
    previousNeed = need;
  }
  // Tops lie between 1 and 17, so 17 different values mean that each cannon is the top one of some
  // grade and none is skipped.
  EXPECT_EQ(topCannons.size(), static_cast<std::size_t>(kCannonCount));
}

TEST(Tables, GradeUnlocksReachEveryStageTheTopButtonsAndTheCards) {
  const CSVTable grades = readTable("userGrade.csv");
  // Grades 5 and 6 must be present, or the check on the top buttons would pass without ever
  // meeting them.
  ASSERT_GE(grades.size(), 6u);
  std::set<int> unlockedStages;
  for (std::size_t row = 0; row < grades.size(); ++row) {
    SCOPED_TRACE("grade " + std::to_string(row + 1));
    const int grade = static_cast<int>(row) + 1;
    const int cannon = toInt(grades[row][7]);
    const int function = toInt(grades[row][8]);
    const int card = toInt(grades[row][9]);
    const int stage = toInt(grades[row][10]);
    // The tip shows one unlock, cannon before card before buttons, and only the shown one is handed out.
    EXPECT_EQ(function != 0, grade == 5 || grade == 6) << "top buttons come at grades 5 and 6";
    // Buttons come last in the order of the tip, so a cannon or card on the same row would hide
    // them and they would not be handed out.
    if (function != 0) {
      EXPECT_TRUE(cannon == 0 && card == 0);
    }
    EXPECT_TRUE(card == 0 || card == 3 || card == 4 || card == 5) << card;
    // A card gives way only to a cannon, so a cannon unlock is the one thing that must not share
    // its row.
    if (card != 0) {
      EXPECT_EQ(cannon, 0);
    }
    // Stage 1 is not among the allowed values: 0 means no unlock, and only stages 2 to 4 are
    // opened by a grade.
    EXPECT_TRUE(stage == 0 || (stage >= 2 && stage <= 4)) << stage;
    if (stage != 0) {
      // The stage pop-up follows the closing of a tip that carries an unlock.
      EXPECT_TRUE(cannon != 0 || function != 0 || card != 0)
          << "stage " << stage << " unlock would never show";
      unlockedStages.insert(stage);
    }
  }
  // Compares sets, so the order of the unlocks and a stage named twice make no difference, but
  // each of the three must turn up.
  EXPECT_EQ(unlockedStages, (std::set<int>{2, 3, 4}));
}

TEST(Tables, CannonsComeInOrderAndEveryBulletCarriesACoin) {
  const CSVTable cannons = readTable("cannon.csv");
  for (std::size_t row = 0; row < cannons.size(); ++row) {
    SCOPED_TRACE("cannon row " + std::to_string(row));
    const auto& cells = cannons[row];
    ASSERT_EQ(cells.size(), 8u);
    const int number = toInt(cells[0]);
    // Cannon numbers count from 1 while rows count from 0.
    EXPECT_EQ(number, static_cast<int>(row) + 1);
    const int bullets = toInt(cells[7]);
    EXPECT_GE(bullets, 1);
    // A shot's cost is split over its bullets (five for the rebound cannons); a share of 0 breaks the
    // big-win ratio.
    const int share = (number == 11 || number == 16) ? 5 : bullets;
    // The cost must be at least the number of bullets it is split over. A cost of 4 over 5 bullets
    // would give each a whole share of 4 / 5 = 0.
    EXPECT_GE(toInt(cells[5]), share) << "base cost";
  }
}

TEST_F(ContentTest, PathsStartAndEndOnTheFrameEdgesAndNeverLeaveIt) {
  EXPECT_GE(tidePaths_.size(), normalPaths_.size())
      << "tide groups with a random path draw from the normal count";
  // Both path files obey the same rules, so one loop serves them; numbers in the failure messages
  // count from 1.
  for (const PathSet* set : {&normalPaths_, &tidePaths_}) {
    EXPECT_FALSE(set->bezier.empty());
    EXPECT_FALSE(set->direct.empty());
    EXPECT_LE(set->bezier.size(), 50u);
    EXPECT_LE(set->direct.size(), 50u);
    for (std::size_t i = 0; i < set->bezier.size(); ++i) {
      SCOPED_TRACE("Bezier path " + std::to_string(i + 1));
      const std::vector<Segment>& segments = set->bezier[i];
      // Has to stop the test on an empty path, because front and back below need at least one
      // segment.
      ASSERT_TRUE(!segments.empty() && segments.size() <= 5) << segments.size() << " segments";
      // A path runs from the first point of its first segment to the last point of its last, and
      // only these two may lie on an edge.
      expectEntersAndLeavesOnEdges(segments.front().points[0], segments.back().points[3]);
      for (std::size_t s = 0; s < segments.size(); ++s) {
        const Segment& seg = segments[s];
        EXPECT_GT(seg.time, 0.0f);
        EXPECT_GE(seg.delay, 0.0f);
        // A curve lies inside the hull of its control points, so none of them may stray off the frame.
        for (const Point& p : seg.points) EXPECT_TRUE(insideFrame(p)) << "(" << p.x << ", " << p.y << ")";
        if (s + 1 < segments.size()) {
          const Point joint = seg.points[3];
          const Point next = segments[s + 1].points[0];
          // Compared exactly, so the two files entries for a joint must hold the same numbers;
          // even a small gap would make the fish jump.
          EXPECT_TRUE(joint.x == next.x && joint.y == next.y) << "segment " << s + 1 << " is not joined";
          // Edge points are the ones the launch pushes off screen, so a joint must stay clear of
          // them.
          EXPECT_EQ(edgeOf(joint), Edge::None) << "touches an edge mid-way";
        }
      }
    }
    for (std::size_t i = 0; i < set->direct.size(); ++i) {
      SCOPED_TRACE("direct path " + std::to_string(i + 1));
      expectEntersAndLeavesOnEdges(set->direct[i].start, set->direct[i].end);
      EXPECT_GT(set->direct[i].time, 0.0f);
    }
  }
}

TEST_F(ContentTest, FormationsHoldKnownFishAndTheirRowsNameExistingPaths) {
  const int fishTypes = static_cast<int>(readTable("fishList.csv").size());
  for (const Formations* set : {&normalFormations_, &tideFormations_}) {
    for (std::size_t index = 0; index < set->size(); ++index) {
      SCOPED_TRACE("formation " + std::to_string(index));
      const std::vector<Member>& members = (*set)[index];
      EXPECT_TRUE(!members.empty() && members.size() <= 50) << members.size() << " members";
      for (const Member& m : members) {
        EXPECT_TRUE(m.type >= 0 && m.type < fishTypes) << "type " << m.type;
        // Applies to indices 0 to 17 in both files; later formations may include the shark.
        if (static_cast<int>(index) <= kLastBatchedFormation) {
          EXPECT_NE(m.type, kSharkType);
        }
      }
    }
  }
  for (const auto& row : readTable("fishGroup.csv")) {
    SCOPED_TRACE("formation row " + row[0]);
    const int number = toInt(row[1]);
    // Formation numbers in this table count from 1, unlike those in the tide table, which count
    // from 0.
    EXPECT_TRUE(number >= 1 && number <= static_cast<int>(normalFormations_.size())) << number;
    const std::vector<int> paths = intList(row[3]);
    EXPECT_FALSE(paths.empty());
    // -1 asks for a random path; other values index the Bezier and direct paths together.
    for (int p : paths) EXPECT_TRUE(p == -1 || (p >= 0 && p < normalPaths_.size())) << "path " << p;
    EXPECT_GE(toInt(row[4]), 1) << "speed";
  }
}

TEST_F(ContentTest, TidesOneToThreeExistAndEveryTideGroupSendsFish) {
  std::set<int> ids;
  for (const auto& row : readTable("fishTide.csv")) {
    SCOPED_TRACE("tide row " + row[0]);
    ids.insert(toInt(row[1]));
    const std::vector<int> formations = intList(row[2]);
    const std::vector<int> paths = intList(row[3]);
    EXPECT_FALSE(formations.empty());
    // Cells 3 to 5 run parallel to the formations in cell 2, entry by entry. They may be longer,
    // but a shorter one would leave some formation without its value.
    EXPECT_GE(paths.size(), formations.size());
    EXPECT_GE(intList(row[4]).size(), formations.size());
    EXPECT_GE(intList(row[5]).size(), formations.size());
    // The second bound is needed because the length check above only reports a failure and lets
    // the test go on.
    for (std::size_t k = 0; k < formations.size() && k < paths.size(); ++k) {
      const int f = formations[k];
      // Ends the test on a bad index, since the next statement uses it to reach into the
      // formations.
      ASSERT_TRUE(f >= 0 && f < static_cast<int>(tideFormations_.size())) << "formation " << f;
      // Only members with a delay above 0 take part in a tide.
      const auto& members = tideFormations_[f];
      EXPECT_TRUE(std::any_of(members.begin(), members.end(), [](const Member& m) { return m.delay > 0; }))
          << "tide formation " << f << " would send nothing";
      // The bound comes from the tide paths, not the normal ones that the formation rows are
      // checked against.
      EXPECT_TRUE(paths[k] == -1 || (paths[k] >= 0 && paths[k] < tidePaths_.size())) << "path " << paths[k];
    }
  }
  // Further tides are allowed, and several rows may share one id.
  EXPECT_TRUE(ids.count(1) && ids.count(2) && ids.count(3));
}

}  // namespace
