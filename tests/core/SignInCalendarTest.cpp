// The daily sign-in calendar: which ladder day a visit gets, from the stored keys and the wall clock,
// in a time zone with daylight saving (Berlin), on the local calendar.

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "core/StoreKeys.h"
#include "core/WallClock.h"
#include "tests/engine/ScopedEnv.h"

namespace profile_test {
namespace {

// Seconds since the epoch of a local time "YYYY-MM-DD HH:MM" in the zone in force.
std::time_t local(const char* when) {
  // The braces zero the fields that sscanf does not fill, so the seconds are 0.
  std::tm fields{};
  std::sscanf(when, "%d-%d-%d %d:%d", &fields.tm_year, &fields.tm_mon, &fields.tm_mday, &fields.tm_hour,
              &fields.tm_min);
  fields.tm_year -= 1900;
  fields.tm_mon -= 1;
  // With -1, mktime works out from the zone whether summer time applies. With 0, "2026-06-10
  // 12:00" would be taken as winter time and come out an hour late.
  fields.tm_isdst = -1;
  return std::mktime(&fields);
}

struct Visit {
  const char* when;  // local time; null for `raw`
  // 0 means that the visit pays nothing; otherwise it is the ladder day, 1 to 7.
  int day;           // what getContinueSignDay answers
  std::time_t raw = 0;
};

// A run of visits made in order against one store, so each expected day depends on the visits
// before it.
struct Calendar {
  const char* what;
  std::vector<Visit> visits;
};

class SignInCalendarTest : public ProfileTest {
 protected:
  // Members are initialised before this body runs, so tzset already finds the zone set by `zone`.
  SignInCalendarTest() { tzset(); }
  ~SignInCalendarTest() override {
    // The clock installed by visitAt stays in force after the visit, so it is taken out here
    // before the next test.
    WallClock::set(nullptr);
    tzset();
  }

  int visitAt(std::time_t now) {
    WallClock::set([now] { return timeval{now, 0}; });
    return Common::getInstance()->getContinueSignDay();
  }

