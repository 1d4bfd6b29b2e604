/*
 * Checks what a Context offers and what it lets go of. Building one makes it the current context;
 * its services are then used through it, and its destruction must release the nodes its scheduler
 * still holds.
 */
#include <gtest/gtest.h>

#include "engine/assets/ImageKindRegistry.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/platform/Context.h"
#include "engine/platform/Store.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scheduler.h"
#include "tests/engine/ScopedEnv.h"

namespace kelp::test {
namespace {

TEST(Context, ServicesAreReachableAndTheStoreAndAudioOpenLazily) {
  std::string folder = ::testing::TempDir() + "context-store";
  // Declared before the context, so the folder is set when the store first opens and stays set
  // until the context has gone.
  ScopedEnv dataDir("PELAVO_DATA_DIR", folder);
  Context context;
  EXPECT_EQ(&Context::current(), &context);
  context.store().setInt("k", 3);
  EXPECT_EQ(context.store().getInt("k", 0), 3);
  EXPECT_EQ(context.store().filePath().parent_path(), std::filesystem::path(folder));
  EXPECT_NE(context.imageKinds().kindForPath("a.png"), nullptr);

  auto recording = std::make_unique<RecordingAudioBackend>();
  // Ownership moves to the context below, so a plain pointer is kept for reading the requests.
  RecordingAudioBackend* backend = recording.get();
  context.setAudioBackend(std::move(recording));
  context.audio().playEffect("music/03.mp3");
  ASSERT_EQ(backend->requests().size(), 1u);
  EXPECT_EQ(backend->requests()[0].file, "music/03.mp3");
}

// A scene whose launch threw half-way is held only by a timer it had started; its GPU nodes reach the
// registry and the renderer from their destructors while the context goes.
TEST(Context, ANodeStillHeldByATimerGoesWithTheContext) {
  const size_t before = Object::liveCount();
  {
    Context context;
    SpriteBatchNode* batch =
        SpriteBatchNode::createWithTexture(Texture2D::createWithPixels(1, 1, {0, 0, 0, 0}));
    context.scheduler().schedule(batch, scheduleSelector(&Node::update), 0);
    // Draining drops the pool's reference, which leaves the timer's as the only one. The batch and
    // its texture are the two objects counted next.
    context.pool().drain();
    EXPECT_EQ(batch->refCount(), 1);
    EXPECT_GE(Object::liveCount(), before + 2);
  }
  EXPECT_EQ(Object::liveCount(), before);
}

}  // namespace
}  // namespace kelp::test
