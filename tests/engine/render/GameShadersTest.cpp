// The game's own shader files compile and link on the real GLES driver.

#include <gtest/gtest.h>

#include "tests/engine/RenderFixture.h"
#include "engine/render/ShaderProgram.h"

namespace kelp::test {
namespace {

class GameShaders : public RenderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GameShaders, CompileAndLink) {
  std::string base = std::string(PELAVO_BUILT_ASSETS) + "/" + GetParam();
  ShaderProgram* program = ShaderProgram::createWithFiles(base + ".vsh", base + ".fsh");
  program->addStandardAttributes();
  EXPECT_TRUE(program->link()) << program->getLastError();
  program->updateUniforms();
}

INSTANTIATE_TEST_SUITE_P(Assets, GameShaders,
                         ::testing::Values("fishes/blue_line_bullet", "image/highlight"));

}  // namespace
}  // namespace kelp::test
