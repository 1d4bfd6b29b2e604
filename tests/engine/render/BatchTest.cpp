/*
 * Draws sprites cut from a three-colour sheet through a batch node, an animation and the caches,
 * and checks the pixels, the upload counts and what the caches still hold. The fixture writes a 48
 * x 16 picture with its frame list and loads both into the context's caches, and the tests then
 * take sprites from those frames by name. The order of calls matters: render() is what makes the
 * batch upload and draw, while tick() moves actions on and lets the frame's autoreleased objects
 * go, so an expectation comes after the call that settles it.
 */
#include <string>
#include <vector>

#include "tests/engine/RenderFixture.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/AnimationCache.h"
#include "engine/actions/CompositeActions.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace kelp::test {
namespace {

class BatchTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Picture sheet(48, 16);
    sheet.fill(0, 0, 16, 16, kRed).fill(16, 0, 16, 16, kGreen).fill(32, 0, 16, 16, kBlue);
    writePng("fish.png", sheet);
    writeText("fish.plist",
              frameList(frameEntry("f_01.png", 0, 0, 16, 16) + frameEntry("f_02.png", 16, 0, 16, 16) +
                            frameEntry("f_03.png", 32, 0, 16, 16),
                        "fish.png"));
    ASSERT_TRUE(context.spriteFrames().addSpriteFramesWithFile("fish.plist", "fish.png"));
    // Looked up under the picture's file name, which works only after the frame list above has
    // brought that picture into the texture cache.
    texture = context.textures().textureForKey("fish.png");
  }
  // A plain pointer, which keeps nothing alive: use it only while a cache or a sprite still holds
  // the texture.
  Texture2D* texture = nullptr;
};

TEST_F(BatchTest, BatchDrawsItsSpritesInOneCallAndUploadsOnlyWhatChanged) {
  SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture, 2);
  scene->addChild(batch);
  std::vector<Sprite*> fish;
  for (int i = 0; i < 5; ++i) {
    // i % 3 + 1 gives f_01, f_02, f_03, f_01, f_02, so sprites 0 and 3 are red, 1 and 4 green and
    // 2 blue, at x = 100, 140, 180, 220 and 260.
    fish.push_back(Sprite::createWithSpriteFrameName("f_0" + std::to_string(i % 3 + 1) + ".png"));
    fish.back()->setPosition(100.0f + 40 * i, 100);
    batch->addChild(fish.back());
  }
  batch->setOpacity(128);  // cascades to the sprites
  render();
  EXPECT_EQ(renderer().frameStats().drawCalls, 1u);
  EXPECT_EQ(batch->getCapacity(), 8u);  // 2, doubled until 5 fit
  EXPECT_EQ(batch->getLastUploadedQuads(), 5u);
  // Opacity 128 of 255 leaves about half of a sprite's colour over the black background, hence 127
  // in one channel and nothing in the other two.
  expectColor(100, 100, {127, 0, 0, 255});
  expectColor(140, 100, {0, 127, 0, 255});

  render();
  // Nothing changed since the last draw, so the quads already on the GPU serve again.
  EXPECT_EQ(batch->getLastUploadedQuads(), 0u);
  // Moving sprite 3, a red one, may cost only its own quad; its old place at x = 220 turns black.
  fish[3]->setPosition(300, 300);
  render();
  EXPECT_EQ(batch->getLastUploadedQuads(), 1u);
  expectColor(300, 300, {127, 0, 0, 255});
  expectColor(220, 100, kBlack);

  // A new capacity costs a full upload of the five quads, although no sprite changed.
  batch->reserveCapacity(100);
  EXPECT_EQ(batch->getCapacity(), 100u);
  render();
  EXPECT_EQ(batch->getLastUploadedQuads(), 5u);

  Texture2D* other = Texture2D::createWithPixels(1, 1, {255, 255, 255, 255});
  // One batch draws with one texture, so a child that brings another is refused and the count
  // stays at 5.
  batch->addChild(Sprite::createWithTexture(other));
  EXPECT_EQ(batch->getChildrenCount(), 5u);
  // A sprite that turns to another texture inside the batch is not drawn with the batch's.
  fish[0]->setTexture(other);
  render();
  expectColor(100, 100, kBlack);
  expectColor(140, 100, {0, 127, 0, 255});
}

