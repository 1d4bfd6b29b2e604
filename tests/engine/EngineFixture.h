#pragma once
// A fresh engine context per test, with a running scene to hang nodes on.

#include <gtest/gtest.h>

#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace kelp::test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    director().runWithScene(scene);
  }

  Director& director() { return context.director(); }
  /// Advances `frames` fixed frames of `dt` seconds.
  void tick(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) director().tick(dt);
  }

  Context context;
  Scene* scene = nullptr;
};

}  // namespace kelp::test
