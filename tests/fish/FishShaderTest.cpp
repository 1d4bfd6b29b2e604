/*
 * Builds the fish shaders from their files, draws a plain bluish square with them and judges the
 * pixels read back. The checks compare channels and frames, not exact colours, so they describe
 * the look and leave room for tuning. A program must be linked before it is given to the sprite,
 * and its uniforms set before render.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/RenderFixture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"

namespace {

// The two looks of golden fish, compiled and drawn by the real GLES renderer.
class FishShaderTest : public kelp::test::RenderTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the next line already uses the context.
    RenderTest::SetUp();
    context.files().setSearchPath(kelp::FileUtils::defaultSearchPath());
  }

  static kelp::Ref<kelp::ShaderProgram> program(const char* vertex, const char* fragment) {
    kelp::Ref<kelp::ShaderProgram> built(kelp::ShaderProgram::createWithFiles(vertex, fragment));
    // Attribute locations take effect only at link time, so they are added before it; uniforms can
    // be looked up only afterwards.
    built->addStandardAttributes();
    EXPECT_TRUE(built->link()) << built->getLastError();
    built->updateUniforms();
    return built;
  }

  // A 256-unit square of one bluish colour in the middle of the screen.
  kelp::Sprite* bluishSquare(kelp::ShaderProgram* shader) {
    std::vector<unsigned char> pixels;
    for (int i = 0; i < 64 * 64; ++i) pixels.insert(pixels.end(), {60, 120, 200, 255});
    kelp::Sprite* sprite = kelp::Sprite::createWithTexture(kelp::Texture2D::createWithPixels(64, 64, pixels));
    sprite->setScale(4);
    sprite->setPosition(568, 320);
    sprite->setShaderProgram(shader);
    scene->addChild(sprite);
    return sprite;
  }
};

TEST_F(FishShaderTest, TheHitLookIsGrey) {
  kelp::Ref<kelp::ShaderProgram> grey = program("fishes/gray.vsh", "fishes/gray.fsh");
  bluishSquare(grey.get());
  render();
  const kelp::test::Rgba c = at(568, 320);
  // The square goes in as 60, 120, 200, so nearly equal channels can only come from the shader.
  EXPECT_NEAR(c.r, c.g, 2);
  EXPECT_NEAR(c.g, c.b, 2);
  EXPECT_GT(c.r, 60);
}

TEST_F(FishShaderTest, TheGoldenLookIsWarmWithASheenThatMoves) {
  kelp::Ref<kelp::ShaderProgram> gold = program("fishes/fish.vsh", "fishes/fishgold.fsh");
  bluishSquare(gold.get());
  gold->setUniform("u_time", 0);
  render();
  const std::vector<unsigned char> before = grab();
  const kelp::test::Rgba c = at(568, 320);
  // The input has blue highest and red lowest; the golden look must reverse that order.
  EXPECT_GT(c.r, c.g);
  EXPECT_GT(c.g, c.b);
  // Time is the only thing that changes between the two frames, so the difference comes from the
  // shader's use of it.
  gold->setUniform("u_time", 0.5f);
  render();
  EXPECT_GT(largestDifference(before, grab()), 30) << "the sheen travels with time";
}

}  // namespace
