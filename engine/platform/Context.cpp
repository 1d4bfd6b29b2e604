#include "engine/platform/Context.h"

#include <cassert>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/actions/AnimationCache.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/ImageKindRegistry.h"
#include "engine/audio/Audio.h"
#ifdef __EMSCRIPTEN__
#include "engine/audio/WebAudioBackend.h"
#else
#include "engine/audio/MixerAudioBackend.h"
#endif
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/WorkerPool.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/FontCache.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Store.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ReloadRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace kelp {

namespace {
Context* g_current = nullptr;

void returnFreedMemory() {
#if defined(__GLIBC__)
  // The decoded images and the scene are freed by now, but the allocator keeps their pages, and
  // the process's end would hand them back only after the sound device has closed. Handed back
  // here, that happens while the device may still be closing on a worker (it is waited for as the
  // services go, below).
  malloc_trim(0);
#endif
}
}  // namespace

// Members are destroyed in reverse order: the director (and with it the scene graph) goes first,
// the pool last, so nothing released late finds its service gone. GPU objects are let go by
// releaseGraphics() before any member goes, because their destructors reach the renderer through
// the context.
struct Context::Services {
  AutoreleasePool pool;
  FileUtils files;
  ImageKindRegistry imageKinds;
  // Before everything that hands it jobs, so that it outlives them.
  WorkerPool workers;
  ReloadRegistry gpuObjects;
  std::unique_ptr<Renderer> renderer = std::make_unique<NullRenderer>();
  ShaderCache shaders;
  FontCache fonts;
  TextureCache textures{
      files, [this](const std::string& path, ByteView bytes) { return imageKinds.decode(path, bytes); },
      &workers};
  SpriteFrameCache spriteFrames{files, &workers};
  AnimationCache animations;
  NotificationCenter notifications;
  Scheduler scheduler;
  ActionManager actionManager;
  TouchDispatcher touches;
  KeyDispatcher keys;
  Director director;
  std::optional<Store> store;
  std::unique_ptr<Audio> audio;
};

Context::Context() {
  assert(g_current == nullptr && "only one kelp::Context may live at a time");
  g_current = this;
  services_ = std::make_unique<Services>();
}

Context::~Context() {
  services_->pool.drain();
  services_->director.shutdown();
  services_->touches.removeAllDelegates();
  services_->keys.removeAllListeners();
  services_->actionManager.removeAllActions();
  services_->pool.drain();
  releaseGraphics();
  returnFreedMemory();
  // Something may still hold a node, a scene whose launch failed half-way through, say, held by its
  // timers or its key listener. Its destructor reaches the GPU registry and the renderer through
  // services_, which unique_ptr::reset would null before deleting: delete with the pointer still set,
  // so that the members declared first (the ones nodes reach) are there for the later ones' leftovers.
  delete services_.get();
  static_cast<void>(services_.release());
  g_current = nullptr;
}

Context& Context::current() {
  assert(g_current != nullptr && "no kelp::Context is alive");
  return *g_current;
}

bool Context::exists() {
  return g_current != nullptr;
}

AutoreleasePool& Context::pool() {
  return services_->pool;
}
Scheduler& Context::scheduler() {
  return services_->scheduler;
}
ActionManager& Context::actionManager() {
  return services_->actionManager;
}
Director& Context::director() {
  return services_->director;
}
TouchDispatcher& Context::touches() {
  return services_->touches;
}
KeyDispatcher& Context::keys() {
  return services_->keys;
}
NotificationCenter& Context::notifications() {
  return services_->notifications;
}
FileUtils& Context::files() {
  return services_->files;
}

void Context::releaseGraphics() {
  services_->animations.removeAllAnimations();
  services_->spriteFrames.removeAllSpriteFrames();
  services_->textures.removeAllTextures();
  services_->shaders.removeAllPrograms();
  services_->pool.drain();
}

Renderer& Context::renderer() {
  return *services_->renderer;
}

void Context::setRenderer(std::unique_ptr<Renderer> renderer) {
  services_->gpuObjects.forgetAll();
  services_->renderer = std::move(renderer);
  // Without a GPU there is nothing to rebuild: files would be read and decoded again for nothing
  // (the shell's exit did that for every texture). A GPU renderer installed later rebuilds them all.
  if (services_->renderer->hasGpu()) services_->gpuObjects.restoreAll(*services_->renderer);
}

ReloadRegistry& Context::gpuObjects() {
  return services_->gpuObjects;
}
WorkerPool& Context::workers() {
  return services_->workers;
}
ImageKindRegistry& Context::imageKinds() {
  return services_->imageKinds;
}
TextureCache& Context::textures() {
  return services_->textures;
}
SpriteFrameCache& Context::spriteFrames() {
  return services_->spriteFrames;
}
AnimationCache& Context::animations() {
  return services_->animations;
}
ShaderCache& Context::shaders() {
  return services_->shaders;
}
FontCache& Context::fonts() {
  return services_->fonts;
}

Store& Context::store() {
  // Opened on first use, so a program or test that never needs it never touches the disk.
  if (!services_->store) services_->store.emplace();
  return *services_->store;
}

Audio& Context::audio() {
#ifdef __EMSCRIPTEN__
  if (!services_->audio) setAudioBackend(std::make_unique<WebAudioBackend>(services_->files));
#else
  if (!services_->audio)
    setAudioBackend(std::make_unique<MixerAudioBackend>(services_->files, &services_->workers));
#endif
  return *services_->audio;
}

void Context::beginClosingAudio() {
  if (services_->audio) services_->audio->beginClose();
}

void Context::setAudioBackend(std::unique_ptr<AudioBackend> backend) {
  services_->audio = std::make_unique<Audio>(std::move(backend));
}

}  // namespace kelp
