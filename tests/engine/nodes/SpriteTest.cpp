/*
 * Draws sprites cut from a small generated sheet and compares single pixels of the picture with
 * the colours expected there; the frame cache and the batching behind the sprites are checked too.
 * SetUp writes the sheet and its frame list and loads them into the context's cache, and add()
 * turns a frame name into a sprite in the scene. The drawing tests fill the scene, call render(),
 * then probe colours or read the draw statistics. Those that walk a table of cases empty the scene
 * before each one, since whatever stays would be drawn again.
 */
#include <filesystem>
#include <functional>
#include <future>
#include <latch>
#include <string>
#include <vector>

#include "engine/base/WorkerPool.h"

#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/RenderFixture.h"

namespace kelp::test {
namespace {

class SpriteTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // quad.png: red, green / blue, white quadrants (top row first); trim.png: green, trimmed.
    Picture sheet(64, 32);
    sheet.fill(0, 0, 16, 16, kRed)
        .fill(16, 0, 16, 16, kGreen)
        .fill(0, 16, 16, 16, kBlue)
        .fill(16, 16, 16, 16, kWhite);
    sheet.fill(32, 0, 8, 8, kGreen);
    writePng("sheet.png", sheet);
    // trim.png is 8 x 8 pixels at (32, 0), shifted by (4, 4) inside an untrimmed box of 16 x 16.
    // Centred on (200, 200) the box spans 192..208 and the pixels land at 200..208 both ways, so
    // (204, 204) is green while (196, 196) is black, though inside the box.
    writeText("sheet.plist", frameList(frameEntry("quad.png", 0, 0, 32, 32) +
                                           frameEntry("trim.png", 32, 0, 8, 8, 4, 4, 16, 16),
                                       "sheet.png"));
    // Both files must be on disk by now. A fatal failure here makes GoogleTest skip the test body.
    ASSERT_TRUE(context.spriteFrames().addSpriteFramesWithFile("sheet.plist", "sheet.png"));
  }

  // The cache must know the frame: an unknown name gives a null sprite, which would go straight to
  // addChild.
  Sprite* add(const std::string& frame) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    scene->addChild(sprite);
    return sprite;
  }
};

struct Probe {
  int x, y;
  Rgba color;
};

struct PlacementCase {
  const char* name;
  const char* frame;
  std::function<void(Sprite*)> setup;
  std::vector<Probe> probes;
};

