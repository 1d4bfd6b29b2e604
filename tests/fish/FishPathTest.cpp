/*
 * Loads path files into the FishPath singleton and checks the curves and straight lines it holds.
 * The reader goes by nesting: the root's first child lists Bezier paths made of segments, and its
 * second lists direct paths. A normal set and a tide set are kept side by side, and a flag picks
 * the one used by lookups that name no set. Each test writes its files before calling loadPath,
 * and the fixture releases the singleton afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "AssetFolder.h"
#include "fish/FishPath.h"

namespace {

using kelp::Point;

// Element names differ from the shipped files on purpose: only the nesting may matter.
const char* const kPaths = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root>
  <Curves>
    <Path_1>
      <Bezier_1 time="4.5" delay="1.25" p0x="0" p0y="100" p1x="200" p1y="400" p2x="500" p2y="-50" p3x="600" p3y="300"/>
      <Bezier_2 time="3" delay="0" p0x="600" p0y="300" p1x="700" p1y="320" p2x="900" p2y="500" p3x="1136" p3y="640"/>
    </Path_1>
    <Empty/>
  </Curves>
  <Lines>
    <Path_1 time="12" p0x="0" p0y="200" p1x="1136" p1y="250"/>
    <Path_2 time=" +1.5e1" p0x="-.5" p0y="640" p1x="abc" p1y="0"/>
  </Lines>
</Root>)";

// One curve with one segment and an empty list of lines, so the tide sizes are 1 and 0 and differ
// from the normal 2 and 2.
const char* const kTidePaths =
    R"(<R><B><P><S time="2" p0x="1" p0y="2" p1x="3" p1y="4" p2x="5" p2y="6" p3x="7" p3y="8"/></P></B><D/></R>)";

class FishPathTest : public testing::Test {
 protected:
  // Drops the loaded sets and the tide flag, which would otherwise reach the next test through the
  // singleton.
  void TearDown() override { FishPath::releaseObj(); }

  fishtest::AssetFolder assets;
  FishPath* library = FishPath::getInstance();
};

void expectPoints(const std::array<Point, 4>& points, const std::array<Point, 4>& expected) {
  // Names the index in the message, since a failure inside this helper does not show which of the
  // four points was wrong.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(points[i], expected[i]) << "point p" << i;
}

TEST_F(FishPathTest, ReadsBezierAndDirectPathsInFileOrder) {
  assets.write("FishPath.xml", kPaths);
  library->loadPath();
  // The empty element counts as a path with no segments, hence two curves and not one.
  ASSERT_EQ(library->getBezierSize(false), 2);
  ASSERT_EQ(library->getDirectSize(false), 2);
  EXPECT_EQ(library->getPathSize(), 4);

  const _BezierPath* curve = library->getBezierPath(0, false);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->segmentCount, 2);
  expectPoints(curve->segments[0], {Point(0, 100), Point(200, 400), Point(500, -50), Point(600, 300)});
  expectPoints(curve->segments[1], {Point(600, 300), Point(700, 320), Point(900, 500), Point(1136, 640)});
  EXPECT_FLOAT_EQ(curve->durations[0], 4.5f);
  EXPECT_FLOAT_EQ(curve->delays[0], 1.25f);
  EXPECT_FLOAT_EQ(curve->durations[1], 3);
  EXPECT_EQ(curve->delays[1], 0);

  const _BezierPath* empty = library->getBezierPath(1, false);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->segmentCount, 0);

  const _DirectPath* line = library->getDirectPath(0, false);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->start, Point(0, 200));
  EXPECT_EQ(line->end, Point(1136, 250));
  EXPECT_FLOAT_EQ(line->duration, 12);
  // Numbers are decimal texts read from their start: whitespace and sign allowed, junk reads as 0.
  const _DirectPath* odd = library->getDirectPath(1, false);
  ASSERT_NE(odd, nullptr);
  // " +1.5e1" reads as 15 and "-.5" as -0.5, while "abc" gives 0 without stopping the load.
  EXPECT_FLOAT_EQ(odd->duration, 15);
  EXPECT_EQ(odd->start, Point(-0.5f, 640));
  EXPECT_EQ(odd->end, Point(0, 0));
}

TEST_F(FishPathTest, LookupsOutOfRangeGiveNull) {
  assets.write("FishPath.xml", kPaths);
  assets.write("FishPathTide.xml", kTidePaths);
  library->loadPath();
  for (bool tide : {false, true}) {
    SCOPED_TRACE(tide);
    EXPECT_EQ(library->getBezierPath(-1, tide), nullptr);
    // The size is itself the first invalid index, so this checks the upper bound exactly.
    EXPECT_EQ(library->getBezierPath(library->getBezierSize(tide), tide), nullptr);
    EXPECT_EQ(library->getDirectPath(-1, tide), nullptr);
    EXPECT_EQ(library->getDirectPath(library->getDirectSize(tide), tide), nullptr);
  }
  // The tide file lists no direct paths, so even index 0 is out of range.
  EXPECT_EQ(library->getDirectTidePath(0), nullptr);
}

TEST_F(FishPathTest, TideSetIsSeparateAndTheFlagSwitchesOnlyOneArgumentLookups) {
  assets.write("FishPath.xml", kPaths);
  assets.write("FishPathTide.xml", kTidePaths);
  library->loadPath();
  ASSERT_EQ(library->getBezierTideSize(), 1);
  EXPECT_EQ(library->getDirectTideSize(), 0);
  EXPECT_EQ(library->getBezierTidePath(0)->segments[0][3], Point(7, 8));

  EXPECT_EQ(library->getBezierPath(0), library->getBezierPath(0, false));
  library->setTidePath(true);
  EXPECT_TRUE(library->getTidePath());
  EXPECT_EQ(library->getBezierPath(0), library->getBezierTidePath(0));
  EXPECT_EQ(library->getBezierSize(), 1);
  EXPECT_EQ(library->getDirectSize(), 0);
  // getPathSize still gives the normal set's 2 + 2 with the flag on; the tide set would give 1 +
  // 0.
  EXPECT_EQ(library->getPathSize(), 4);
}

TEST_F(FishPathTest, AbsentTideFileLeavesTheTideSetEmptyAndReloadingGivesTheSameLibrary) {
  assets.write("FishPath.xml", kPaths);
  assets.write("FishPathTide.xml", kTidePaths);
  library->loadPath();
  assets.remove("FishPathTide.xml");
  testing::internal::CaptureStderr();
  library->loadPath();
  // The second load without the tide file must not repeat the message; the equal first and last
  // positions below confirm that.
  library->loadPath();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("FishPathTide.xml is missing"), std::string::npos) << said;
  EXPECT_EQ(said.find("FishPathTide.xml"), said.rfind("FishPathTide.xml")) << "said once: " << said;
  // The earlier load had put one tide curve here, so zero shows that an absent file clears the set
  // instead of keeping the old one.
  EXPECT_EQ(library->getBezierTideSize(), 0);
  EXPECT_EQ(library->getDirectTideSize(), 0);
  // Three loads still give two curves: each load replaces the normal set instead of adding to it.
  ASSERT_EQ(library->getBezierSize(false), 2);
  EXPECT_EQ(library->getDirectSize(false), 2);
  EXPECT_EQ(library->getBezierPath(0, false)->segments[1][3], Point(1136, 640));

  // Without the normal set no fish could swim: the launch stops rather than play an empty stage.
  assets.remove("FishPath.xml");
  const std::string message = fishtest::assetErrorOf([&] { library->loadPath(); });
  EXPECT_NE(message.find("FishPath.xml"), std::string::npos) << message;
}

TEST_F(FishPathTest, ExtraSegmentsAndPathsAreIgnoredAndMissingAttributesKeepInitialValues) {
  std::string segments;
  for (int i = 1; i <= 7; ++i) {
    // The time and p0x of each segment equal its number, so the last kept one, index 4, must show
    // 5. The points left out of a segment read as (0, 0).
    segments += "<S time=\"" + std::to_string(i) + "\" p0x=\"" + std::to_string(i) + "\" p0y=\"0\"/>";
  }
  std::string file = "<R><B><P>" + segments + "</P>";
  // Together with the path before the loop this makes 56 curves, and the lines below also come to
  // 56; both lists stop at 50.
  for (int i = 0; i < 55; ++i) file += "<P/>";
  file += "</B><D><P p0x=\"5\"/>";
  for (int i = 0; i < 55; ++i) file += "<P/>";
  file += "</D></R>";
  assets.write("FishPath.xml", file);
  library->loadPath();

  EXPECT_EQ(library->getBezierSize(false), 50);
  EXPECT_EQ(library->getDirectSize(false), 50);
  const _BezierPath* full = library->getBezierPath(0, false);
  EXPECT_EQ(full->segmentCount, 5);
  EXPECT_FLOAT_EQ(full->durations[4], 5);
  EXPECT_EQ(full->segments[4][0], Point(5, 0));
  EXPECT_EQ(full->segments[4][3], Point(0, 0));

  const _BezierPath* blank = library->getBezierPath(1, false);
  // A curve without segments still holds the initial duration of 20.
  EXPECT_FLOAT_EQ(blank->durations[0], 20);
  const _DirectPath* partial = library->getDirectPath(0, false);
  // Only p0x was given. The rest keeps its initial values: y 320, the end at (1136, 320) and a
  // duration of 20.
  EXPECT_EQ(partial->start, Point(5, 320));
  EXPECT_EQ(partial->end, Point(1136, 320));
  EXPECT_FLOAT_EQ(partial->duration, 20);
}

TEST_F(FishPathTest, BrokenFileStopsTheLoadNamingIt) {
  // In order: a tag closed out of turn, an empty file, text without any element, and a root that
  // is never closed. A tide file may be absent, but one that is present must parse.
  const char* const broken[] = {"<R><B><P></B></R>", "", "just text", "<R><B/>"};
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    // The normal file is valid in every round, so the error has to name the tide file.
    assets.write("FishPath.xml", kPaths);
    assets.write("FishPathTide.xml", text);
    std::string message = fishtest::assetErrorOf([&] { library->loadPath(); });
    EXPECT_NE(message.find("FishPathTide.xml"), std::string::npos) << message;
  }
}

}  // namespace
