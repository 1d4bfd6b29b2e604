#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELP_TEST_ASAN 1
#endif
#endif
#ifdef KELP_TEST_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

#include "engine/assets/FileUtils.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextLabel.h"
#include "engine/render/ReloadRegistry.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/RenderFixture.h"

namespace kelp::test {
namespace {

using GpuObjectsTest = RenderTest;

// What the process holds from its allocator, the GL driver's own blocks included.
size_t allocatedBytes() {
#ifdef KELP_TEST_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

constexpr const char* kVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
varying vec2 v_texCoord;
void main() { gl_Position = u_mvpMatrix * a_position; v_texCoord = a_texCoord; }
)";
constexpr const char* kNegative = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_strength;
void main() { vec4 c = texture2D(u_texture, v_texCoord); gl_FragColor = vec4(mix(c.rgb, 1.0 - c.rgb, u_strength), c.a); }
)";

TEST_F(GpuObjectsTest, ShaderFilesLinkWithTheirAttributesAndReportErrorsByFileName) {
  writeText("neg.vsh", kVertex);
  writeText("neg.fsh", kNegative);
  writeText("broken.fsh", "void main() { gl_FragColor = nothing; }");
  ShaderProgram* negative = ShaderProgram::createWithFiles("neg.vsh", "neg.fsh");
  negative->addAttribute(ShaderProgram::kAttributePosition, 0);
  negative->addAttribute(ShaderProgram::kAttributeColor, 1);
  negative->addAttribute(ShaderProgram::kAttributeTexCoord, 2);
  ASSERT_TRUE(negative->link());
  negative->updateUniforms();
  negative->setUniform("u_strength", 1);
  context.shaders().addProgram(negative, "negative");
  EXPECT_EQ(context.shaders().programForKey("negative"), negative);

  Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithPixels(1, 1, {255, 0, 0, 255}));
  sprite->setScale(20);
  sprite->setPosition(100, 100);
  sprite->setShaderProgram(negative);
  scene->addChild(sprite);
  render();
  expectColor(100, 100, {0, 255, 255, 255});

  ShaderProgram* broken = ShaderProgram::createWithFiles("neg.vsh", "broken.fsh");
  broken->addStandardAttributes();
  EXPECT_FALSE(broken->link());
  EXPECT_NE(broken->getLastError().find("neg.vsh"), std::string::npos);
  EXPECT_NE(broken->getLastError().find("broken.fsh"), std::string::npos);
  EXPECT_THROW(ShaderProgram::createWithFiles("absent.vsh", "neg.fsh"), AssetError);
}

TEST_F(GpuObjectsTest, ContextLossAndRebuildGiveTheSamePicture) {
  Picture sheet(32, 16);
  sheet.fill(0, 0, 16, 16, kGreen).fill(16, 0, 16, 16, {255, 128, 0, 200});
  writePng("sheet.png", sheet);
  writeText("sheet.plist",
            frameList(frameEntry("a.png", 0, 0, 16, 16) + frameEntry("b.png", 16, 0, 16, 16), "sheet.png"));
  ASSERT_TRUE(context.spriteFrames().addSpriteFramesWithFile("sheet.plist", "sheet.png"));

  // A texture from a file, a batch node, text, a drawn picture, a program of our own and a clip.
  Sprite* fromFile = Sprite::createWithSpriteFrameName("a.png");
  fromFile->setPosition(100, 500);
  fromFile->setScale(3);
  scene->addChild(fromFile);
  SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(context.textures().textureForKey("sheet.png"));
  for (int i = 0; i < 4; ++i) {
    Sprite* s = Sprite::createWithSpriteFrameName(i % 2 ? "a.png" : "b.png");
    s->setPosition(200.0f + 20 * i, 400);
    batch->addChild(s);
  }
  scene->addChild(batch);
  TextLabel* label = TextLabel::create("Back from the deep", "", 28);
  label->setPosition(568, 200);
  scene->addChild(label);
  RenderTexture* drawn = RenderTexture::create(200, 100);
  drawn->setPosition(800, 450);
  drawn->beginWithClear(0.2f, 0.4f, 0.6f, 1);
  Sprite* stamp = Sprite::createWithSpriteFrameName("b.png");
  stamp->setPosition(50, 50);
  stamp->setScale(2);
  drawn->visitNode(stamp);
  drawn->end();
  scene->addChild(drawn);
  ShaderProgram* negative = ShaderProgram::createLinked(kVertex, kNegative, "negative");
  ASSERT_NE(negative, nullptr);
  negative->setUniform("u_strength", 0.75f);
  Sprite* shaded = Sprite::createWithSpriteFrameName("b.png");
  shaded->setShaderProgram(negative);
  shaded->setPosition(400, 500);
  shaded->setScale(4);
  scene->addChild(shaded);
  Sprite* window = Sprite::createWithTexture(Texture2D::createWithPixels(1, 1, {255, 255, 255, 255}));
  window->setScale(60);
  window->setPosition(1000, 150);
  ClippingNode* clip = ClippingNode::create(window);
  clip->setInverted(true);
  clip->addChild(LayerColor::create({40, 0, 80, 255}, 300, 300));
  clip->setPosition(836, 0);
  scene->addChild(clip, -1);

  render();
  std::vector<unsigned char> before = grab();
  size_t objects = context.gpuObjects().size();
  shell->recreateContext();
  EXPECT_EQ(context.gpuObjects().size(), objects);
  render();
  EXPECT_EQ(largestDifference(before, grab()), 0);
}

