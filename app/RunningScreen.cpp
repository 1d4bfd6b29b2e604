/*
 * Both lookups start from the director's running scene and give null unless the wanted layer
 * belongs to it.
 */
#include "app/RunningScreen.h"

#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "frontend/StartScene.h"
#include "scene/GameScene2.h"

StartScene* RunningScreen::stageSelect() {
  kelp::Scene* scene = kelp::Context::current().director().getRunningScene();
  // Only the first child is tried; the count check keeps front() off an empty list.
  return scene && scene->getChildrenCount() ? dynamic_cast<StartScene*>(scene->getChildren().front().get())
                                            : nullptr;
}

GameScene2* RunningScreen::game() {
  kelp::Scene* scene = kelp::Context::current().director().getRunningScene();
  GameScene2* layer = GameScene2::getInstance();
  return layer && scene && layer->getParent() == scene ? layer : nullptr;
}
