/*
 * Renders panels, progress timers, colour layers and text labels, and checks the picture by its
 * pixels. The tests build their widgets from plain generated pictures or texts, place them at
 * round coordinates and call render(), so the extent of each part can be worked out by hand. A
 * widget that is changed between renders is kept in the scene, which also shows that a new setting
 * reaches the next picture. Coordinates have y growing upwards.
 */
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/RenderFixture.h"
#include "engine/scene/ColorOpacityLayer.h"
#include "engine/scene/LayerColor.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/actions/ProgressTo.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TextLabel.h"
#include "engine/render/Texture2D.h"

namespace kelp::test {
namespace {

using WidgetTest = RenderTest;

struct Probe {
  int x, y;
  Rgba color;
};

Texture2D* solid(int w, int h, Rgba c) {
  Picture p(w, h);
  p.fill(0, 0, w, h, c);
  return Texture2D::createWithPixels(w, h, p.rgba);
}

TEST_F(WidgetTest, NineSliceStretchesEdgesAndCentreButKeepsCorners) {
  // 30 x 30: red 10 x 10 corners, green edges, blue centre.
  Picture picture(30, 30);
  picture.fill(0, 0, 30, 30, kGreen).fill(10, 10, 10, 10, kBlue);
  for (int x : {0, 20}) {
    for (int y : {0, 20}) picture.fill(x, y, 10, 10, kRed);
  }
  writePng("frame.png", picture);
  Scale9Sprite* panel = Scale9Sprite::create("frame.png", Rect(0, 0, 30, 30), Rect(10, 10, 10, 10));
  ASSERT_NE(panel, nullptr);
  panel->setPreferredSize(Size(200, 100));
  panel->setPosition(300, 300);  // covers 200..400 x 250..350
  scene->addChild(panel);
  render();
  // The corners must stay 10 units wide. Were the whole picture stretched to 200 x 100, the left
  // corner would reach x 266, and the probe at (230, 345) would be red instead of green; (208,
  // 342) lies just inside the unstretched corner.
  for (const Probe& p : std::vector<Probe>{{203, 347, kRed},
                                           {208, 342, kRed},
                                           {230, 345, kGreen},
                                           {300, 345, kGreen},
                                           {205, 300, kGreen},
                                           {300, 300, kBlue},
                                           {300, 255, kGreen},
                                           {397, 253, kRed},
                                           {392, 258, kRed},
                                           {197, 300, kBlack}}) {
    expectColor(p.x, p.y, p.color);
  }
  // The preferred size changes what is drawn, not the size reported for the source picture.
  EXPECT_EQ(panel->getOriginalSize(), Size(30, 30));
}

struct RadialCase {
  const char* name;
  float percentage;
  bool reverse;
  std::vector<bool> lit;  // quadrants top-right, bottom-right, bottom-left, top-left
};

TEST_F(WidgetTest, RadialProgressCoversItsShareClockwiseOrBack) {
  ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(solid(100, 100, kWhite)));
  timer->setType(ProgressTimerType::Radial);
  timer->setMidpoint({0.5f, 0.5f});
  timer->setBarChangeRate({0, 1});
  timer->setPosition(300, 300);  // covers 250..350
  scene->addChild(timer);
  // The middles of the four quadrants, clockwise from the top right, in the same order as the lit
  // flags.
  const int qx[4] = {325, 325, 275, 275}, qy[4] = {325, 275, 275, 325};
  for (const RadialCase& c :
       std::vector<RadialCase>{{"a quarter", 25, false, {true, false, false, false}},
                               {"a quarter back", 25, true, {false, false, false, true}},
                               {"three quarters", 75, false, {true, true, true, false}},
                               {"nothing", 0, false, {false, false, false, false}},
                               {"all", 100, false, {true, true, true, true}}}) {
    SCOPED_TRACE(c.name);
    // One timer serves all the cases, so each also has to replace the slice drawn for the one
    // before.
    timer->setPercentage(c.percentage);
    timer->setReverseDirection(c.reverse);
    render();
    for (int q = 0; q < 4; ++q) expectColor(qx[q], qy[q], c.lit[static_cast<size_t>(q)] ? kWhite : kBlack);
  }
  // Exactly a quarter: the edges of the slice run along twelve and three o'clock.
  timer->setPercentage(25);
  timer->setReverseDirection(false);
  render();
  // The probes lie 2 or 3 units either side of the lines x = 300 and y = 300, so a slice that
  // starts or stops a few degrees off would fail.
  expectColor(302, 345, kWhite);
  expectColor(297, 345, kBlack);
  expectColor(345, 302, kWhite);
  expectColor(345, 297, kBlack);
}

TEST_F(WidgetTest, BarProgressGrowsFromItsMidpointAndProgressToMovesThePercentage) {
  ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(solid(100, 20, kWhite)));
  bar->setType(ProgressTimerType::Bar);
  bar->setMidpoint({0, 0.5f});
  // Only the width follows the percentage; with the midpoint at the left edge, the bar shrinks
  // towards x 250.
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(99.999f);
  bar->setPosition(300, 300);  // covers 250..350
  scene->addChild(bar);
  bar->runAction(ProgressTo::create(1, 0));
  context.director().tick(0);
  context.director().tick(0.5f);
  // Half of the one-second action takes 99.999 to about 49.9995, hence the tolerance. The bar then
  // covers 250..300, so 290 is lit and 310 is not.
  EXPECT_NEAR(bar->getPercentage(), 50, 0.01);
  render();
  expectColor(290, 300, kWhite);
  expectColor(310, 300, kBlack);
  context.director().tick(0.5f);
  // At the end of its duration the action must land on the target exactly, so no tolerance is
  // given.
  EXPECT_EQ(bar->getPercentage(), 0);
}

