/*
 * Builds a layer that passes its opacity and colour to its children, with both cascades switched
 * on in init.
 */
#include "engine/scene/ColorOpacityLayer.h"

namespace kelp {

ColorOpacityLayer* ColorOpacityLayer::create() {
  ColorOpacityLayer* layer = makeAutoreleased<ColorOpacityLayer>();
  return layer->init() ? layer : nullptr;
}

bool ColorOpacityLayer::init() {
  if (!Layer::init()) return false;
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  return true;
}

}  // namespace kelp
