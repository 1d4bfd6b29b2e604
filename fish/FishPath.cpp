/*
 * Reads swim paths from XML into four lists, Bezier and direct for the normal and tide sets, and
 * serves them by index. loadPath clears everything, then fills the normal pair and, if its file
 * exists, the tide pair; loadDataFromXml does the parsing for both. Lookups pick a list by the
 * tide argument and share one bounds check. A reload or releaseObj destroys the records, so
 * pointers from earlier lookups must not be kept across either.
 */
#include "fish/FishPath.h"

#include <string>

#include "core/NeverDestroyed.h"
#include "engine/assets/FileUtils.h"
#include "engine/platform/Context.h"
#include "fish/XmlAssetDocument.h"

namespace {

using tinyxml2::XMLElement;

std::unique_ptr<FishPath>& instanceSlot() {
  static NeverDestroyed<std::unique_ptr<FishPath>> instance;
  return instance.value;
}

// Reads a point from two attributes; an absent coordinate keeps the point's current value.
void readPoint(const XMLElement& element, const char* xName, const char* yName, kelp::Point& point) {
  point.x = XmlAssetDocument::floatAttribute(element, xName, point.x);
  point.y = XmlAssetDocument::floatAttribute(element, yName, point.y);
}

std::unique_ptr<_BezierPath> readBezierPath(const XMLElement& pathElement) {
  auto path = std::make_unique<_BezierPath>();
  // The loop stops once five segments are stored, so n stays within 0 to 4 and the array accesses
  // below are in range.
  for (const XMLElement* segment = pathElement.FirstChildElement();
       segment && path->segmentCount < _BezierPath::kMaxSegments; segment = segment->NextSiblingElement()) {
    int n = path->segmentCount;
    path->durations[n] = XmlAssetDocument::floatAttribute(*segment, "time", path->durations[n]);
    path->delays[n] = XmlAssetDocument::floatAttribute(*segment, "delay", path->delays[n]);
    std::array<kelp::Point, 4>& points = path->segments[n];
    readPoint(*segment, "p0x", "p0y", points[0]);
    readPoint(*segment, "p1x", "p1y", points[1]);
    readPoint(*segment, "p2x", "p2y", points[2]);
    readPoint(*segment, "p3x", "p3y", points[3]);
    path->segmentCount = n + 1;
  }
  return path;
}

std::unique_ptr<_DirectPath> readDirectPath(const XMLElement& pathElement) {
  auto path = std::make_unique<_DirectPath>();
  // Each current value serves as the fallback, so an element with no attributes runs from (0, 320)
  // to (1136, 320) in 20 seconds.
  path->duration = XmlAssetDocument::floatAttribute(pathElement, "time", path->duration);
  readPoint(pathElement, "p0x", "p0y", path->start);
  readPoint(pathElement, "p1x", "p1y", path->end);
  return path;
}

template <class Record>
const Record* recordAt(const std::vector<std::unique_ptr<Record>>& list, int index) {
  // With 3 records, indices 0 to 2 pass, while -1 and 3 answer null.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

}  // namespace

FishPath* FishPath::getInstance() {
  std::unique_ptr<FishPath>& slot = instanceSlot();
  if (!slot) slot.reset(new FishPath());
  return slot.get();
}

void FishPath::releaseObj() {
  instanceSlot().reset();
}

void FishPath::loadPath() {
  // Clearing comes before the file check, so when the exception below is thrown the library is
  // empty, not holding its former paths.
  removeAllPathData();
  // Without the normal set no fish could swim: the stage would run empty, so the launch stops.
  if (!kelp::Context::current().files().isFileExist(kNormalFile)) {
    throw kelp::AssetError(std::string("missing or unreadable asset: ") + kNormalFile);
  }
  loadDataFromXml(kNormalFile, normalBezier_, normalDirect_);
  if (XmlAssetDocument::optionalAssetExists(kTideFile, "fish tides have no paths to swim",
                                            tideMissingReported_)) {
    loadDataFromXml(kTideFile, tideBezier_, tideDirect_);
  }
}

void FishPath::removeAllPathData() {
  normalBezier_.clear();
  normalDirect_.clear();
  tideBezier_.clear();
  tideDirect_.clear();
}

void FishPath::loadDataFromXml(const std::string& fileName, BezierPathList& bezierList,
                               DirectPathList& directList) {
  if (!kelp::Context::current().files().isFileExist(fileName)) return;
  XmlAssetDocument document(fileName);
  // Sections are found by position, never by name: first child Bezier paths, next sibling direct paths.
  const XMLElement* root = document.root();
  const XMLElement* bezierSection = root ? root->FirstChildElement() : nullptr;
  if (!bezierSection) return;
  // The cap counts what the list already holds: a list arriving with 48 paths takes 2 more.
  for (const XMLElement* path = bezierSection->FirstChildElement(); path && bezierList.size() < kMaxPaths;
       path = path->NextSiblingElement()) {
    // A path without segments still takes an index, so those after it keep their numbers;
    // pathLaunch::pathExists reports it as absent.
    bezierList.push_back(readBezierPath(*path));
  }
  // A file with only direct paths still needs an empty first section, or its direct section would
  // be read as Bezier paths.
  const XMLElement* directSection = bezierSection->NextSiblingElement();
  if (!directSection) return;
  for (const XMLElement* path = directSection->FirstChildElement(); path && directList.size() < kMaxPaths;
       path = path->NextSiblingElement()) {
    directList.push_back(readDirectPath(*path));
  }
}

const _BezierPath* FishPath::getBezierPath(int index, bool tide) const {
  return recordAt(tide ? tideBezier_ : normalBezier_, index);
}

const _DirectPath* FishPath::getDirectPath(int index, bool tide) const {
  return recordAt(tide ? tideDirect_ : normalDirect_, index);
}

int FishPath::getBezierSize(bool tide) const {
  return static_cast<int>((tide ? tideBezier_ : normalBezier_).size());
}

int FishPath::getDirectSize(bool tide) const {
  return static_cast<int>((tide ? tideDirect_ : normalDirect_).size());
}

int FishPath::getPathSize() const {
  // With 12 Bezier and 8 direct paths this gives 20: valid indices run from 0 to 19, and index 12
  // is direct path 0.
  return getBezierSize(false) + getDirectSize(false);
}
