/*
 * Checks the fish rows, the members of both formation files, the group rows and the tide rows, in
 * that order, against the paths, formations and sheets they refer to. Much of the work is keeping
 * index bases apart: fish rows name paths by shifted entries, group rows name formations from 1,
 * and tide rows name formations from 0. The tide rows also share a set of ids, used to catch
 * repeats and then to see that the cycle is complete. An absent table skips the rules that would
 * only repeat its absence.
 */
#include "tools/lint/FishTableRules.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "fish/Fish.h"

namespace {

constexpr const char* kFishSheet = "fishes/fish_frame";
constexpr const char* kSharkSheet = "fishes/shark";
constexpr std::size_t kFishCells = 13;
constexpr std::size_t kGroupCells = 5;
constexpr std::size_t kTideCells = 6;
// The circling waves swim the fish of these two rows.
constexpr std::size_t kCircleRows[] = {7, 8};
// Line-ups of formations up to this index join the fish sheet's batch.
constexpr int kLastBatchedFormation = 17;
// The cycle of fish tides runs these ids.
constexpr int kCycleTides[] = {1, 2, 3};

// The type is not padded: type 7 gives 7_01.png and type 12 gives 12_01.png.
std::string firstFrameOf(int type) {
  char name[32];
  std::snprintf(name, sizeof name, "%d_01.png", type);
  return name;
}

// Words the valid 0-based indices for a message: a count of 3 gives "0 to 2", and a count of 0
// gives "none" rather than "0 to -1".
std::string range(int count) {
  return count > 0 ? "0 to " + std::to_string(count - 1) : "none";
}

}  // namespace

void FishTableRules::check() const {
  // Rows count from 0, so reaching row 8 takes at least 9 rows; a table of 8 is reported. Taking
  // the largest of kCircleRows keeps the test right if the list changes order.
  if (c_.fishList.present() &&
      c_.fishList.size() <= *std::max_element(std::begin(kCircleRows), std::end(kCircleRows))) {
    c_.fishList.fileProblem("has " + std::to_string(c_.fishList.size()) +
                            " rows: the circling waves swim the fish of rows 7 and 8");
  }
  for (std::size_t row = 0; row < c_.fishList.size(); ++row) checkFishRow(row);
  checkMembers(c_.normalFormations, false);
  checkMembers(c_.tideFormations, true);
  for (std::size_t row = 0; row < c_.groups.size(); ++row) checkGroupRow(row);
  std::set<int> tideIds;
  for (std::size_t row = 0; row < c_.tides.size(); ++row) checkTideRow(row, tideIds);
  // Stops here without a tide table, since otherwise each id of the cycle would be reported as
  // lacking.
  if (!c_.tides.present()) return;
  for (int id : kCycleTides) {
    if (!tideIds.count(id)) {
      c_.tides.fileProblem("has no tide with id " + std::to_string(id) +
                           ": the cycle runs the tides 1, 2 and 3");
    }
  }
}

// The cell count comes first because the reads below use fixed columns up to 12.
void FishTableRules::checkFishRow(std::size_t row) const {
  const TableFile& t = c_.fishList;
  if (!t.expectCellCount(row, kFishCells)) return;
  std::optional<int> id = t.wholeNumber(row, 1);
  // A row may be switched off with id -1: the spawn draw passes over it.
  if (id && *id != static_cast<int>(row) && *id != -1) {
    t.problem(row, 1,
              "id " + std::to_string(*id) +
                  ": row i must hold fish type i, the controller finds a type's row by position");
  }
  t.wholeNumber(row, 2);
  t.wholeNumber(row, 3);
  for (std::size_t col : {4, 5, 12}) {
    if (std::optional<int> v = t.wholeNumber(row, col); v && *v < 0)
      t.problem(row, static_cast<int>(col), "is negative");
  }
  // Yes-or-no cells: 0 and 1 pass, and a 2 is reported because it would quietly count as no.
  for (std::size_t col : {9, 11}) {
    if (std::optional<int> v = t.wholeNumber(row, col); v && *v != 0 && *v != 1) {
      t.problem(row, static_cast<int>(col), std::to_string(*v) + " reads as no: only 1 means yes");
    }
  }
  if (std::optional<float> speed = t.decimal(row, 8); speed && *speed <= 0) {
    t.problem(row, 8, "a speed of 0 or less never moves the fish off the screen");
  }
  if (std::optional<float> price = t.decimal(row, 10); price && *price < 0) t.problem(row, 10, "is negative");
  checkFishPaths(row);
  // Frames are looked up only when the id agrees with the row. A switched-off row has no type to
  // draw, and a misplaced id has already been reported.
  if (id && *id == static_cast<int>(row)) checkFishFrames(row, *id);
}