TEST_F(WidgetTest, ColourLayersFillTheirSizeAndCascadeOpacity) {
  LayerColor* solidBlue = LayerColor::create({0, 0, 255, 255}, 100, 100);
  solidBlue->setPosition(50, 50);
  scene->addChild(solidBlue);
  LayerColor* dim = LayerColor::create({0, 0, 0, 128});  // the visible size, over everything
  dim->setPosition(-50, -50);
  // The higher order puts this layer over the group as well, although the group is added later.
  scene->addChild(dim, 1);
  ColorOpacityLayer* group = ColorOpacityLayer::create();
  group->setOpacity(128);
  Sprite* inside = Sprite::createWithTexture(solid(20, 20, kWhite));
  inside->setPosition(500, 300);
  group->addChild(inside);
  scene->addChild(group);
  render();
  expectColor(100, 100, {0, 0, 127, 255});
  expectColor(160, 100, kBlack);
  // White at the group's opacity of 128 gives 128 on black; the layer on top keeps 127/255 of
  // that, about 64.
  expectColor(500, 300, {64, 64, 64, 255});
}

TEST_F(WidgetTest, TextLabelRendersTextInItsColourAndAlignment) {
  TextLabel* label = TextLabel::create("Hello, sea", "", 40);
  ASSERT_NE(label, nullptr);
  label->setColor({176, 232, 255});
  label->setPosition(568, 320);
  scene->addChild(label);
  Size size = label->getContentSize();
  EXPECT_GT(size.width, size.height);
  EXPECT_GT(size.height, 30);
  render();
  std::vector<unsigned char> frame = grab();
  int ink = 0, outside = 0;
  Rgba brightest{0, 0, 0, 255};
  for (int y = 0; y < 640; ++y) {
    for (int x = 0; x < 1136; ++x) {
      const unsigned char* p = &frame[(static_cast<size_t>(y) * 1136 + x) * 4];
      // Doubling the distance from the centre compares it with the full width and height, so
      // neither needs halving.
      bool inBox = std::abs(x - 568) * 2 < size.width && std::abs(y - 320) * 2 < size.height;
      if (p[1] > 100) ++(inBox ? ink : outside);
      // Glyph edges mix with the black behind them; only a fully covered pixel has the label's own
      // colour, so the brightest one is compared.
      if (inBox && p[1] > brightest.g) brightest = {p[0], p[1], p[2], 255};
    }
  }
  EXPECT_GT(ink, 200);
  EXPECT_EQ(outside, 0);
  EXPECT_TRUE(near(brightest, {176, 232, 255, 255}, 3)) << brightest;

  // A short line over a long one: left-aligned it starts at the left edge, right-aligned at the right.
  for (TextAlignment alignment : {TextAlignment::Left, TextAlignment::Right}) {
    TextLabel* lines = TextLabel::create("I\nWWWWWW", "", 30, Size(), alignment);
    lines->setAnchorPoint({0, 0});
    lines->setPosition(100, 100);
    scene->removeAllChildrenWithCleanup();
    scene->addChild(lines);
    render();
    // A row 18 units below the top of the box crosses the short first line and not the long one
    // beneath it, which would put ink in both halves.
    float top = 100 + lines->getContentSize().height - 18, width = lines->getContentSize().width;
    int leftInk = 0, rightInk = 0;
    for (int x = 100; x < 100 + static_cast<int>(width); ++x) {
      if (at(x, static_cast<int>(top)).r > 100) (x < 100 + width / 2 ? leftInk : rightInk)++;
    }
    SCOPED_TRACE(alignment == TextAlignment::Left ? "left" : "right");
    EXPECT_GT(alignment == TextAlignment::Left ? leftInk : rightInk, 0);
    EXPECT_EQ(alignment == TextAlignment::Left ? rightInk : leftInk, 0);
  }
}

}  // namespace
}  // namespace kelp::test
