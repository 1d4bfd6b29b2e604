/*
 * Checks on which thread and how often pictures are decoded, and that the drawn result does not
 * depend on it. The fixture registers a decoder for ".counted" files that notes the thread running
 * it, so its list of thread ids is both a count of decodes and a record of who did them. Worker
 * threads and the test's own thread share that list, which is why it is reached under a mutex.
 */
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/ImageKindRegistry.h"
#include "engine/assets/PngDecoder.h"
#include "engine/base/WorkerPool.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Context.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/RenderFixture.h"

namespace kelp::test {
namespace {

// Pictures named "*.counted" are PNG files whose every decode is noted with the thread that ran it.
class ImageLoadingTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // This may run on a worker, hence the lock. The guard lives to the end of the lambda, so the
    // decode itself runs under it and pictures of this kind are decoded one at a time.
    context.imageKinds().addKind({".counted"}, [this](ByteView bytes) {
      std::lock_guard<std::mutex> lock(mutex_);
      decoders_.push_back(std::this_thread::get_id());
      return PngDecoder::decode(bytes);
    });
  }

  // Returns a copy made under the lock, so a caller can walk it whatever the workers add
  // meanwhile.
  std::vector<std::thread::id> decoders() {
    std::lock_guard<std::mutex> lock(mutex_);
    return decoders_;
  }

  // Sprites of the pictures side by side, drawn and read back.
  std::vector<unsigned char> drawPictures(const std::vector<std::string>& names) {
    // Sprites of an earlier call go first; otherwise a second picture would hold both sets.
    scene->removeAllChildrenWithCleanup();
    for (size_t i = 0; i < names.size(); ++i) {
      // Decodes here, on the calling thread, unless prefetch() has had the picture decoded
      // already.
      Sprite* sprite = Sprite::createWithTexture(context.textures().addImage(names[i]));
      sprite->setPosition(100.0f + 200 * static_cast<float>(i), 300);
      sprite->setScale(3);
      scene->addChild(sprite);
    }
    render();
    return grab();
  }

  std::mutex mutex_;
  // One entry per decode. It is never cleared, so a later check counts on from the earlier ones.
  std::vector<std::thread::id> decoders_;
};

TEST_F(ImageLoadingTest, PrefetchedPicturesDecodeOnTheWorkersAndDrawTheSame) {
  ASSERT_GE(context.workers().threadCount(), 2u);
  const std::vector<std::string> names = {"red.counted", "green.counted", "blue.counted", "rim.counted"};
  writePng(names[0], Picture(40, 30).fill(0, 0, 40, 30, kRed));
  writePng(names[1], Picture(16, 64).fill(0, 0, 16, 64, kGreen));
  writePng(names[2], Picture(50, 50).fill(10, 10, 30, 30, kBlue));
  writePng(names[3], Picture(33, 17).fill(0, 0, 33, 17, kWhite).fill(3, 3, 27, 11, {200, 100, 50, 128}));

  // A missing file is named when its texture is asked for, as without decoding ahead.
  std::vector<std::string> ahead = {"missing.counted"};
  ahead.insert(ahead.end(), names.begin(), names.end());
  testing::internal::CaptureStderr();
  context.textures().prefetch(ahead);
  std::vector<unsigned char> prefetched = drawPictures(names);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  testing::internal::CaptureStderr();
  EXPECT_EQ(context.textures().addImage("missing.counted"), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("missing.counted"), std::string::npos);

  std::vector<std::thread::id> threads = decoders();
  // Five names were prefetched but four decodes are expected: the missing file has no bytes to
  // give to the decoder.
  ASSERT_EQ(threads.size(), names.size());
  for (std::thread::id thread : threads) EXPECT_NE(thread, std::this_thread::get_id());

  // With the cache emptied and nothing prefetched, the same four pictures are decoded again, this
  // time by addImage. Entries 4 to 7 must therefore carry this thread's id.
  context.textures().removeAllTextures();
  EXPECT_EQ(largestDifference(prefetched, drawPictures(names)), 0);
  threads = decoders();
  ASSERT_EQ(threads.size(), 2 * names.size());
  for (size_t i = names.size(); i < threads.size(); ++i) EXPECT_EQ(threads[i], std::this_thread::get_id());
}

TEST_F(ImageLoadingTest, LeavingTheGpuDecodesNothingAndAGpuRendererLaterRebuildsFromTheFile) {
  writePng("sheet.counted", Picture(8, 8).fill(0, 0, 8, 8, kGreen));
  Texture2D* texture = context.textures().addImage("sheet.counted");
  ASSERT_NE(texture, nullptr);
  Sprite* sprite = Sprite::createWithTexture(texture);
  sprite->setPosition(300, 300);
  sprite->setScale(10);
  scene->addChild(sprite);
  render();
  ASSERT_EQ(decoders().size(), 1u);

  shell.reset();  // the exit's switch to the null renderer
  EXPECT_EQ(decoders().size(), 1u);
  // The GPU object is gone, but the texture still knows its width without another decode.
  EXPECT_EQ(texture->handle(), 0u);
  EXPECT_EQ(texture->getPixelsWide(), 8);

  DesktopShell::Options options;
  options.window.vsync = false;
  shell = std::make_unique<DesktopShell>(options);
  // Counted before render(): the new shell rebuilds the texture from its file at once, not at the
  // next draw.
  EXPECT_EQ(decoders().size(), 2u);
  render();
  expectColor(300, 300, kGreen);
}

}  // namespace
}  // namespace kelp::test