// A Bezier entry v is the path at 1-based position v of FishPath.xml; a direct entry v names the direct
// path at 0-based position v - 2 (the controller adds the Bezier count to the stored v - 1).
void FishTableRules::checkFishPaths(std::size_t row) const {
  const TableFile& t = c_.fishList;
  const PathFile& paths = c_.normalPaths;
  std::optional<std::vector<int>> bezier = t.numberList(row, 6);
  std::optional<std::vector<int>> direct = t.numberList(row, 7);
  if (bezier) {
    for (int v : *bezier) {
      // Entries count from 1. With 10 Bezier paths, 1 to 10 pass this test and 0 or 11 are
      // reported.
      if (v < 1 || v > paths.bezierCount()) {
        t.problem(row, 6,
                  "entry " + std::to_string(v) + " names no Bezier path: " + paths.fileName() + " has " +
                      std::to_string(paths.bezierCount()) + " (entries 1 to " +
                      std::to_string(paths.bezierCount()) + ")");
      } else if (!paths.swimmable(v - 1)) {
        t.problem(row, 6, "entry " + std::to_string(v) + " names a Bezier path without segments");
      }
    }
  }
  if (direct) {
    for (int v : *direct) {
      // The lowest entry is 2 and the highest is the count plus 1: with 4 direct paths, 2 to 5
      // pass, 2 being the first path and 5 the last.
      if (v < 2 || v > paths.directCount() + 1) {
        t.problem(row, 7,
                  "entry " + std::to_string(v) + " names no direct path: entry v is direct path v - 2, so " +
                      "the " + std::to_string(paths.directCount()) + " direct paths of " + paths.fileName() +
                      " take entries 2 to " + std::to_string(paths.directCount() + 1));
      }
    }
  }
  // One empty list is fine as long as the other has entries. Both must have been readable, or an
  // unreadable list would be taken for an empty one.
  if (bezier && direct && bezier->empty() && direct->empty()) {
    t.problem(row, 6, "both path lists are empty: a fish of this type alone has no path to swim");
  }
}

// The shark is looked up in its own sheet and needs two frames there: its first swimming frame and
// the first frame of its show. The two are tested apart, so both can be reported for one row.
void FishTableRules::checkFishFrames(std::size_t row, int id) const {
  const bool shark = id == Fish::kSharkType;
  const char* sheet = shark ? kSharkSheet : kFishSheet;
  if (c_.sheets.hasSheet(sheet) && !c_.sheets.hasFrame(sheet, firstFrameOf(id))) {
    c_.fishList.problem(
        row, 1, firstFrameOf(id) + " is not in " + sheet + ".plist, the sheet of the batch this fish joins");
  }
  if (shark && c_.sheets.hasSheet(kSharkSheet) && !c_.sheets.hasFrame(kSharkSheet, "sh_s_0001.png")) {
    c_.fishList.problem(row, 1,
                        std::string("sh_s_0001.png, the first frame of the shark's show, is not in ") +
                            kSharkSheet + ".plist");
  }
}

// Members name fish types, which are row positions in the fish list, so the number of rows is the
// first type that doesn't exist.
void FishTableRules::checkMembers(const FormationFile& file, bool tide) const {
  const int types = static_cast<int>(c_.fishList.size());
  for (int index = 0; index < file.size(); ++index) {
    const _Group& group = file.formation(index);
    // All three conditions are needed: a normal formation at index 17 with no delayed member
    // counts as a batched line-up, while index 18, a delayed member or the tide file lifts the ban
    // on sharks.
    const bool batchedLineUp = !tide && index <= kLastBatchedFormation && !file.hasDelayedMember(index);
    for (int m = 0; m < group.memberCount; ++m) {
      const int type = group.members[static_cast<size_t>(m)].type;
      // Without the fish list the type can't be judged, but the shark test below still runs, as it
      // depends only on the type number.
      if (c_.fishList.present() && (type < 0 || type >= types)) {
        file.memberProblem(index, m,
                           "fish type " + std::to_string(type) + " has no row in " + c_.fishList.name() +
                               " (types " + range(types) + ")");
      } else if (batchedLineUp && type == Fish::kSharkType) {
        file.memberProblem(
            index, m,
            "is the shark, but the line-ups of formations 0 to 17 join the fish sheet's batch, "
            "which has no shark frames");
      }
    }
  }
}

