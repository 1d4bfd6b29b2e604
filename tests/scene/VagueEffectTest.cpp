/*
 * Checks how far a grid effect lifts the vertices of its mesh, and what its copy and create calls
 * keep or refuse. The fixture runs an empty scene on its own context, so an effect has a live node
 * to start on and a screen size to measure from.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "engine/render/GridMesh.h"
#include "engine/scene/Scene.h"
#include "engine/nodes/Sprite.h"
#include "scene/VagueEffect.h"

namespace {

class VagueEffectTest : public testing::Test {
 protected:
  VagueEffectTest() {
    context.director().setFrameSize(1140, 640);
    scene = kelp::Scene::create();
    context.director().runWithScene(scene);
    context.director().tick(1.0f / 60);
  }
  kelp::Context context;
  kelp::Scene* scene = nullptr;
};

TEST_F(VagueEffectTest, VerticesRiseWithDistanceAndProgress) {
  kelp::Size screen = context.director().getVisibleSize();
  kelp::Vec2 centre(screen.width / 2, screen.height / 2);
  float radius = screen.width / 2;
  VagueEffect* effect = VagueEffect::create(2, kelp::Size(62, 64), centre, radius);
  ASSERT_NE(effect, nullptr);
  scene->runAction(effect);
  kelp::GridMesh* grid = effect->getGrid();
  ASSERT_NE(grid, nullptr);
  for (float t : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(t);
    // Progress is passed in directly, from 0 to 1, so the heights don't depend on ticks. At 0.5 a
    // vertex one radius from the centre must stand at 1250, and at 0 the whole mesh is flat.
    effect->update(t);
    for (auto [i, j] : {std::pair{0, 0}, std::pair{31, 32}, std::pair{62, 10}, std::pair{15, 64}}) {
      kelp::GridVertex original = grid->getOriginalVertex(i, j);
      kelp::GridVertex moved = grid->getVertex(i, j);
      float distance = std::hypot(original.x - centre.x, original.y - centre.y);
      EXPECT_EQ(moved.x, original.x);
      EXPECT_EQ(moved.y, original.y);
      EXPECT_NEAR(moved.z, 2500 * distance / radius * t, 1e-2f);
    }
  }
}

TEST_F(VagueEffectTest, ACopyKeepsItsShapeAndBadShapesAreRefused) {
  VagueEffect* effect = VagueEffect::create(2, kelp::Size(62, 64), kelp::Vec2(10, 20), 300);
  // Moved off the centre given to create, so the copy has to carry the current position.
  effect->setPosition(kelp::Vec2(30, 40));
  VagueEffect* copy = effect->copy();
  EXPECT_EQ(copy->getDuration(), 2);
  EXPECT_EQ(copy->getGridSize(), kelp::Size(62, 64));
  EXPECT_EQ(copy->getPosition(), kelp::Vec2(30, 40));
  EXPECT_EQ(VagueEffect::create(2, kelp::Size(0, 64), kelp::Vec2(), 300), nullptr);
  EXPECT_EQ(VagueEffect::create(2, kelp::Size(62, 64), kelp::Vec2(), 0), nullptr);
}

}  // namespace
