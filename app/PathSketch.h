#pragma once
// Dotted drawings of swim paths, for the path viewer.

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/SpriteBatchNode.h"

/// A batch of round dots over one small texture of its own: paths of the path library drawn as
/// dotted lines in the path frame's coordinates, which are the fish layer's.
class PathSketch : public kelp::SpriteBatchNode {
 public:
  static PathSketch* create();

  /// Points along path `index` of the normal or tide set, about `spacing` apart, from its start to its
  /// end as a fish swims it forward; empty for an index the set lacks.
  static std::vector<kelp::Point> samplePath(int index, bool tide, float spacing);

  /// Dots along path `index`; `scale` 1 is a dot 6 units across.
  void addPath(int index, bool tide, kelp::Color3B color, float spacing, float scale);
  void addDot(kelp::Point at, kelp::Color3B color, float scale);
  void clear() { removeAllChildrenWithCleanup(true); }
};
