/*
 * Holds the running scene and the pending one, and maps window pixels to design units. While a
 * scene runs, replaceScene only stores the next one; tick swaps it in before actions and timers
 * advance, then drains the autorelease pool. A cross-fade runs as a scene itself until
 * finishTransition hands over to its incoming scene. Resizes change windowSize_ at once but leave
 * a running scene's layout alone, and getViewRect fits that layout into the window for both
 * drawing and convertToGL.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Context.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionCrossFade.h"

namespace kelp {

Director* Director::getInstance() {
  return &Context::current().director();
}

Director::Director() = default;

Director::~Director() {
  shutdown();
}

// The destructor calls this too; after an explicit shutdown it finds no scene left to exit.
void Director::shutdown() {
  next_.reset();
  if (Ref<Scene> scene = std::move(running_)) {
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
  }
}

void Director::setFrameSize(int widthPixels, int heightPixels) {
  if (widthPixels <= 0 || heightPixels <= 0) return;
  frameSize_ = Size(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
  // Exact integer ceiling: 480 x 270 pixels show 1138 units, not a float-rounded neighbour.
  long long width = (static_cast<long long>(widthPixels) * 640 + heightPixels - 1) / heightPixels;
  windowSize_ = Size(static_cast<float>(width), kDesignHeight);
  if (!running_) visibleSize_ = windowSize_;
}

Size Director::adoptWindowSize() {
  visibleSize_ = windowSize_;
  return visibleSize_;
}

Rect Director::getViewRect() const {
  Size layout = running_ ? running_->getLayoutSize() : visibleSize_;
  if (layout == windowSize_ || layout.width <= 0 || layout.height <= 0) return Rect(0, 0, layout.width, layout.height);
  // The whole layout stays in view, centred; the window's extra width or height shows what lies
  // beyond the scene's edges (the backgrounds are drawn wider than any layout).
  float scale = std::min(frameSize_.width / layout.width, frameSize_.height / layout.height);
  // A 1136 x 640 layout in a 1024 x 768 window: the width limits the scale to about 0.901, 1136 x
  // 852 units show, and the origin is (0, -106).
  Size shown(frameSize_.width / scale, frameSize_.height / scale);
  return Rect((layout.width - shown.width) / 2, (layout.height - shown.height) / 2, shown.width, shown.height);
}

float Director::getContentScaleFactor() const {
  return frameSize_.height / getViewRect().size.height;
}

void Director::setDesignResolutionSize(float width, float height) {
  designSize_ = Size(width, height);
}

Vec2 Director::convertToGL(const Vec2& windowPoint) const {
  Rect view = getViewRect();
  float scale = frameSize_.height / view.size.height;
  // Window y grows downwards, so it is subtracted from the top edge: with a view from -106 to 746,
  // pixel y 0 gives 746.
  return {view.origin.x + windowPoint.x / scale, view.getMaxY() - windowPoint.y / scale};
}

void Director::runWithScene(Scene* scene) {
  replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
  if (!scene) {
    std::fprintf(stderr, "kelp: no scene to run\n");
    return;
  }
  // A second request before the next tick overwrites the first.
  next_ = scene;
  if (!running_) setNextScene();
}

void Director::replaceSceneWithCrossFade(float seconds, Scene* scene) {
  replaceScene(TransitionCrossFade::create(seconds, scene));
}

void Director::setNextScene() {
  Ref<Scene> next = std::move(next_);
  Ref<Scene> old = running_;
  bool isTransition = dynamic_cast<TransitionCrossFade*>(next.get()) != nullptr;
  // Under a cross-fade the old scene is neither exited nor cleaned up here.
  if (old && !isTransition) {
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
  }
  // A transition looks at the running scene while it enters, so switch after onEnter.
  next->onEnter();
  running_ = next;
  if (!isTransition) next->onEnterTransitionDidFinish();
}

void Director::finishTransition(TransitionCrossFade* transition) {
  // running_ may hold the last reference to the transition, so this one keeps it alive through its
  // exit and cleanup.
  Ref<TransitionCrossFade> keep(transition);
  Ref<Scene> incoming = transition->getInScene();
  running_ = incoming;
  transition->onExit();
  transition->cleanup();
}

void Director::tick(float dt) {
  if (!animating_) return;
  if (next_) setNextScene();
  Context& context = Context::current();
  context.actionManager().update(dt);
  context.scheduler().update(dt);
  ++frames_;
  // Drained last, so autoreleased objects made during this tick live through its actions and
  // timers.
  context.pool().drain();
}

}  // namespace kelp

namespace kelp {

void Director::drawScene(Renderer& renderer) {
  if (running_) running_->visit(renderer, AffineTransform::identity(), kWhite4B);
}

void Director::drawFrame(Renderer& renderer, int pixelWidth, int pixelHeight) {
  // The view is worked out anew for each frame, so a resize shows in the next one drawn.
  renderer.beginFrame(pixelWidth, pixelHeight, getViewRect());
  renderer.clear(ClearColor{0, 0, 0, 1});
  drawScene(renderer);
  renderer.endFrame();
}

}  // namespace kelp
