#include "engine/scene/TransitionCrossFade.h"

#include <algorithm>

#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"

namespace kelp {

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* incoming) {
  TransitionCrossFade* transition = makeAutoreleased<TransitionCrossFade>();
  if (!transition->init()) return nullptr;
  transition->duration_ = std::max(duration, 0.0f);
  transition->in_ = incoming;
  return transition;
}

TransitionCrossFade::TransitionCrossFade() = default;
TransitionCrossFade::~TransitionCrossFade() = default;

float TransitionCrossFade::getProgress() const {
  return duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
}

void TransitionCrossFade::onEnter() {
  // Both scenes stay entered while the fade runs; neither may react to input meanwhile.
  if (!blocking_) {
    Context::current().touches().blockInput();
    blocking_ = true;
  }
  Scene::onEnter();
  out_ = Context::current().director().getRunningScene();
  if (out_) out_->onExitTransitionDidStart();
  in_->onEnter();
  schedule(scheduleSelector(&TransitionCrossFade::tickFade));
}

void TransitionCrossFade::tickFade(float dt) {
  elapsed_ += dt;
  if (elapsed_ >= duration_ && !finished_) finish();
}

void TransitionCrossFade::finish() {
  finished_ = true;
  unschedule(scheduleSelector(&TransitionCrossFade::tickFade));
  Context::current().director().finishTransition(this);
}

void TransitionCrossFade::onExit() {
  Scene::onExit();
  // The outgoing scene leaves for good. The incoming one stays entered as the new running scene,
  // unless the fade was cut short (replaced, or the director shut down): then nothing runs it.
  if (out_) {
    out_->onExit();
    out_->cleanup();
  }
  if (finished_) {
    in_->onEnterTransitionDidFinish();
  } else {
    in_->onExit();
    in_->cleanup();
  }
  if (blocking_) {
    Context::current().touches().unblockInput();
    blocking_ = false;
  }
}

void TransitionCrossFade::cleanup() {
  Scene::cleanup();
  out_.reset();
  picture_.reset();
}

void TransitionCrossFade::visit(Renderer& renderer, const AffineTransform& parentTransform,
                                Color4B parentColor) {
  if (out_) out_->visit(renderer, parentTransform, parentColor);
  Size size = Context::current().director().getVisibleSize();
  int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
  if (!picture_ ||
      picture_->getContentSize() != Size(static_cast<float>(width), static_cast<float>(height))) {
    picture_ = RenderTexture::create(width, height);
    if (!picture_) return;
    // Redrawn every frame: no copy needs to survive a lost context.
    picture_->setAutoRestore(false);
    picture_->setPosition(size.width / 2, size.height / 2);
  }
  picture_->beginWithClear(0, 0, 0, 0);
  in_->visit(renderer, AffineTransform::identity(), kWhite4B);
  picture_->end();
  picture_->getSprite()->setOpacity(static_cast<uint8_t>(255 * getProgress()));
  picture_->visit(renderer, parentTransform, parentColor);
}

}  // namespace kelp
