/*
 * Sizes a scene once, at init, from what the director adopts; layoutSize_ keeps that value even if
 * the content size is set again later.
 */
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
  layoutSize_ = Context::current().director().adoptWindowSize();
  setContentSize(layoutSize_);
  return true;
}

}  // namespace kelp
