/*
 * Walks the grade table row by row, then the cannon table, and files each finding with the table
 * that holds the cell. Cells are read as optionals, so a cell that yields no value skips the rules
 * that need one while the rest of its row is still judged. The grade rows share one set of
 * unlocked stages, which can be judged only after the last of them. The two tables meet in the
 * cannon range check, where the number of cannon rows bounds what a grade may name.
 */
#include "tools/lint/CombatTableRules.h"

#include <optional>
#include <string>
#include <vector>

#include "combat/CannonControler.h"

namespace {

// A row with another number of cells is skipped whole, which keeps the fixed column numbers used
// below inside the row.
constexpr std::size_t kGradeCells = 11;
constexpr std::size_t kCannonCells = 8;
constexpr int kStages = 4;
constexpr const char* kCannonSheet = "image/cannon";
constexpr const char* kBulletSheet = "image/bullet";
// The rebound cannons fire five bullets whatever their row says, and split the cost over them.
constexpr int kReboundVolley = 5;

// These are 1-based cannon numbers as in the table's first cell, so they belong to rows 10 and 15.
bool isReboundCannon(int number) {
  return number == 11 || number == 16;
}

}  // namespace

// Stage 1 needs no grade to unlock it, so the search starts at 2. If the rows unlock only 2 and 4,
// stage 3 is reported. Without the grade table this test is left out, or each stage would be
// reported for one absent file.
void CombatTableRules::check() const {
  std::set<int> stages;
  for (std::size_t row = 0; row < grades_.size(); ++row) checkGradeRow(row, stages);
  if (grades_.present()) {
    for (int stage = 2; stage <= kStages; ++stage) {
      if (!stages.count(stage)) {
        grades_.fileProblem("no grade unlocks stage " + std::to_string(stage) +
                            ": a locked stage shows the grade that unlocks it");
      }
    }
  }
  if (cannons_.present() && (cannons_.size() == 0 || cannons_.size() > CannonControler::kLabelHeights)) {
    cannons_.fileProblem("has " + std::to_string(cannons_.size()) +
                         " rows: the cannon labels are placed for cannons 1 to " +
                         std::to_string(CannonControler::kLabelHeights));
  }
  for (std::size_t row = 0; row < cannons_.size(); ++row) checkCannonRow(row);
}

void CombatTableRules::checkGradeRow(std::size_t row, std::set<int>& stages) const {
  const TableFile& t = grades_;
  if (!t.expectCellCount(row, kGradeCells)) return;
  // Row 0 must say 1 and row 4 must say 5; a missing or repeated grade therefore shows up in the
  // rows after it too.
  if (std::optional<int> grade = t.wholeNumber(row, 0); grade && *grade != static_cast<int>(row) + 1) {
    t.problem(row, 0,
              "grade " + std::to_string(*grade) +
                  ": grades run from 1 without gaps, since the row count is the highest grade");
  }
  checkCannonRange(row);
  for (std::size_t col : {3, 5}) {
    if (std::optional<int> v = t.wholeNumber(row, col); v && *v < 0)
      t.problem(row, static_cast<int>(col), "is negative");
  }
  // Each multiplier is judged by itself, so a list of 0, 1, 0 gives two problems.
  if (std::optional<std::vector<int>> multipliers = t.numberList(row, 4)) {
    if (multipliers->empty()) t.problem(row, 4, "lists no multiplier");
    for (int m : *multipliers) {
      if (m < 1) t.problem(row, 4, "multiplier " + std::to_string(m) + " makes shots free");
    }
  }
  // These three cells have no range rule; they are read only for the reading itself, and the
  // values are dropped.
  t.decimal(row, 6);
  t.wholeNumber(row, 7);
  t.wholeNumber(row, 8);
  if (std::optional<int> card = t.wholeNumber(row, 9); card && *card != 0 && (*card < 3 || *card > 5)) {
    t.problem(row, 9, "card " + std::to_string(*card) + " is none of 0, 3, 4 and 5");
  }
  // 0 stands for a grade that unlocks nothing. 1 and 5 are both reported and stay out of the set,
  // so a wrong number can't hide a stage that no grade unlocks.
  if (std::optional<int> stage = t.wholeNumber(row, 10)) {
    if (*stage != 0 && (*stage < 2 || *stage > kStages)) {
      t.problem(row, 10, "stage " + std::to_string(*stage) + " is neither 0 nor a stage from 2 to 4");
    } else if (*stage != 0) {
      stages.insert(*stage);
    }
  }
}