TEST_F(BatchTest, AnimateShowsEachFrameForItsDelay) {
  SpriteFrameCache& frames = context.spriteFrames();
  Animation* swim =
      Animation::create({frames.spriteFrameByName("f_01.png"), frames.spriteFrameByName("f_02.png"),
                         frames.spriteFrameByName("f_03.png")},
                        0.1f);
  context.animations().addAnimation(swim, "swim");
  EXPECT_EQ(context.animations().animationByName("swim"), swim);
  EXPECT_FLOAT_EQ(swim->getDuration(), 0.3f);

  Sprite* sprite = Sprite::createWithSpriteFrameName("f_01.png");
  scene->addChild(sprite);
  sprite->runAction(RepeatForever::create(Animate::create(swim)));
  std::vector<std::string> shown;
  // Gives "?" when none of the three frames is shown, so a wrong frame turns up in the compared
  // list instead of ending the test.
  auto name = [&] {
    for (const char* n : {"f_01.png", "f_02.png", "f_03.png"}) {
      if (sprite->isFrameDisplayed(frames.spriteFrameByName(n))) return std::string(n);
    }
    return std::string("?");
  };
  // No time passes in this tick, so the first entry is the frame at time 0. The three ticks of 0.1
  // s then lead to f_02, f_03 and, past the 0.3 s of one round, back to f_01.
  context.director().tick(0);
  shown.push_back(name());
  for (int i = 0; i < 3; ++i) {
    context.director().tick(0.1f);
    shown.push_back(name());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"f_01.png", "f_02.png", "f_03.png", "f_01.png"}));
  context.animations().removeAllAnimations();
  EXPECT_EQ(context.animations().animationByName("swim"), nullptr);
}

TEST_F(BatchTest, CachesDropWhatNothingUsesAndListFilesAreChecked) {
  TextureCache& textures = context.textures();
  SpriteFrameCache& frames = context.spriteFrames();
  // The sprite is in no scene, so this Ref alone carries it past the end of the frame.
  Ref<Sprite> kept = Sprite::createWithSpriteFrameName("f_02.png");
  context.director().tick(0);  // the frame's autoreleased objects go

  frames.removeUnusedSpriteFrames();
  EXPECT_EQ(frames.spriteFrameByName("f_01.png"), nullptr);
  EXPECT_NE(frames.spriteFrameByName("f_02.png"), nullptr);
  textures.removeUnusedTextures();
  EXPECT_NE(textures.textureForKey("fish.png"), nullptr);  // still drawn by the kept sprite
  // Removal by list file takes f_02 too, although the kept sprite still shows it; the sweep for
  // unused frames above had to spare it.
  frames.removeSpriteFramesFromFile("fish.plist");
  EXPECT_EQ(frames.count(), 0u);
  // With the sprite gone nothing uses the texture any more, so the same sweep that kept it before
  // now drops it.
  kept.reset();
  context.director().tick(0);
  textures.removeUnusedTextures();
  EXPECT_EQ(textures.textureForKey("fish.png"), nullptr);
  EXPECT_EQ(textures.addImage("missing.png"), nullptr);

  struct Case {
    const char* name;
    std::string text;
  };
  // A bad list is refused as a whole and leaves no frame behind. The "no frames" text has its
  // first "frames" turned into "frame", so the key is not found; big.png would reach from x = 40
  // to 56 on a sheet 48 wide.
  for (const Case& c : std::vector<Case>{
           {"not XML", "<plist><dict>"},
           {"no frames",
            frameList("", "fish.png").replace(frameList("", "fish.png").find("frames"), 6, "frame")},
           {"missing key",
            frameList("<key>a.png</key><dict><key>x</key><integer>0</integer></dict>", "fish.png")},
           {"outside the texture", frameList(frameEntry("big.png", 40, 0, 16, 16), "fish.png")},
           {"negative size", frameList(frameEntry("neg.png", 0, 0, -4, 16), "fish.png")}}) {
    SCOPED_TRACE(c.name);
    writeText("bad.plist", c.text);
    EXPECT_FALSE(frames.addSpriteFramesWithFile("bad.plist", "fish.png"));
    EXPECT_EQ(frames.count(), 0u);
  }
  EXPECT_FALSE(frames.addSpriteFramesWithFile("absent.plist", "fish.png"));
}

}  // namespace
}  // namespace kelp::test
