#pragma once
// The engine's own demo: a few nodes swimming under actions, reporting where they are.

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace kelp {

/// A scene of nodes moving under sequences, Bezier curves, eased moves and a speed action.
class DemoScene : public Scene {
 public:
  static DemoScene* create();
  bool init() override;

  /// One line per node: its tag, position, rotation, scale and opacity now.
  std::vector<std::string> describe() const;
  int turnsCompleted() const { return turns_; }

 private:
  void turnDone();

  int turns_ = 0;
};

}  // namespace kelp