  kelp::test::ScopedEnv zone{"TZ", "Europe/Berlin"};
};

TEST_F(SignInCalendarTest, VisitsClimbTheLadderOnConsecutiveCalendarDays) {
  // Dates count here, not elapsed seconds. Local midnight to midnight is 82800 s on 29 March and
  // 90000 s on 25 October, yet both calendars climb from 1 to 2. A visit that pays 0 leaves the
  // ladder as it was: after 10 March, the visits on 9 March and at the largest time_t do not stop
  // 11 March from paying 2.
  const std::vector<Calendar> calendars = {
      {"first launch, then the same day", {{"2026-03-10 09:00", 1}, {"2026-03-10 23:59", 0}}},
      {"six days in a row, then a day skipped",
       {{"2026-05-01 08:00", 1},
        {"2026-05-02 21:00", 2},
        {"2026-05-03 07:00", 3},
        {"2026-05-04 12:00", 4},
        {"2026-05-05 12:00", 5},
        {"2026-05-06 12:00", 6},
        {"2026-05-08 12:00", 1}}},
      {"after day 7 the ladder starts again",
       {{"2026-05-01 12:00", 1},
        {"2026-05-02 12:00", 2},
        {"2026-05-03 12:00", 3},
        {"2026-05-04 12:00", 4},
        {"2026-05-05 12:00", 5},
        {"2026-05-06 12:00", 6},
        {"2026-05-07 12:00", 7},
        {"2026-05-08 12:00", 1}}},
      {"23 hours apart across one midnight", {{"2026-06-10 12:00", 1}, {"2026-06-11 11:00", 2}}},
      {"25 hours apart across two midnights", {{"2026-06-10 23:30", 1}, {"2026-06-12 00:30", 1}}},
      {"the 23-hour day of spring", {{"2026-03-29 10:00", 1}, {"2026-03-30 10:00", 2}}},
      {"the 25-hour day of autumn", {{"2026-10-25 10:00", 1}, {"2026-10-26 10:00", 2}}},
      {"a clock set back a day pays nothing; the ladder goes on from the real day",
       {{"2026-03-10 12:00", 1}, {"2026-03-09 12:00", 0}, {"2026-03-10 18:00", 0}, {"2026-03-11 12:00", 2}}},
      {"a clock moved back and forth never pays a date twice",
       {{"2026-03-10 12:00", 1},
        {"2026-03-07 12:00", 0},
        {"2026-03-09 12:00", 0},
        {"2026-03-10 12:00", 0},
        {"2026-03-11 12:00", 2},
        {"2026-03-11 13:00", 0}}},
      {"a clock past what the calendar shows pays nothing and records nothing",
       {{"2026-03-10 12:00", 1},
        {nullptr, 0, std::numeric_limits<std::time_t>::max()},
        {"2026-03-11 12:00", 2}}},
      {"a clock before 1970 on a first launch", {{nullptr, 1, -86400 * 400L}, {nullptr, 0, -86400 * 400L}}},
  };
  for (const Calendar& calendar : calendars) {
    SCOPED_TRACE(calendar.what);
    // Only this key is reset. The reward stamp and the ladder day keep the values of the previous
    // calendar, and the first visit must still pay 1, even where the dates run backwards: the
    // third calendar starts on 1 May after the second ended on 8 May.
    store().setString(storekey::kSignFirstDayTime, "");
    for (const Visit& visit : calendar.visits) {
      std::time_t now = visit.when ? local(visit.when) : visit.raw;
      EXPECT_EQ(visitAt(now), visit.day) << (visit.when ? visit.when : std::to_string(now).c_str());
    }
  }
}

TEST_F(SignInCalendarTest, ASignInIsStoredAtOnceAndAStampThatDoesNotParseReadsAs1970) {
  std::time_t now = local("2026-03-10 12:00");
  EXPECT_EQ(visitAt(now), 1);
  // The keys are read back right after the visit with no saving step in between, so
  // getContinueSignDay has to write them itself.
  kelp::Store stored = disk();
  EXPECT_EQ(stored.getString(storekey::kSignFirstDayTime), std::to_string(now));
  EXPECT_EQ(stored.getString(storekey::kSignRewardDatestamp), std::to_string(now));
  EXPECT_EQ(stored.getInt(storekey::kSignContinueDay), 1);

  // 1773140400 is this very moment, 12:00 in Berlin on 10 March 2026. A parser that put up with
  // the trailing letters or the leading space would see a visit already paid today and answer 0.
  // The last text is too large for 64 bits.
  for (const char* damaged : {"yesterday", "1773140400abc", " 1773140400", "99999999999999999999999"}) {
    SCOPED_TRACE(damaged);
    store().setString(storekey::kSignFirstDayTime, damaged);
    store().setString(storekey::kSignRewardDatestamp, damaged);
    // With day 3 stored, a ladder wrongly carried on would answer 4 instead of 1.
    store().setInt(storekey::kSignContinueDay, 3);
    EXPECT_EQ(visitAt(now), 1);
  }
}

TEST_F(SignInCalendarTest, OnlyAClimbedDayIsCopiedForTheNoNetworkReader) {
  store().setBool(storekey::kSignWithNoNetWork, true);
  // The default of -1 tells a key that was never written from a stored day.
  auto copy = [&] { return store().getInt(storekey::kSignWithNoNetWorkDayTime, -1); };
  EXPECT_EQ(visitAt(local("2026-04-01 12:00")), 1);
  EXPECT_EQ(copy(), -1);
  EXPECT_EQ(visitAt(local("2026-04-02 12:00")), 2);
  EXPECT_EQ(copy(), 2);
  // 3 and 4 April are skipped, so the ladder falls back to 1, and the copy keeps the 2 of the last
  // climbed day.
  EXPECT_EQ(visitAt(local("2026-04-05 12:00")), 1);
  EXPECT_EQ(copy(), 2);

  store().setBool(storekey::kSignWithNoNetWork, false);
  EXPECT_EQ(visitAt(local("2026-04-06 12:00")), 2);
  EXPECT_EQ(copy(), 2);
}

}  // namespace
}  // namespace profile_test
