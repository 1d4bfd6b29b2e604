#pragma once
// The fish world's three tables ("config/fishList.csv", "config/fishGroup.csv", "config/fishTide.csv")
// and the formation files' members, against the paths, formations and sheets they name.

#include <cstddef>
#include <set>

#include "tools/lint/FormationFile.h"
#include "tools/lint/PathFile.h"
#include "tools/lint/SheetIndex.h"
#include "tools/lint/TableFile.h"

/// Checks what the fish controller takes on trust: rows ordered by id, cells that say what the
/// controller reads, path entries that name swimmable paths of the right set, formations and tides
/// that exist and send fish, tide rows whose lists cover every tide group, and fish drawn from the sheet
/// of the batch they join.
class FishTableRules {
 public:
  struct Content {
    const TableFile& fishList;
    const TableFile& groups;
    const TableFile& tides;
    const PathFile& normalPaths;
    const PathFile& tidePaths;
    const FormationFile& normalFormations;
    const FormationFile& tideFormations;
    const SheetIndex& sheets;
  };

  explicit FishTableRules(const Content& content) : c_(content) {}
  void check() const;

 private:
  void checkFishRow(std::size_t row) const;
  void checkFishPaths(std::size_t row) const;
  void checkFishFrames(std::size_t row, int id) const;
  void checkMembers(const FormationFile& file, bool tide) const;
  void checkGroupRow(std::size_t row) const;
  void checkTideRow(std::size_t row, std::set<int>& ids) const;
  void checkTidePaths(std::size_t row, std::size_t groups) const;
  void checkTideFormations(std::size_t row, const std::vector<int>& formations) const;

  Content c_;
};
