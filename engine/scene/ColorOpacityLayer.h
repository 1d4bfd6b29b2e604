#pragma once
// A layer whose opacity and colour reach everything inside it.

#include "engine/scene/Layer.h"

namespace kelp {

/// A layer with cascading opacity and colour: fading or tinting it fades or tints its children
/// (and theirs, where they cascade too).
class ColorOpacityLayer : public Layer {
 public:
  static ColorOpacityLayer* create();
  bool init() override;
};

}  // namespace kelp
