#pragma once
// The root of what the director runs and draws.

#include "engine/scene/Node.h"

namespace kelp {

/// A scene: a node the size of the visible area, anchored at its centre, placed by its origin.
class Scene : public Node {
 public:
  static Scene* create();
  /// Takes the window's present size for its layout (see Director::adoptWindowSize).
  bool init() override;
  /// The visible size the scene was made for; it is drawn so, fitted into the window.
  Size getLayoutSize() const { return layoutSize_; }

 private:
  Size layoutSize_;
};

}  // namespace kelp
