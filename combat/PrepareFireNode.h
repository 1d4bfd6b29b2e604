#pragma once
// The charge-up marker on the cannon while a special shot is armed.

#include "engine/scene/Node.h"

/// Three rotated sparks that pulse one after the other, a quarter of a second apart.
class PrepareFireNode : public kelp::Node {
 public:
  static constexpr const char* kFrame = "ef_s_s_22.png";
  static constexpr int kSparks = 3;

  /// The marker, auto-released; null when its frame is missing.
  static PrepareFireNode* create();

  bool init() override;
  /// Takes the sparks and the marker off the cannon.
  void removeSelf();

 private:
  void startPulse(kelp::Node* spark);
};
