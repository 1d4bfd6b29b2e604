#pragma once
// The root of what the director runs and draws.

#include "engine/scene/Node.h"

namespace kelp {

/// A scene: a node the size of the visible area, anchored at its centre, placed by its origin.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

}  // namespace kelp