TEST_F(SpriteTest, SheetFramesLandWhereAndHowBigTheyShould) {
  const Rgba red = kRed, green = kGreen, blue = kBlue, white = kWhite, black = kBlack;
  // With y growing upwards and the sprite at (200, 200), the 32 x 32 quad covers 184..216 both
  // ways: 182 and 218 fall just outside it, 190 and 210 inside its quadrants.
  const std::vector<PlacementCase> cases = {
      {"centred",
       "quad.png",
       [](Sprite*) {},
       {{190, 210, red},
        {210, 210, green},
        {190, 190, blue},
        {210, 190, white},
        {182, 200, black},
        {218, 200, black}}},
      {"flipX",
       "quad.png",
       [](Sprite* s) { s->setFlipX(true); },
       {{190, 210, green}, {210, 210, red}, {190, 190, white}}},
      {"flipY",
       "quad.png",
       [](Sprite* s) { s->setFlipY(true); },
       {{190, 210, blue}, {190, 190, red}, {210, 210, white}}},
      {"rotated 90 clockwise",
       "quad.png",
       [](Sprite* s) { s->setRotation(90); },
       {{210, 210, red}, {210, 190, green}, {190, 210, blue}, {190, 190, white}}},
      {"anchor bottom-left",
       "quad.png",
       [](Sprite* s) {
         // The position now names the bottom-left corner, so the quad covers 200..232, and the
         // probes at 196 and 234 miss it.
         s->setAnchorPoint({0, 0});
       },
       {{205, 227, red}, {227, 205, white}, {196, 196, black}, {234, 220, black}}},
      {"scaled twice",
       "quad.png",
       [](Sprite* s) { s->setScale(2); },
       {{172, 228, red}, {228, 172, white}, {164, 200, black}}},
      {"trimmed frame keeps its untrimmed box",
       "trim.png",
       [](Sprite*) {},
       {{204, 204, green}, {196, 196, black}, {196, 204, black}, {210, 204, black}}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildrenWithCleanup();
    Sprite* sprite = add(c.frame);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(200, 200);
    c.setup(sprite);
    render();
    for (const Probe& p : c.probes) expectColor(p.x, p.y, p.color);
  }
  EXPECT_EQ(add("quad.png")->getContentSize(), Size(32, 32));
  EXPECT_EQ(add("trim.png")->getContentSize(), Size(16, 16));
  EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
}

// Screens load their sheets each time they are built: a second load must not make a second set of
// frames, which the sprites of the first would keep alive beside the cache's.
TEST_F(SpriteTest, LoadingASheetAgainKeepsItsFramesAndAMissingOneComesBack) {
  SpriteFrameCache& frames = context.spriteFrames();
  SpriteFrame* quad = frames.spriteFrameByName("quad.png");
  // Counted with the sheet loaded and the frame looked up, so a later difference can come only
  // from the reloads.
  const std::size_t live = Object::liveCount();
  for (int again = 0; again < 3; ++again) {
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist", "sheet.png"));
  }
  EXPECT_EQ(frames.spriteFrameByName("quad.png"), quad);
  EXPECT_EQ(Object::liveCount(), live);

  // With one frame taken out, the reload cannot stop at finding the sheet already loaded; it has
  // to put the absent frame back.
  frames.removeSpriteFrameByName("trim.png");
  ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist", "sheet.png"));
  EXPECT_NE(frames.spriteFrameByName("trim.png"), nullptr);
  frames.removeSpriteFramesFromFile("sheet.plist");
  EXPECT_EQ(frames.count(), 0u);
}

// Every job handed to the workers before this call has finished when it returns: each worker is
// held at a latch in turn, which it reaches only after the jobs queued ahead of it.
void waitForEarlierJobs(WorkerPool& workers) {
  // The count equals the number of workers, and a worker blocked here cannot take a second job, so
  // the latch opens only once each worker holds one. With 4 workers, the fourth arrival frees all
  // four.
  std::latch all(workers.threadCount());
  std::vector<std::future<void>> held;
  for (unsigned i = 0; i < workers.threadCount(); ++i) held.push_back(workers.submit([&all] { all.arrive_and_wait(); }));
  // The jobs refer to the latch on this stack frame, so they must finish before it goes. Called
  // from a worker, this would wait for ever, as that worker could not arrive.
  for (std::future<void>& job : held) job.wait();
}

// Frame lists parsed ahead on the workers (the launch does it while the window opens) give the same
// frames and the same failures as lists read when asked for; what the files hold later does not matter.
TEST_F(SpriteTest, PrefetchedFrameListsGiveTheSameFramesAndFailures) {
  SpriteFrameCache& frames = context.spriteFrames();
  writeText("more.plist", frameList(frameEntry("more.png", 16, 16, 16, 16), "sheet.png"));
  writeText("bad.plist", "<plist><dict>");
  // The frame runs from x 60 to 76 on a sheet 64 pixels wide.
  writeText("outside.plist", frameList(frameEntry("big.png", 60, 0, 16, 16), "sheet.png"));
  frames.prefetch({"more.plist", "bad.plist", "outside.plist", "absent.plist"});
  waitForEarlierJobs(context.workers());
  // With the files gone, the loads below can get their frames and messages only from what the
  // workers parsed. Without the wait above, the removal could overtake the reading.
  for (const char* file : {"more.plist", "bad.plist", "outside.plist"}) std::filesystem::remove(assets / file);

  ASSERT_TRUE(frames.addSpriteFramesWithFile("more.plist", "sheet.png"));
  EXPECT_EQ(add("more.png")->getContentSize(), Size(16, 16));
  struct Case {
    const char* plist;
    const char* texture;
    const char* culprit;
    const char* message;
  };
  for (const Case& c : std::vector<Case>{{"bad.plist", "sheet.png", "bad.plist", "bad.plist is damaged"},
                                         {"outside.plist", "sheet.png", "outside.plist", "reaches outside"},
                                         {"absent.plist", "sheet.png", "absent.plist", "absent.plist cannot be read"}}) {
    SCOPED_TRACE(c.plist);
    std::string culprit;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(frames.addSpriteFramesWithFile(c.plist, c.texture, &culprit));
    EXPECT_NE(testing::internal::GetCapturedStderr().find(c.message), std::string::npos);
    EXPECT_EQ(culprit, c.culprit);
  }
  EXPECT_EQ(frames.spriteFrameByName("big.png"), nullptr);
  // Gone from disk and taken already, the list is read again and found missing.
  EXPECT_FALSE(frames.addSpriteFramesWithFile("bad.plist", "sheet.png"));
}

TEST_F(SpriteTest, ThousandSpritesOfOneTextureGoOutInOneDrawCall) {
  // The sprites differ in place but share texture and blend function, so one call can draw them:
  // 1000 quads of 4 vertices make 4000.
  for (int i = 0; i < 1000; ++i)
    add("quad.png")->setPosition(static_cast<float>(i % 1100), static_cast<float>(i % 600));
  render();
  EXPECT_EQ(renderer().frameStats().drawCalls, 1u);
  EXPECT_EQ(renderer().frameStats().vertices, 4000u);
}

TEST_F(SpriteTest, ABatchEndsOnlyWhenTextureOrBlendChanges) {
  Texture2D* a = context.textures().textureForKey("sheet.png");
  Texture2D* b = Texture2D::createWithPixels(2, 2, std::vector<unsigned char>(16, 255));
  struct Case {
    std::string order;  // A, B: textures; '+' draws texture A additively
    unsigned drawCalls;
  };
  // A run of neighbours with equal texture and blend makes one call. ABAB has four runs and is not
  // regrouped into two, which would change what lies on top; AA+A has three, because the additive
  // sprite breaks the run although its texture is the same.
  for (const Case& c : std::vector<Case>{{"AAAA", 1}, {"AABB", 2}, {"ABAB", 4}, {"AA+A", 3}, {"++++", 1}}) {
    SCOPED_TRACE(c.order);
    scene->removeAllChildrenWithCleanup();
    for (char k : c.order) {
      Sprite* s = Sprite::createWithTexture(k == 'B' ? b : a);
      if (k == '+') s->setBlendFunc(BlendFunc::additive());
      scene->addChild(s);
    }
    render();
    EXPECT_EQ(renderer().frameStats().drawCalls, c.drawCalls);
  }
}

// Transforms and displayed colours are kept between frames: whatever changes after a frame was drawn,
// on the sprite or on a parent, must show in the next one.
TEST_F(SpriteTest, ChangesAfterAFrameShowInTheNextOne) {
  struct Case {
    const char* name;
    std::function<void(Node* parent, Sprite* sprite)> change;
    std::vector<Probe> probes;
  };
  const Rgba white = kWhite, black = kBlack;
  const std::vector<Case> cases = {
      {"the parent moves",
       [](Node* p, Sprite*) { p->setPosition(200, 50); },
       {{300, 150, white}, {100, 100, black}}},
      {"the parent turns",
       [](Node* p, Sprite*) {
         // Turned 90 degrees clockwise, the sprite's offset (100, 100) becomes (100, -100); added
         // to the parent's (0, 300) it gives (100, 200).
         p->setPosition(0, 300);
         p->setRotation(90);
       },
       {{100, 200, white}, {100, 100, black}}},
      {"the parent grows", [](Node* p, Sprite*) { p->setScale(2); }, {{200, 200, white}, {100, 100, black}}},
      {"the sprite moves",
       [](Node*, Sprite* s) { s->setPosition(400, 300); },
       {{400, 300, white}, {100, 100, black}}},
      {"the sprite is tinted",
       [](Node*, Sprite* s) {
         s->setColor({0, 255, 0});
       },
       {{100, 100, kGreen}}},
      {"the sprite fades", [](Node*, Sprite* s) { s->setOpacity(128); }, {{100, 100, {128, 128, 128, 255}}}},
      {"a cascading parent is tinted",
       [](Node* p, Sprite*) {
         p->setColor({0, 0, 255});
       },
       {{100, 100, kBlue}}},
      {"a cascading parent fades", [](Node* p, Sprite*) { p->setOpacity(0); }, {{100, 100, black}}},
      {"the parent stops cascading",
       [](Node* p, Sprite*) {
         // The red would reach the sprite through the cascade; switching that off must leave the
         // sprite its own white.
         p->setColor({255, 0, 0});
         p->setCascadeColorEnabled(false);
       },
       {{100, 100, white}}},
  };
  Texture2D* plain = Texture2D::createWithPixels(1, 1, {255, 255, 255, 255});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildrenWithCleanup();
    Node* parent = Node::create();
    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    Sprite* sprite = Sprite::createWithTexture(plain);
    // One pixel scaled by 20 covers 90..110 around (100, 100).
    sprite->setScale(20);
    sprite->setPosition(100, 100);
    parent->addChild(sprite);
    scene->addChild(parent);
    render();
    // The first frame must be drawn before the change: it fills the kept values, and without it no
    // stale one could show up.
    expectColor(100, 100, white);
    c.change(parent, sprite);
    render();
    for (const Probe& probe : c.probes) expectColor(probe.x, probe.y, probe.color);
  }
}