void CombatTableRules::checkCannonRange(std::size_t row) const {
  std::optional<int> top = grades_.wholeNumber(row, 1);
  std::optional<int> bottom = grades_.wholeNumber(row, 2);
  const int cannons = static_cast<int>(cannons_.size());
  for (auto [col, value] : {std::pair{1, top}, std::pair{2, bottom}}) {
    // Without the cannon table the count says nothing about which cannons exist, so the bounds are
    // tested only when it is present.
    if (value && cannons_.present() && (*value < 1 || *value > cannons)) {
      grades_.problem(row, col,
                      "cannon " + std::to_string(*value) + " is not in " + cannons_.name() +
                          " (cannons 1 to " + std::to_string(cannons) + ")");
    }
  }
  // Equal ends pass, as a grade may have a single cannon. This needs no cannon table, so it runs
  // even when the bounds could not be tested.
  if (top && bottom && *bottom > *top) {
    grades_.problem(
        row, 2,
        "the lowest cannon " + std::to_string(*bottom) + " is above the highest " + std::to_string(*top));
  }
}

void CombatTableRules::checkCannonRow(std::size_t row) const {
  const TableFile& t = cannons_;
  if (!t.expectCellCount(row, kCannonCells)) return;
  const int number = static_cast<int>(row) + 1;
  if (std::optional<int> n = t.wholeNumber(row, 0); n && *n != number) {
    t.problem(
        row, 0,
        "cannon " + std::to_string(*n) + ": row r is cannon r + 1, the game finds a cannon by position");
  }
  checkFrame(row, 2, kCannonSheet);
  checkFrame(row, 3, kBulletSheet);
  checkFrame(row, 4, kBulletSheet);
  checkFrame(row, 6, kCannonSheet);
  std::optional<int> cost = t.wholeNumber(row, 5);
  std::optional<int> bullets = t.wholeNumber(row, 7);
  if (bullets && *bullets < 1) t.problem(row, 7, "a shot needs at least one bullet");
  if (cost && *cost < 1) t.problem(row, 5, "a shot must cost at least one coin");
  // A rebound cannon divides by 5 even if its row says 1. For the others an unreadable bullet cell
  // counts as 1, which leaves the cost to be judged alone.
  const int share = isReboundCannon(number) ? kReboundVolley : (bullets ? *bullets : 1);
  // Whole-number division: a cost of 4 over 5 bullets gives 0 and is reported, while 5 over 5
  // gives 1 and passes. The test of share comes before the division because the bullet cell may
  // hold 0.
  if (cost && *cost >= 1 && share >= 1 && *cost / share < 1) {
    t.problem(row, 5,
              "a cost of " + std::to_string(*cost) + " split over " + std::to_string(share) +
                  " bullets leaves each bullet 0 coins at multiplier 1");
  }
}

void CombatTableRules::checkFrame(std::size_t row, std::size_t col, const char* sheet) const {
  const std::vector<std::string>& cells = cannons_.cells(row);
  // With no sheet to look in, every frame name would fail, so the check is passed over.
  if (!sheets_.hasSheet(sheet) || col >= cells.size()) return;
  if (!sheets_.hasFrame(sheet, cells[col])) {
    cannons_.problem(row, static_cast<int>(col),
                     cells[col] + " is not in " + sheet + ".plist, where it is drawn from");
  }
}
