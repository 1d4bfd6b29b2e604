/*
 * Collects sprite frames in playing order under one shared delay; a frame listed twice is kept as
 * two entries.
 */
#include "engine/actions/Animation.h"

#include "engine/nodes/SpriteFrame.h"

namespace kelp {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
  Animation* animation = makeAutoreleased<Animation>();
  for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
  animation->delay_ = delayPerFrame;
  return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  frames_.emplace_back(frame);
}

}  // namespace kelp