// Formation numbers here count from 1, while FormationFile counts from 0, so number 1 is
// formation(0). The range is tested before the lookup, which keeps that index valid.
void FishTableRules::checkGroupRow(std::size_t row) const {
  const TableFile& t = c_.groups;
  if (!t.expectCellCount(row, kGroupCells)) return;
  const FormationFile& formations = c_.normalFormations;
  if (std::optional<int> number = t.wholeNumber(row, 1)) {
    if (*number < 1 || *number > formations.size()) {
      t.problem(row, 1,
                "formation " + std::to_string(*number) + " does not exist: " + formations.fileName() +
                    " has " + std::to_string(formations.size()) + " (numbers 1 to " +
                    std::to_string(formations.size()) + ")");
    } else if (formations.formation(*number - 1).memberCount == 0) {
      t.problem(row, 1,
                "formation " + std::to_string(*number) +
                    " has no members: once launched it never finishes, and no formation follows it");
    }
  }
  if (std::optional<std::vector<int>> paths = t.numberList(row, 3)) {
    if (paths->empty()) t.problem(row, 3, "lists no path: this row never launches its formation");
    // Unlike the entries in the fish list, these are 0-based indices used unshifted, and they
    // cover Bezier and direct paths in one range. -1 is accepted as a special value.
    for (int p : *paths) {
      if (p != -1 && !c_.normalPaths.swimmable(p)) {
        t.problem(row, 3,
                  "path " + std::to_string(p) + " is not a swimmable path index of " +
                      c_.normalPaths.fileName() + " (-1 or " + range(c_.normalPaths.size()) + ")");
      }
    }
  }
  if (std::optional<int> speed = t.wholeNumber(row, 4); speed && *speed <= 0) {
    t.problem(row, 4, "a speed of 0 or less never moves the formation, which then never finishes");
  }
}

void FishTableRules::checkTideRow(std::size_t row, std::set<int>& ids) const {
  const TableFile& t = c_.tides;
  if (!t.expectCellCount(row, kTideCells)) return;
  // Inserting fails when the id is already in the set, so with ids 1, 2, 2 the third row is
  // reported. The same set later tells check() which tides exist.
  if (std::optional<int> id = t.wholeNumber(row, 1); id && !ids.insert(*id).second) {
    t.problem(row, 1, "tide id " + std::to_string(*id) + " repeats an earlier row's: this row is never used");
  }
  std::optional<std::vector<int>> formations = t.numberList(row, 2);
  // Without a readable list there is no group count to hold the other cells against. An empty list
  // does go on: it asks for 0 entries, so no list is too short for it.
  if (!formations) return;
  if (formations->empty()) t.problem(row, 2, "names no formation: the tide sends no fish");
  checkTideFormations(row, *formations);
  checkTidePaths(row, formations->size());
}

// These are 0-based indices into the tide file, unlike the group table's numbers. The range is
// tested first, so the delay is asked only of formations that exist.
void FishTableRules::checkTideFormations(std::size_t row, const std::vector<int>& formations) const {
  const FormationFile& file = c_.tideFormations;
  for (int f : formations) {
    if (f < 0 || f >= file.size()) {
      c_.tides.problem(row, 2,
                       "formation index " + std::to_string(f) + " does not exist in " + file.fileName() +
                           " (" + range(file.size()) + ")");
    } else if (!file.hasDelayedMember(f)) {
      c_.tides.problem(row, 2,
                       "formation index " + std::to_string(f) +
                           " has no member with a delay above 0: in a tide it sends no fish");
    }
  }
}

// Cells 3, 4 and 5 run in parallel with the formations of cell 2, one entry for each group. For 3
// groups a list of 2 is reported, while a list of 4 passes.
void FishTableRules::checkTidePaths(std::size_t row, std::size_t groups) const {
  const TableFile& t = c_.tides;
  for (std::size_t col : {3, 4, 5}) {
    std::optional<std::vector<int>> list = t.numberList(row, col);
    if (list && list->size() < groups) {
      t.problem(row, static_cast<int>(col),
                "lists " + std::to_string(list->size()) + " entries for the " + std::to_string(groups) +
                    " tide groups of cell 2");
    }
    // Only cell 3 holds path indices; the lists in 4 and 5 are checked for length alone.
    if (!list || col != 3) continue;
    for (int p : *list) {
      // The draw for -1 goes by the size of the normal path file, but the index is used in the
      // tide one. With 30 normal and 20 tide paths, a draw of 25 would find nothing; equal sizes
      // or more tide paths pass.
      if (p == -1 && c_.tidePaths.size() < c_.normalPaths.size()) {
        t.problem(row, 3,
                  "path -1 draws among the " + std::to_string(c_.normalPaths.size()) + " paths of " +
                      c_.normalPaths.fileName() + ", but " + c_.tidePaths.fileName() + " has only " +
                      std::to_string(c_.tidePaths.size()) + ": some tide fish would not appear");
      } else if (p != -1 && !c_.tidePaths.swimmable(p)) {
        t.problem(row, 3,
                  "path " + std::to_string(p) + " is not a swimmable path index of " +
                      c_.tidePaths.fileName() + " (-1 or " + range(c_.tidePaths.size()) + ")");
      }
    }
  }
}
