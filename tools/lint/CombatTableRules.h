#pragma once
// The grade table ("config/userGrade.csv") and the cannon table ("config/cannon.csv"), against each
// other and the sheets their frames come from.

#include <cstddef>
#include <set>

#include "tools/lint/SheetIndex.h"
#include "tools/lint/TableFile.h"

/// Checks grades numbered from 1 without gaps, cannon ranges inside the cannon table, multipliers,
/// cards and stages that the upgrade knows, every stage above the first unlocked by some grade,
/// cannons numbered in order, frames in the sheets their sprites are drawn from, and shots whose cost
/// gives every bullet at least one coin.
class CombatTableRules {
 public:
  CombatTableRules(const TableFile& grades, const TableFile& cannons, const SheetIndex& sheets)
      : grades_(grades), cannons_(cannons), sheets_(sheets) {}
  void check() const;

 private:
  void checkGradeRow(std::size_t row, std::set<int>& stages) const;
  void checkCannonRange(std::size_t row) const;
  void checkCannonRow(std::size_t row) const;
  void checkFrame(std::size_t row, std::size_t col, const char* sheet) const;

  const TableFile& grades_;
  const TableFile& cannons_;
  const SheetIndex& sheets_;
};
