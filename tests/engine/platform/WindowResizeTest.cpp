// A window resized while a scene runs: the scene keeps the layout it was made for and is drawn
// fitted into the new window; touches land where they are drawn; the next scene fills the window.

#include <SDL.h>

#include "engine/scene/LayerColor.h"
#include "tests/engine/RenderFixture.h"

namespace kelp::test {
namespace {

class WindowResizeTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A red layer over exactly the scene's layout, a green square at its centre.
    scene->addChild(LayerColor::create(Color4B{255, 0, 0, 255}, 1136, 640));
    LayerColor* centre = LayerColor::create(Color4B{0, 255, 0, 255}, 40, 40);
    centre->setPosition(Vec2(548, 300));
    scene->addChild(centre);
  }

  // Resizes the real window and lets the shell see it, as a player dragging its edge does.
  void resizeWindow(int width, int height) {
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), width, height);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&event);
    shell->pumpEvents({});
  }

};

struct ResizeCase {
  const char* name;
  int width, height;
  // A window pixel near the edge and what it shows first (black in a margin), and where the
  // layout's centre (green) is drawn.
  int edgeX, edgeY;
  Rgba edgeBefore;
  int centreX, centreY;
  // A touch at the window's centre lands here, in design units.
  Vec2 centreTouch;
};

class WindowResizeCases : public WindowResizeTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(WindowResizeCases, TheRunningSceneIsFittedAndTheNextOneFills) {
  const ResizeCase& c = GetParam();
  resizeWindow(c.width, c.height);
  Director& director = context.director();
  ASSERT_EQ(director.getFrameSize(), Size(static_cast<float>(c.width), static_cast<float>(c.height)));
  // What is built for the running scene still gets its size.
  EXPECT_EQ(director.getVisibleSize(), Size(1136, 640));

  render();
  expectColor(c.edgeX, c.edgeY, c.edgeBefore);
  expectColor(c.centreX, c.centreY, kGreen);
  EXPECT_EQ(director.convertToGL(Vec2(c.width / 2.0f, c.height / 2.0f)), c.centreTouch);

  // The next scene is laid out for the window as it is now, and fills it.
  Scene* next = Scene::create();
  Size window = director.getVisibleSize();
  EXPECT_EQ(next->getLayoutSize(), window);
  next->addChild(LayerColor::create(Color4B{0, 0, 255, 255}, window.width, window.height));
  director.replaceScene(next);
  director.tick(1 / 60.0f);
  EXPECT_EQ(director.getViewRect(), Rect(0, 0, window.width, window.height));
  render();
  expectColor(c.edgeX, c.edgeY, kBlue);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, WindowResizeCases,
    ::testing::Values(
        // Wider: 1600 x 640 shows the 1136 layout centred with 232 pixels on each side.
        ResizeCase{"wider", 1600, 640, 100, 320, {0, 0, 0, 255}, 800, 320, Vec2(568, 320)},
        // Taller: 1136 x 960 shows it centred with 160 pixels above and below.
        ResizeCase{"taller", 1136, 960, 568, 80, {0, 0, 0, 255}, 568, 480, Vec2(568, 320)},
        // Larger in the same shape: 1.5 pixels a unit, the layout reaching the window's edge.
        ResizeCase{"larger", 1704, 960, 2, 2, {255, 0, 0, 255}, 852, 480, Vec2(568, 320)}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace kelp::test
