/*
 * Lets FishPath fill bezier_ and direct_, then parses the file again and walks its elements in
 * step with those records, so that a bad value in a record is reported at its element's line. The
 * sections are found by position, not by name: the first child of the root holds the Bezier paths,
 * the second the direct ones. Both kinds share one run of indices, Bezier first, and both pass
 * their two ends to checkEnd.
 */
#include "tools/lint/PathFile.h"

#include <cstdio>

#include "engine/assets/FileUtils.h"
#include "engine/platform/Context.h"
#include "fish/XmlAssetDocument.h"

namespace {

using tinyxml2::XMLElement;

std::string pointText(kelp::Point p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%g, %g)", p.x, p.y);
  return text;
}

// Exact comparisons on purpose: the launch pushes a point off the screen only when it lies exactly on
// an edge.
bool onEdge(kelp::Point p) {
  // The second coordinate must lie within the frame as well: (0, 320) is on the left edge, (0,
  // 700) is on no edge. A corner satisfies both tests.
  bool onSide = (p.x == 0 || p.x == PathFile::kFrameWidth) && p.y >= 0 && p.y <= PathFile::kFrameHeight;
  bool onTopOrBottom =
      (p.y == 0 || p.y == PathFile::kFrameHeight) && p.x >= 0 && p.x <= PathFile::kFrameWidth;
  return onSide || onTopOrBottom;
}

std::string describe(const char* kind, int index, const XMLElement& element) {
  return std::string(kind) + " path index " + std::to_string(index) + " <" + element.Name() + ">";
}

}  // namespace

PathFile::PathFile(const std::string& fileName, LintReport& report) : xml_(fileName, report) {
  if (!kelp::Context::current().files().isFileExist(fileName)) return;
  try {
    // Must come before the walk: the section checks index bezier_ and direct_ by element position.
    FishPath::getInstance()->loadDataFromXml(fileName, bezier_, direct_);
    XmlAssetDocument document(fileName);
    const XMLElement* root = document.root();
    const XMLElement* bezierSection = root ? root->FirstChildElement() : nullptr;
    if (!bezierSection) {
      xml_.fileProblem("has no Bezier section (the first child of the root element): it holds no paths");
      return;
    }
    checkBezierSection(*bezierSection);
    const XMLElement* directSection = bezierSection->NextSiblingElement();
    if (!directSection) {
      xml_.fileProblem("has no direct section (the second child of the root element)");
      return;
    }
    // The Bezier count is where direct indices begin: after 12 Bezier paths the first direct path
    // is index 12.
    checkDirectSection(*directSection, bezierCount());
    if (size() == 0) xml_.fileProblem("holds no paths: nothing can swim this set");
  } catch (const kelp::AssetError& e) {
    xml_.fileProblem(e.what());
  }
}

bool PathFile::swimmable(int index) const {
  if (index < 0 || index >= size()) return false;
  // Direct paths have no segments to count. The order of the test matters too: an index at or
  // above bezierCount() never reaches bezier_, where it would be out of range.
  return index >= bezierCount() || bezier_[static_cast<size_t>(index)]->segmentCount > 0;
}

void PathFile::checkBezierSection(const XMLElement& section) {
  int index = 0;
  for (const XMLElement* element = section.FirstChildElement(); element;
       element = element->NextSiblingElement(), ++index) {
    // Tested before bezier_ is indexed, because the reader keeps no record for an element past its
    // limit. Returning here gives one report for the whole surplus.
    if (static_cast<size_t>(index) >= FishPath::kMaxPaths) {
      xml_.problem(*element, describe("Bezier", index, *element),
                   "is past the 50th Bezier path: the game reads only the first 50");
      return;
    }
    checkBezierPath(*element, *bezier_[static_cast<size_t>(index)], describe("Bezier", index, *element));
  }
}

void PathFile::checkBezierPath(const XMLElement& element, const _BezierPath& path, const std::string& what) {
  // Leaving here also protects the end of this method, where segmentCount - 1 would be -1 and cast
  // to a huge index.
  if (path.segmentCount == 0) {
    xml_.problem(element, what, "has no segments: a fish sent on it never appears");
    return;
  }
  int n = 0;
  for (const XMLElement* segment = element.FirstChildElement(); segment;
       segment = segment->NextSiblingElement(), ++n) {
    std::string where = what + " <" + segment->Name() + ">";
    // Stops before the fixed number of segments in the record is exceeded; the end checks after
    // the loop still run on the segments that were kept.
    if (n >= _BezierPath::kMaxSegments) {
      xml_.problem(*segment, where, "is past the fifth segment: the game reads only five");
      break;
    }
    xml_.numbers(*segment, where, {"time", "p0x", "p0y", "p1x", "p1y", "p2x", "p2y", "p3x", "p3y"},
                 {"delay"});
    const size_t s = static_cast<size_t>(n);
    if (path.durations[s] <= 0) xml_.problem(*segment, where, "takes no time: time must be above 0");
    if (path.delays[s] < 0) xml_.problem(*segment, where, "has a negative delay");
    if (n > 0) {
      // Point 3 of a segment is its end and point 0 its start. The two must match exactly: an end
      // at (100, 200) followed by a start at (100, 201) is reported as a jump.
      kelp::Point joint = path.segments[s - 1][3];
      kelp::Point start = path.segments[s][0];
      if (joint.x != start.x || joint.y != start.y) {
        xml_.problem(*segment, where,
                     "starts at " + pointText(start) + " but the segment before ends at " + pointText(joint) +
                         ": the fish jumps");
      }
    }
  }
  // Counted from the record, not the elements, so surplus segments do not move the path's end.
  // With segmentCount 3 the loop takes two steps and final is the third element. The count must
  // not exceed the number of child elements, or final would become null.
  const size_t last = static_cast<size_t>(path.segmentCount - 1);
  const XMLElement* first = element.FirstChildElement();
  const XMLElement* final = first;
  for (size_t s = 0; s < last; ++s) final = final->NextSiblingElement();
  checkEnd(*first, what, "starts", path.segments[0][0]);
  checkEnd(*final, what, "ends", path.segments[last][3]);
}

void PathFile::checkDirectSection(const XMLElement& section, int firstIndex) {
  int k = 0;
  for (const XMLElement* element = section.FirstChildElement(); element;
       element = element->NextSiblingElement(), ++k) {
    // Named by its index in the whole set, while k, its place in this section, selects the record:
    // with firstIndex 12, k = 2 is reported as index 14 and read from direct_[2].
    std::string what = describe("direct", firstIndex + k, *element);
    if (static_cast<size_t>(k) >= FishPath::kMaxPaths) {
      xml_.problem(*element, what, "is past the 50th direct path: the game reads only the first 50");
      return;
    }
    xml_.numbers(*element, what, {"time", "p0x", "p0y", "p1x", "p1y"});
    const _DirectPath& path = *direct_[static_cast<size_t>(k)];
    if (path.duration <= 0) xml_.problem(*element, what, "takes no time: time must be above 0");
    checkEnd(*element, what, "starts", path.start);
    checkEnd(*element, what, "ends", path.end);
  }
}

void PathFile::checkEnd(const XMLElement& element, const std::string& what, const char* verb, kelp::Point p) {
  if (onEdge(p)) return;
  xml_.problem(
      element, what,
      std::string(verb) + " at " + pointText(p) +
          ", not on an edge of the 1136 x 640 frame: only edge points are pushed off the screen at launch");
}
