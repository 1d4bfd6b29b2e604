#pragma once
// A formation file ("FishGroup.xml" or "FishGroupTide.xml") as the linter sees it: the formations the
// game's own FishGroup reader makes of it, with the line of every formation and member.

#include <string>
#include <vector>

#include <tinyxml2.h>

#include "fish/FishGroup.h"
#include "tools/lint/LintReport.h"
#include "tools/lint/XmlChecks.h"

/// Reads one formation file with FishGroup::loadFishGroupFromXml and reports, at their lines,
/// formations without members or with more than the reader keeps and members whose attributes are
/// absent or not numbers. What members must be (fish that exist, drawn from the right sheet) needs the
/// fish list and is asked of it afterwards through the member lines kept here.
class FormationFile {
 public:
  /// Where a formation and each of its members stand in the file.
  struct Lines {
    int formation = 0;
    std::vector<int> members;
  };

  /// An absent file gives no formations without a report (the named-file check says it is missing).
  FormationFile(const std::string& fileName, LintReport& report);

  const std::string& fileName() const { return xml_.fileName(); }
  int size() const { return static_cast<int>(groups_.size()); }
  const _Group& formation(int index) const { return *groups_[static_cast<size_t>(index)]; }
  const Lines& lines(int index) const { return lines_[static_cast<size_t>(index)]; }
  /// True when some member enters after a delay: the others start at once or, in a tide, not at all.
  bool hasDelayedMember(int index) const;

  /// Reports a problem with member `member` of formation `index`.
  void memberProblem(int index, int member, const std::string& message) const;

 private:
  void checkFormation(const tinyxml2::XMLElement& element, int index);

  XmlChecks xml_;
  LintReport& report_;
  GroupList groups_;
  std::vector<Lines> lines_;
};
