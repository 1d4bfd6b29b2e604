/*
 * Renders small scenes and reads pixels back to check clipping, render textures, grid actions and
 * the cross-fade. The tests build pictures from plain blocks and holes at known places, advance
 * the director where time matters, and then compare single points or whole grabs of the screen.
 * Timed tests first tick by 0 to start the action or fade, so that later ticks count from its
 * beginning. One wave test reads the mesh's vertices rather than the pixels.
 */
#include <cmath>
#include <vector>

#include "engine/actions/GridAction.h"
#include "engine/actions/WaveEffect3D.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionCrossFade.h"
#include "tests/engine/RenderFixture.h"

namespace kelp::test {
namespace {

using EffectsTest = RenderTest;

/// Vertices move towards the viewer in proportion to their distance from the screen's centre.
class Bulge : public GridAction {
 public:
  static Bulge* create(float duration, const Size& grid) {
    Bulge* action = makeAutoreleased<Bulge>();
    return action->initWithDuration(duration, grid) ? action : nullptr;
  }
  void update(float t) override {
    // Both bounds are inclusive because a grid of n cells has n + 1 lines of vertices; stopping
    // earlier would leave the far edges unmoved.
    for (int i = 0; i <= columns(); ++i) {
      for (int j = 0; j <= rows(); ++j) {
        // Starting from the original vertex keeps the shift from adding up over successive
        // updates.
        GridVertex v = getOriginalVertex(i, j);
        // For example, the vertex at (0, 320) is 568 from the centre, so half-way through it has
        // moved by 500 * 1 * 0.5 = 250. At t = 0 nothing moves.
        v.z += 500 * std::hypot(v.x - 568, v.y - 320) / 568 * t;
        setVertex(i, j, v);
      }
    }
  }
};

Texture2D* picture(int w, int h, Rgba c, int holeSize = 0) {
  Picture p(w, h);
  p.fill(0, 0, w, h, c);
  // Clears a centred square to full transparency: a hole of 40 in a picture of 100 spans 30 to 70.
  if (holeSize > 0) p.fill((w - holeSize) / 2, (h - holeSize) / 2, holeSize, holeSize, {0, 0, 0, 0});
  return Texture2D::createWithPixels(w, h, p.rgba);
}

struct ClipCase {
  const char* name;
  bool inverted;
  float threshold;
  uint8_t stencilOpacity;
  // Expected colours on the stencil's solid part, well away from it, and in the middle of its
  // hole.
  Rgba inside, outside, inHole;
};

TEST_F(EffectsTest, ClippingShowsChildrenInsideOrOnlyOutsideTheStencil) {
  const Rgba red = kRed, black = kBlack;
  for (const ClipCase& c : std::vector<ClipCase>{
           {"inside", false, 1, 255, red, black, red},
           {"inverted shows the outside only", true, 1, 255, black, red, black},
           {"a transparent stencil still counts at threshold 1", true, 1, 0, black, red, black},
           {"threshold drops faint stencil pixels", false, 0.5f, 255, red, black, black}}) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildrenWithCleanup();
    // Centred at (300, 300), the stencil covers 250 to 350 and its hole 280 to 320 on both axes.
    // At threshold 1 the hole counts as part of the stencil; at 0.5 its transparent pixels drop
    // out, so the last case expects black there.
    Sprite* stencil = Sprite::createWithTexture(picture(100, 100, kWhite, 40));  // a 40 x 40 hole
    stencil->setPosition(300, 300);
    stencil->setOpacity(c.stencilOpacity);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(c.inverted);
    clip->setAlphaThreshold(c.threshold);
    clip->addChild(LayerColor::create({255, 0, 0, 255}));
    scene->addChild(clip);
    render();
    expectColor(260, 330, c.inside);
    expectColor(100, 100, c.outside);
    expectColor(300, 300, c.inHole);
  }
}

TEST_F(EffectsTest, RenderTextureDrawWithSourceAlphaZeroPunchesAHole) {
  scene->addChild(LayerColor::create({255, 255, 255, 255}));
  RenderTexture* veil = RenderTexture::create(1136, 640);
  ASSERT_NE(veil, nullptr);
  veil->setPosition(568, 320);
  scene->addChild(veil, 1);
  veil->clear(0, 0, 0, 0.4f);
  Sprite* circle = Sprite::createWithTexture(picture(64, 64, kBlack, 32));
  circle->setPosition(300, 300);
  circle->setScale(2);  // 236..364, the hole 268..332
  // The result is source times its alpha plus nothing of what was there. Opaque black therefore
  // replaces the veil, while the transparent middle writes zeros and erases it.
  circle->setBlendFunc({BlendFactor::SrcAlpha, BlendFactor::Zero});
  veil->begin();
  veil->visitNode(circle);
  veil->end();
  render();
  expectColor(300, 300, kWhite);
  // The veil is black at 0.4 over white, which leaves 255 * 0.6 = 153.
  expectColor(100, 100, {153, 153, 153, 255});
  // x 245 lies between the circle's edge at 236 and its hole at 268, so this is the solid part.
  expectColor(245, 300, kBlack);
}

TEST_F(EffectsTest, GridAtTimeZeroLeavesThePictureUnchanged) {
  // The blocks are not symmetric in either direction, so a mesh that flipped the picture would
  // differ widely from the plain one.
  Picture art(200, 100);
  art.fill(0, 0, 100, 50, kRed)
      .fill(100, 0, 100, 50, kGreen)
      .fill(0, 50, 200, 50, kBlue)
      .fill(90, 40, 20, 20, kWhite);
  Sprite* background = Sprite::createWithTexture(Texture2D::createWithPixels(200, 100, art.rgba));
  background->setPosition(568, 320);
  background->setScale(4);
  scene->addChild(background);
  render();
  std::vector<unsigned char> plain = grab();

  background->runAction(Bulge::create(2, Size(62, 64)));
  context.director().tick(0);
  render();
  // Drawing through the mesh may shift a channel slightly, hence the small allowance; once the
  // action is stopped the match must be exact.
  EXPECT_LE(largestDifference(plain, grab()), 3);
  EXPECT_EQ(renderer().frameStats().drawCalls, 2u);  // the picture, then the mesh

  context.director().tick(1);
  render();
  EXPECT_GT(largestDifference(plain, grab()), 100);

  background->stopAllActions();
  render();
  EXPECT_EQ(largestDifference(plain, grab()), 0);
}

TEST_F(EffectsTest, WaveMovesVerticesInDepthOnly) {
  Sprite* background = Sprite::createWithTexture(picture(10, 10, kWhite));
  scene->addChild(background);
  WaveEffect3D* wave = WaveEffect3D::create(1, Size(100, 100), 1, 5);
  background->runAction(wave);
  context.director().tick(0);
  context.director().tick(0.25f);
  GridVertex start = wave->getOriginalVertex(30, 40), now = wave->getVertex(30, 40);
  EXPECT_FLOAT_EQ(now.x, start.x);
  EXPECT_FLOAT_EQ(now.y, start.y);
  // A quarter of the one-second wave gives a phase of pi / 2, the position adds 0.01 per unit of x
  // + y, and 5 is the amplitude. Where x + y is 100 the depth would be sin(pi / 2 + 1) * 5, about
  // 2.7.
  EXPECT_NEAR(now.z, std::sin(3.14159265f / 2 + (start.x + start.y) * 0.01f) * 5, 1e-3);
  render();
}

// A picture wider and taller than the screen, waving as the stage select's background does: where
// the wave takes the screen's edge away from the viewer, the perspective would pull the edge in and
// show the clear colour along it. The edges stay covered at every phase of the wave.
TEST_F(EffectsTest, AWavingPictureThatFillsTheScreenKeepsTheScreensEdgesCovered) {
  Sprite* background = Sprite::createWithTexture(picture(16, 16, kWhite));
  background->setPosition(568, 320);
  // Makes the picture 1600 units square, from -232 to 1368 across and -480 to 1120 up, well past
  // the 1136 x 640 screen on every side.
  background->setScale(100);
  scene->addChild(background);
  background->runAction(WaveEffect3D::create(1, Size(100, 100), 1, 5));
  context.director().tick(0);
  // The last pixels are 1135 and 639; the points take in the middle of each side, two opposite
  // corners and a spot near a third.
  const int edges[][2] = {{0, 320}, {1135, 320}, {568, 0}, {568, 639}, {0, 0}, {1135, 639}, {1135, 40}};
  // Twenty steps of 0.05 cover the action's whole second.
  for (int step = 0; step < 20; ++step) {
    context.director().tick(0.05f);
    render();
    for (const auto& edge : edges) {
      Rgba c = at(edge[0], edge[1]);
      EXPECT_TRUE(near(c, kWhite, 3))
          << "step " << step << " at (" << edge[0] << ", " << edge[1] << "): " << c;
    }
  }
}

TEST_F(EffectsTest, CrossFadeBlendsTheIncomingSceneOverTheOutgoingOne) {
  scene->addChild(LayerColor::create({255, 0, 0, 255}));
  Scene* next = Scene::create();
  next->addChild(LayerColor::create({0, 0, 255, 255}));
  context.director().replaceSceneWithCrossFade(1, next);
  context.director().tick(0);
  context.director().tick(0.5f);
  render();
  // Half-way through, red and blue each contribute about 255 * 0.5 = 127; the tolerance of 4
  // absorbs rounding.
  expectColor(300, 300, {127, 0, 127, 255}, 4);
  // The total of 1.1 seconds passes the end of the fade, so nothing of the red scene may remain.
  context.director().tick(0.6f);
  EXPECT_EQ(context.director().getRunningScene(), next);
  render();
  expectColor(300, 300, kBlue);
}

}  // namespace
}  // namespace kelp::test
