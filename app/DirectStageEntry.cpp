#include "app/DirectStageEntry.h"

#include "core/Common.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "scene/GameScene2.h"

kelp::Scene* enterStageDirectly(int stage) {
  // Entering a stage stores it as the current one; the scene reads it from there.
  if (stage > 0) Common::getInstance()->setCurSceneIndex(stage);
  kelp::Context::current().spriteFrames().addSpriteFramesWithFile(
      "image/start.plist", Common::getPathWithFileName("image/start", true));
  return GameScene2::scene(1, 1);
}
