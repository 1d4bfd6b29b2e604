/*
 * Feeds small XML texts to the FishGroup singleton and checks the formation lists it builds from
 * them. Each test writes its files into the asset folder first and then calls loadFishGroup, which
 * fills a normal list and a tide list. Lookups go by position in the file, and a flag on the
 * singleton decides which list answers when the caller names none. The singleton outlives a test
 * body, so the fixture releases it after each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "AssetFolder.h"
#include "fish/FishGroup.h"

namespace {

// The number texts are uneven on purpose: " -7" must read as -7, "12abc" as 12 and "1e2" as 100.
// The empty element in the middle must still take index 1, which puts the last formation at index
// 2.
const char* const kGroups = R"(<?xml version="1.0" encoding="UTF-8"?>
<FishGroupRoot>
  <Group_1>
    <Fish_1 type="3" delay="0" x="-40.5" y="12"/>
    <Fish_2 type=" -7" delay="-1" x="0" y="-60"/>
    <Fish_3 type="12abc" delay="2.5" x="1e2" y="0"/>
  </Group_1>
  <Nothing/>
  <Group_3><Fish_1 type="9"/></Group_3>
</FishGroupRoot>)";

// Type 5 appears nowhere in the normal groups, so finding it shows that the tide list answered.
const char* const kTideGroups = R"(<T><G><F type="5" delay="1" x="10" y="20"/></G></T>)";

class FishGroupTest : public testing::Test {
 protected:
  // Lists and the tide flag live in the singleton, so without this release they would carry over
  // into the next test.
  void TearDown() override { FishGroup::releaseObj(); }

  fishtest::AssetFolder assets;
  FishGroup* library = FishGroup::getInstance();
};

TEST_F(FishGroupTest, ReadsFormationsAndMembersInFileOrder) {
  assets.write("FishGroup.xml", kGroups);
  library->loadFishGroup();
  ASSERT_EQ(library->getSize(), 3);

  struct Member {
    int type;
    float delay, x, y;
  };
  const Member expected[] = {{3, 0, -40.5f, 12}, {-7, -1, 0, -60}, {12, 2.5f, 100, 0}};
  const _Group* first = library->getGroup(0);
  ASSERT_NE(first, nullptr);
  // Stops the test here on a wrong count, before the loop reads members that were never filled.
  ASSERT_EQ(first->memberCount, 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const _GroupFish& fish = first->members[static_cast<size_t>(i)];
    EXPECT_EQ(fish.type, expected[i].type);
    EXPECT_FLOAT_EQ(fish.delay, expected[i].delay);
    EXPECT_FLOAT_EQ(fish.x, expected[i].x);
    EXPECT_FLOAT_EQ(fish.y, expected[i].y);
  }

  EXPECT_EQ(library->getGroup(1)->memberCount, 0);
  // A member without delay or offset starts with the formation, unshifted.
  const _GroupFish& bare = library->getGroup(2)->members[0];
  EXPECT_EQ(bare.type, 9);
  EXPECT_EQ(bare.delay, 0);
  EXPECT_EQ(bare.x, 0);
  EXPECT_EQ(bare.y, 0);
}

TEST_F(FishGroupTest, TideListAndLookupsOutOfRange) {
  assets.write("FishGroup.xml", kGroups);
  assets.write("FishGroupTide.xml", kTideGroups);
  library->loadFishGroup();
  ASSERT_NE(library->getGroup(0, true), nullptr);
  EXPECT_EQ(library->getGroup(0, true)->members[0].type, 5);
  EXPECT_EQ(library->getGroup(1, true), nullptr);
  EXPECT_EQ(library->getGroup(-1, false), nullptr);
  // With the flag still off, getSize counts the normal list, so this asks for index 3, one past
  // the end.
  EXPECT_EQ(library->getGroup(library->getSize()), nullptr);

  // The flag redirects both calls that name no list: the size drops from 3 to 1, and getGroup(0)
  // returns the same pointer as the explicit tide lookup.
  library->setIsTideGroup(true);
  EXPECT_TRUE(library->getIsTideGroup());
  EXPECT_EQ(library->getSize(), 1);
  EXPECT_EQ(library->getGroup(0), library->getGroup(0, true));
}

TEST_F(FishGroupTest, ReloadMirrorsTheFilesButKeepsEverythingWhenTheMainFileIsAbsent) {
  assets.write("FishGroup.xml", kGroups);
  assets.write("FishGroupTide.xml", kTideGroups);
  library->loadFishGroup();
  // A second load must replace the lists, not append to them: the size stays 3 and does not become
  // 6.
  library->loadFishGroup();
  EXPECT_EQ(library->getSize(), 3);
  EXPECT_NE(library->getGroup(0, true), nullptr);

  // Without the main file nothing is cleared and the tide file is not read either.
  assets.remove("FishGroup.xml");
  assets.write("FishGroupTide.xml", "not xml");
  testing::internal::CaptureStderr();
  library->loadFishGroup();
  library->loadFishGroup();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(library->getSize(), 3);
  EXPECT_EQ(library->getGroup(0, true)->members[0].type, 5);

  assets.write("FishGroup.xml", kGroups);
  // With the main file back, the load runs in full, so the absent tide file now empties the tide
  // list instead of leaving the old one.
  assets.remove("FishGroupTide.xml");
  testing::internal::CaptureStderr();
  library->loadFishGroup();
  library->loadFishGroup();
  // Joining both captures lets one search cover all four loads: two without the main file and two
  // without the tide file.
  said += testing::internal::GetCapturedStderr();
  EXPECT_EQ(library->getSize(), 3);
  EXPECT_EQ(library->getGroup(0, true), nullptr);

  // A missing file is said once, however often the scenes reload.
  for (const char* file : {"FishGroup.xml is missing", "FishGroupTide.xml is missing"}) {
    EXPECT_NE(said.find(file), std::string::npos) << said;
    // Equal first and last positions mean a single occurrence. Both would also be equal if the
    // text were absent, which the check above rules out.
    EXPECT_EQ(said.find(file), said.rfind(file)) << said;
  }
}

TEST_F(FishGroupTest, MembersPastTheFiftiethAreIgnored) {
  std::string file = "<R><G>";
  // Types count up from 1, so the last kept member, index 49, must have type 50. The second group
  // shows that the three surplus members do not spill into the next formation.
  for (int i = 1; i <= 53; ++i) file += "<F type=\"" + std::to_string(i) + "\"/>";
  file += "</G><G><F type=\"99\"/></G></R>";
  assets.write("FishGroup.xml", file);
  library->loadFishGroup();
  ASSERT_EQ(library->getSize(), 2);
  EXPECT_EQ(library->getGroup(0)->memberCount, 50);
  EXPECT_EQ(library->getGroup(0)->members[49].type, 50);
  EXPECT_EQ(library->getGroup(1)->members[0].type, 99);
}

TEST_F(FishGroupTest, BrokenFileStopsTheLoadNamingIt) {
  struct Case {
    const char* file;
    const char* text;
  };
  const Case cases[] = {{"FishGroup.xml", "<R><G></R>"}, {"FishGroupTide.xml", "<R attr=\"1></R>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    assets.write("FishGroup.xml", kGroups);
    assets.write("FishGroupTide.xml", kTideGroups);
    // Overwrites one of the two good files just written, so the error can only come from the file
    // named in the case.
    assets.write(c.file, c.text);
    std::string message = fishtest::assetErrorOf([&] { library->loadFishGroup(); });
    EXPECT_NE(message.find(c.file), std::string::npos) << message;
  }
  GroupList list;
  // Called directly, the reader reports an absent file as an error, while loadFishGroup only
  // prints a message for one.
  std::string missing =
      fishtest::assetErrorOf([&] { library->loadFishGroupFromXml("NoSuchGroups.xml", list); });
  EXPECT_NE(missing.find("NoSuchGroups.xml"), std::string::npos) << missing;
}

}  // namespace
