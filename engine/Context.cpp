/*
 * Creates the engine's services together, hands out references to them and takes them down in a
 * fixed order. A single global pointer makes the live context reachable from anywhere. Store and
 * audio are the exceptions to creation up front: they are made when first asked for.
 */
#include "engine/Context.h"

#include <cassert>
#include <optional>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Audio.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageKindRegistry.h"
#include "engine/MixerAudioBackend.h"
#include "engine/Node.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "engine/Store.h"
#include "engine/TouchDispatcher.h"

namespace kelp {

namespace {
Context* g_current = nullptr;
}

// Members are destroyed in reverse order: the director (and with it the scene graph) goes first,
// the pool last, so nothing released late finds its service gone.
struct Context::Services {
  AutoreleasePool pool;
  FileUtils files;
  NotificationCenter notifications;
  Scheduler scheduler;
  ActionManager actionManager;
  TouchDispatcher touches;
  Director director;
  std::optional<Store> store;
  ImageKindRegistry imageKinds;
  // Declared after files, so destroyed before it: the default mixer backend is constructed with
  // that service.
  std::unique_ptr<Audio> audio;
};

Context::Context() {
  assert(g_current == nullptr && "only one kelp::Context may live at a time");
  g_current = this;
  // services_ is still null while the Services members are being constructed, so their
  // constructors must not use the accessors of this context.
  services_ = std::make_unique<Services>();
}

Context::~Context() {
  services_->pool.drain();
  services_->director.shutdown();
  services_->touches.removeAllDelegates();
  services_->actionManager.removeAllActions();
  // Drained again for objects autoreleased during the steps above. Whatever needs a service on
  // release must go by now, because unique_ptr::reset clears services_ before it destroys the
  // services.
  services_->pool.drain();
  services_.reset();
  g_current = nullptr;
}

Context& Context::current() {
  // The assert vanishes in builds with NDEBUG, so code that may run without a context has to ask
  // exists() first.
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
NotificationCenter& Context::notifications() {
  return services_->notifications;
}
FileUtils& Context::files() {
  return services_->files;
}

Store& Context::store() {
  // Opened on first use, so a program or test that never needs it never touches the disk.
  if (!services_->store) services_->store.emplace();
  return *services_->store;
}

ImageKindRegistry& Context::imageKinds() {
  return services_->imageKinds;
}

Audio& Context::audio() {
  if (!services_->audio) setAudioBackend(std::make_unique<MixerAudioBackend>(services_->files));
  return *services_->audio;
}

void Context::setAudioBackend(std::unique_ptr<AudioBackend> backend) {
  // Replaces the whole Audio object, so references from earlier audio() calls become invalid. The
  // new one is built before the old one is destroyed.
  services_->audio = std::make_unique<Audio>(std::move(backend));
}

}  // namespace kelp
