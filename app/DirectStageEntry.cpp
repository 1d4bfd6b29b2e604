#include "app/DirectStageEntry.h"

#include "core/Common.h"
#include "scene/GameScene2.h"

kelp::Scene* enterStageDirectly(int stage) {
  // Entering a stage stores it as the current one; the scene reads it from there.
  if (stage > 0) Common::getInstance()->setCurSceneIndex(stage);
  return GameScene2::scene(1, 1);
}
