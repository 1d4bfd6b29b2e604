/*
 * Checks how a row of digit sprites is laid out for numbers and times. Frames of known widths are
 * registered in the sprite frame cache, a label is asked to show a value, and the children of its
 * batch node are read back as frame names and x positions. Children come in layout order, from the
 * rightmost glyph to the left, so the expected lists read backwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/DigitLable.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Digit frames of chosen widths on one blank texture, so the layout arithmetic is visible.
class DigitLableTest : public testing::Test {
 protected:
  void SetUp() override {
    context.director().runWithScene(kelp::Scene::create());
    texture = kelp::Ref<kelp::Texture2D>::adopt(new kelp::Texture2D(256, 64));
    for (int d = 0; d < 10; ++d) {
      addFrame("gd" + std::to_string(d) + ".png", 20);
      addFrame("t" + std::to_string(d) + ".png", 16);
    }
    addFrame("gd+.png", 12);
    addFrame("colon.png", 10);
    // The fraction separates truncating from rounding: 20.7 has to count as 20, where rounding
    // would give 21.
    addFrame("w7.png", 20.7f);
  }

  void addFrame(const std::string& name, float width) {
    context.spriteFrames().addSpriteFrame(
        kelp::SpriteFrame::create(texture.get(), kelp::Rect(0, 0, width, 30)), name);
  }

  /// The glyph frames from right to left (the order they were laid out in).
  std::vector<std::string> glyphNames(DigitLable* label) {
    std::vector<std::string> names;
    for (const auto& child : label->getBatchNode()->getChildren()) {
      // The cast is unchecked, so it relies on the batch node holding nothing but sprites.
      auto* glyph = static_cast<kelp::Sprite*>(child.get());
      names.push_back(frameName(glyph->getDisplayFrame()));
    }
    return names;
  }

  // The x position equals a glyph's left edge only because its anchor is at x = 0, which the
  // number test checks as well.
  std::vector<float> glyphLefts(DigitLable* label) const {
    std::vector<float> lefts;
    for (const auto& child : label->getBatchNode()->getChildren()) lefts.push_back(child->getPositionX());
    return lefts;
  }

  // Finds the name by comparing frame pointers with what the cache returns for each candidate, so
  // a glyph has to use the very frame object that was registered. A new prefix must be added to
  // these lists, or its glyphs come back as "?".
  std::string frameName(kelp::SpriteFrame* frame) {
    for (const char* prefix : {"gd", "t", "w"}) {
      for (int d = 0; d < 10; ++d) {
        std::string name = prefix + std::to_string(d) + ".png";
        if (context.spriteFrames().spriteFrameByName(name) == frame) return name;
      }
    }
    for (const char* name : {"gd+.png", "colon.png"}) {
      if (context.spriteFrames().spriteFrameByName(name) == frame) return name;
    }
    return "?";
  }

  // Declared before the texture, so it is destroyed after it: members go in reverse order, and the
  // texture reference is dropped while the context still exists.
  kelp::Context context;
  kelp::Ref<kelp::Texture2D> texture;
};

struct NumberCase {
  const char* name;
  long number;
  const char* prefix;
  const char* suffix;
  std::vector<std::string> frames;  // right to left
  std::vector<float> lefts;
  float width;
};

TEST_F(DigitLableTest, NumbersRunRightToLeftOverlappingByThreeUnits) {
  // Each glyph moves the left edge by its width less 3, starting from 0. For 250 with "+", three
  // digits of 20 give -17, -34 and -51, then the sign of 12 adds 9 and gives -60, so the label is
  // 60 wide.
  const std::vector<NumberCase> cases = {
      {"zero shows one glyph", 0, "gd", nullptr, {"gd0.png"}, {-17}, 17},
      {"three glyphs of 20", 250, "gd", nullptr, {"gd0.png", "gd5.png", "gd2.png"}, {-17, -34, -51}, 51},
      {"sign stands left of the digits",
       250,
       "gd",
       "+",
       {"gd0.png", "gd5.png", "gd2.png", "gd+.png"},
       {-17, -34, -51, -60},
       60},
      {"fractional width truncates toward zero", 7, "w", nullptr, {"w7.png"}, {-17}, 17},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    DigitLable* label = DigitLable::create(texture.get());
    ASSERT_NE(label, nullptr);
    label->setSpecialDigitNum(c.number, c.prefix, c.suffix);
    EXPECT_EQ(glyphNames(label), c.frames);
    EXPECT_EQ(glyphLefts(label), c.lefts);
    EXPECT_FLOAT_EQ(label->getWidth(), c.width);
    for (const auto& glyph : label->getBatchNode()->getChildren()) {
      EXPECT_EQ(glyph->getAnchorPoint(), kelp::Vec2(0, 0.5f));
      EXPECT_EQ(glyph->getPositionY(), 0);
    }
  }
}

struct TimeCase {
  int hours, minutes, seconds;
  std::vector<std::string> frames;  // right to left
};

TEST_F(DigitLableTest, TimesAlwaysShowTwoDigitsPerField) {
  // With 0 hours the hour field and its colon are left out, but 0 minutes still show as 00. So 0,
  // 4, 7 reads 04:07, and 1, 2, 3 reads 01:02:03.
  const std::vector<TimeCase> cases = {
      {0, 4, 7, {"t7.png", "t0.png", "colon.png", "t4.png", "t0.png"}},
      {0, 0, 59, {"t9.png", "t5.png", "colon.png", "t0.png", "t0.png"}},
      {0, 12, 30, {"t0.png", "t3.png", "colon.png", "t2.png", "t1.png"}},
      {1, 2, 3, {"t3.png", "t0.png", "colon.png", "t2.png", "t0.png", "colon.png", "t1.png", "t0.png"}},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hours << ":" << c.minutes << ":" << c.seconds);
    DigitLable* label = DigitLable::create(texture.get());
    label->setSpecialDigitLostTime(c.hours, c.minutes, c.seconds, "t");
    EXPECT_EQ(glyphNames(label), c.frames);
  }
}

TEST_F(DigitLableTest, ANewNumberReplacesTheOldGlyphs) {
  DigitLable* label = DigitLable::create(texture.get());
  // Leaves five digits and a sign behind, so glyphs or width carried over into the second call
  // would show up as extra names or a width above 17.
  label->setSpecialDigitNum(98765, "gd", "+");
  label->setSpecialDigitNum(3, "gd", nullptr);
  EXPECT_EQ(glyphNames(label), std::vector<std::string>{"gd3.png"});
  EXPECT_FLOAT_EQ(label->getWidth(), 17);
}

TEST_F(DigitLableTest, CreateNeedsATexture) {
  EXPECT_EQ(DigitLable::create(nullptr), nullptr);
}

}  // namespace