// Image textures go to the GPU when first drawn. One loaded with the scene but shown frames later,
// one whose context is lost before it is ever drawn and one set to nearest filtering before its
// upload must all draw as if they had been uploaded at once.
TEST_F(GpuObjectsTest, ImagesFirstDrawnLaterDrawTheirPixels) {
  Picture late(2, 2);
  late.fill(0, 0, 2, 2, kGreen);
  writePng("late.png", late);
  Picture afterLoss(2, 2);
  afterLoss.fill(0, 0, 2, 2, {255, 128, 0, 255});
  writePng("after_loss.png", afterLoss);
  Picture sharp(2, 1);
  sharp.fill(0, 0, 1, 1, {255, 0, 0, 255}).fill(1, 0, 1, 1, {0, 0, 255, 255});
  writePng("sharp.png", sharp);
  Texture2D* lateTexture = context.textures().addImage("late.png");
  Texture2D* lossTexture = context.textures().addImage("after_loss.png");
  Texture2D* sharpTexture = context.textures().addImage("sharp.png");
  ASSERT_TRUE(lateTexture && lossTexture && sharpTexture);
  sharpTexture->setAliasFilter();
  render();

  auto show = [&](Texture2D* texture, float x) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setScale(20);
    sprite->setPosition(x, 300);
    scene->addChild(sprite);
  };
  show(lateTexture, 100);
  render();
  expectColor(100, 300, kGreen);

  shell->recreateContext();
  show(lossTexture, 300);
  show(sharpTexture, 500);
  render();
  expectColor(100, 300, kGreen);
  expectColor(300, 300, {255, 128, 0, 255});
  // Nearest filtering keeps the two texels apart right up to their border.
  expectColor(496, 300, {255, 0, 0, 255}, 0);
  expectColor(504, 300, {0, 0, 255, 255}, 0);
}

// A sheet's decoded pixels leave memory once they are on the GPU: held as well, every picture drawn
// would be in memory twice (here the GL driver's copy is in the process too, so it must not grow by
// a second one).
TEST_F(GpuObjectsTest, AnImageDrawnNoLongerHoldsItsPixelsInMemory) {
  Picture small(4, 4);
  small.fill(0, 0, 4, 4, kGreen);
  writePng("small.png", small);
  Picture sheet(2048, 1024);
  sheet.fill(0, 0, 2048, 1024, {255, 128, 0, 255});
  writePng("sheet.png", sheet);
  Texture2D* smallTexture = context.textures().addImage("small.png");
  Texture2D* sheetTexture = context.textures().addImage("sheet.png");
  ASSERT_TRUE(smallTexture && sheetTexture);
  // The driver's first draw of a texture builds its shader variant: not what is measured here.
  Sprite* warm = Sprite::createWithTexture(smallTexture);
  warm->setPosition(20, 20);
  scene->addChild(warm);
  render();

  size_t before = allocatedBytes();
  Sprite* sprite = Sprite::createWithTexture(sheetTexture);
  sprite->setPosition(400, 300);
  scene->addChild(sprite);
  render();
  expectColor(400, 300, {255, 128, 0, 255});
  constexpr size_t kSheetBytes = size_t{2048} * 1024 * 4;
  size_t after = allocatedBytes();
  EXPECT_LT(after, before + kSheetBytes / 2) << "grew by " << (after - before) << " bytes";
}

}  // namespace
}  // namespace kelp::test
