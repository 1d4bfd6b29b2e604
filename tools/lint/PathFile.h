#pragma once
// A path file ("FishPath.xml" or "FishPathTide.xml") as the linter sees it: the paths the game's own
// FishPath reader makes of it, checked against what a launch needs of a path.

#include <string>

#include <tinyxml2.h>

#include "fish/FishPath.h"
#include "tools/lint/LintReport.h"
#include "tools/lint/XmlChecks.h"

/// Reads one path file with FishPath::loadDataFromXml and walks its elements beside the records, so
/// that each problem is reported at its line: attributes that are absent or not numbers, paths
/// without segments or with more than the reader keeps, segments that do not join, non-positive
/// times, and ends that are not on an edge of the 1136 x 640 path frame (only a point exactly on an
/// edge is pushed off the screen at launch, so any other end makes the fish appear or vanish in view).
class PathFile {
 public:
  static constexpr float kFrameWidth = 1136;
  static constexpr float kFrameHeight = 640;

  /// An absent file gives an empty set without a report (the named-file check says it is missing).
  PathFile(const std::string& fileName, LintReport& report);

  const std::string& fileName() const { return xml_.fileName(); }
  int bezierCount() const { return static_cast<int>(bezier_.size()); }
  int directCount() const { return static_cast<int>(direct_.size()); }
  /// Bezier plus direct paths: the range of path indices.
  int size() const { return bezierCount() + directCount(); }
  /// True when a fish launched on path index `index` swims (a Bezier path needs a segment).
  bool swimmable(int index) const;

 private:
  void checkBezierSection(const tinyxml2::XMLElement& section);
  void checkDirectSection(const tinyxml2::XMLElement& section, int firstIndex);
  void checkBezierPath(const tinyxml2::XMLElement& element, const _BezierPath& path, const std::string& what);
  /// `verb` says which end: "starts" or "ends".
  void checkEnd(const tinyxml2::XMLElement& element, const std::string& what, const char* verb,
                kelp::Point p);

  XmlChecks xml_;
  BezierPathList bezier_;
  DirectPathList direct_;
};
