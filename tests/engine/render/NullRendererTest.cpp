/*
 * Draws one scene with the null renderer and again with a real one, and checks that both count the
 * same draw calls and vertices. The test builds its own Context and puts a picture in a temporary
 * folder that becomes the search path. A DesktopShell lives for one inner block, giving the
 * context a GPU renderer that goes again with the shell.
 */
#include <memory>

#include "tests/engine/RenderFixture.h"
#include "engine/scene/LayerColor.h"
#include "engine/render/NullRenderer.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace kelp::test {
namespace {

/// A scene of a batch, loose sprites of two textures and a colour layer, drawn once.
RenderStats drawOnce(Context& context) {
  // The statistics are those of the last finished frame, so they are read after endFrame().
  Renderer& renderer = context.renderer();
  renderer.beginFrame(1136, 640, context.director().getViewRect());
  context.director().drawScene(renderer);
  renderer.endFrame();
  return renderer.lastFrameStats();
}

TEST(NullRendererTest, CountsWhatAGpuWouldDrawAndKeepsRealImageSizes) {
  // SDL reads this when its video starts, so it has to be set before the shell is made; no display
  // is needed then.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Context context;
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kelp-null-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  Picture art(24, 12);
  art.fill(0, 0, 24, 12, {10, 20, 30, 255});
  ASSERT_TRUE(PngWriter::write((dir / "art.png").string(), art.width, art.height, art.rgba));
  context.files().setSearchPath({dir});

  ASSERT_FALSE(context.renderer().hasGpu());
  Scene* scene = Scene::create();
  context.director().runWithScene(scene);
  Sprite* fromFile = Sprite::create("art.png");
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(fromFile->getContentSize(), Size(24, 12));
  Texture2D* other = Texture2D::createWithPixels(1, 1, {1, 2, 3, 4});
  SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(fromFile->getTexture());
  for (int i = 0; i < 3; ++i) batch->addChild(Sprite::createWithTexture(fromFile->getTexture()));
  scene->addChild(batch);
  scene->addChild(fromFile);
  scene->addChild(Sprite::createWithTexture(fromFile->getTexture()));
  scene->addChild(Sprite::createWithTexture(other));
  scene->addChild(LayerColor::create({0, 0, 0, 128}));
  RenderStats counted = drawOnce(context);
  EXPECT_EQ(counted.drawCalls, 4u);  // batch, two sprites of art.png, the other sprite, the layer
  // Seven quads of four vertices: three in the batch, two loose sprites of art.png, one of the
  // other texture and one for the layer.
  EXPECT_EQ(counted.vertices, 28u);

  {
    DesktopShell shell(DesktopShell::Options{});
    ASSERT_TRUE(context.renderer().hasGpu());
    // The scene is the one built before there was a GPU, so its textures must be usable here too.
    RenderStats drawn = drawOnce(context);
    EXPECT_EQ(drawn.drawCalls, counted.drawCalls);
    EXPECT_EQ(drawn.vertices, counted.vertices);
  }
  EXPECT_FALSE(context.renderer().hasGpu());
  context.director().shutdown();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kelp::test
