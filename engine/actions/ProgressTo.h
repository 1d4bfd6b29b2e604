#pragma once
// The action that moves a progress timer's percentage to a value.

#include "engine/scene/Action.h"

namespace kelp {

/// Changes a ProgressTimer's percentage from its value at the start to `percentage`.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percentage);
  bool initWithDuration(float duration, float percentage);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float to_ = 0;
  float from_ = 0;
};

}  // namespace kelp
