#include "engine/scene/Scene.h"

#include "engine/platform/Context.h"
#include "engine/scene/Director.h"

namespace kelp {

Scene* Scene::create() {
  Scene* scene = makeAutoreleased<Scene>();
  return scene->init() ? scene : nullptr;
}

bool Scene::init() {
  ignoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Context::current().director().getVisibleSize());
  return true;
}

}  // namespace kelp
