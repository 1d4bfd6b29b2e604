#pragma once
// The library of authored swim paths, read from "FishPath.xml" (normal set) and "FishPathTide.xml"
// (tide set).
//
// Inside one set a path index names any path: 0 to B - 1 the Bezier paths in file order, B onwards the
// direct paths (index - B within the direct list).
//
// Reading is forgiving where the data only lacks something and strict where the file is broken:
// - without "FishPath.xml" no fish could swim, so loading throws kelp::AssetError naming it;
// - without "FishPathTide.xml" the tide set stays empty, and stderr says so once;
// - a file that exists but cannot be read, or is not well-formed XML, throws kelp::AssetError naming it;
// - a missing root element, Bezier section or direct section simply contributes no paths;
// - a segment or direct path without one of its attributes keeps that field's initial value
//   (20 s, a (0, 0) point, no delay), so a careless edit still gives a path rather than garbage;
// - segments past the fifth of one path and paths past the fiftieth of one kind are ignored;
// - a lookup with an index out of range answers null, and callers skip that launch.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

/// One path made of up to five cubic Bezier segments; segment i + 1 starts where segment i ends.
struct _BezierPath {
  static constexpr int kMaxSegments = 5;

  /// Segments in use, 0 to kMaxSegments.
  int segmentCount = 0;
  /// Per segment: start, first control point, second control point, end.
  std::array<std::array<kelp::Point, 4>, kMaxSegments> segments{};
  /// Seconds each segment takes.
  std::array<float, kMaxSegments> durations{20, 20, 20, 20, 20};
  /// Seconds of rest after each segment; 0 means none.
  std::array<float, kMaxSegments> delays{};
};

/// One straight path from start to end.
struct _DirectPath {
  kelp::Point start{0, 320};
  kelp::Point end{1136, 320};
  float duration = 20;
};

using BezierPathList = std::vector<std::unique_ptr<_BezierPath>>;
using DirectPathList = std::vector<std::unique_ptr<_DirectPath>>;

/// Process-wide path library; lookups hand out the library's own records, valid until the next load.
class FishPath {
 public:
  /// Paths of one kind kept per file; later ones are ignored.
  static constexpr size_t kMaxPaths = 50;
  static constexpr const char* kNormalFile = "FishPath.xml";
  static constexpr const char* kTideFile = "FishPathTide.xml";

  /// The single instance, made empty on first use.
  static FishPath* getInstance();
  /// Destroys the instance; the next getInstance() makes a new, empty one.
  static void releaseObj();

  virtual ~FishPath() = default;

  /// Selects the set that the one-argument lookups answer from.
  virtual bool getTidePath() const { return tidePath_; }
  virtual void setTidePath(bool tidePath) { tidePath_ = tidePath; }

  /// Discards both sets and reads both files again; throws kelp::AssetError when the normal set's
  /// file is missing.
  void loadPath();
  void removeAllPathData();
  /// Appends the paths of `fileName` to the lists; an absent file adds nothing.
  void loadDataFromXml(const std::string& fileName, BezierPathList& bezierList, DirectPathList& directList);

  const _BezierPath* getBezierPath(int index, bool tide) const;
  const _DirectPath* getDirectPath(int index, bool tide) const;
  int getBezierSize(bool tide) const;
  int getDirectSize(bool tide) const;
  /// Bezier plus direct paths of the normal set, whatever the flag says.
  int getPathSize() const;

  const _BezierPath* getBezierPath(int index) const { return getBezierPath(index, tidePath_); }
  const _DirectPath* getDirectPath(int index) const { return getDirectPath(index, tidePath_); }
  int getBezierSize() const { return getBezierSize(tidePath_); }
  int getDirectSize() const { return getDirectSize(tidePath_); }

  const _BezierPath* getBezierTidePath(int index) const { return getBezierPath(index, true); }
  const _DirectPath* getDirectTidePath(int index) const { return getDirectPath(index, true); }
  int getBezierTideSize() const { return getBezierSize(true); }
  int getDirectTideSize() const { return getDirectSize(true); }

 private:
  FishPath() = default;

  BezierPathList normalBezier_;
  DirectPathList normalDirect_;
  BezierPathList tideBezier_;
  DirectPathList tideDirect_;
  bool tidePath_ = false;
  bool tideMissingReported_ = false;
};