TEST_F(SpriteTest, StraightAlphaBlendsOverWhatIsBelow) {
  Texture2D* white = Texture2D::createWithPixels(2, 2, std::vector<unsigned char>(16, 255));
  Picture halfBlue(2, 2);
  halfBlue.fill(0, 0, 2, 2, {0, 0, 255, 128});
  Texture2D* translucent = Texture2D::createWithPixels(2, 2, halfBlue.rgba);

  Sprite* ground = Sprite::createWithTexture(white);
  ground->setScale(100);
  ground->setPosition(300, 300);
  scene->addChild(ground);
  Sprite* fadedRed = Sprite::createWithTexture(white);
  fadedRed->setColor({255, 0, 0});
  fadedRed->setOpacity(128);
  fadedRed->setScale(20);
  fadedRed->setPosition(260, 300);
  scene->addChild(fadedRed);
  Sprite* glass = Sprite::createWithTexture(translucent);
  glass->setScale(20);
  glass->setPosition(340, 300);
  scene->addChild(glass);
  render();
  // Alpha 128 leaves the white ground 127/255 of its light, so red over it gives 255, 127, 127.
  // Opacity set on the sprite and alpha stored in the texture's pixels must blend alike.
  expectColor(260, 300, {255, 127, 127, 255});
  expectColor(340, 300, {127, 127, 255, 255});
  expectColor(300, 330, kWhite);
}

}  // namespace
}  // namespace kelp::test
