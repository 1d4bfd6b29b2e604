#pragma once
// A scene change that fades the outgoing scene into the incoming one.

#include "engine/scene/Scene.h"

namespace kelp {

class RenderTexture;

/// Shows the old and the new scene together while the new one fades in, then hands over. The
/// incoming scene is drawn into a picture that is laid over the outgoing one at the fade's opacity.
/// Touches and the back key are blocked from its entry to its exit.
class TransitionCrossFade : public Scene {
 public:
  static TransitionCrossFade* create(float duration, Scene* incoming);
  TransitionCrossFade();
  ~TransitionCrossFade() override;

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visit(Renderer& renderer, const AffineTransform& parentTransform, Color4B parentColor) override;

  Scene* getInScene() const { return in_.get(); }
  Scene* getOutScene() const { return out_.get(); }
  float getDuration() const { return duration_; }
  /// 0 at the start of the fade, 1 when the incoming scene has fully appeared.
  float getProgress() const;

 private:
  void tickFade(float dt);
  void finish();

  Ref<Scene> in_;
  Ref<Scene> out_;
  Ref<RenderTexture> picture_;
  float duration_ = 0;
  float elapsed_ = 0;
  bool finished_ = false;
  bool blocking_ = false;
};

}  // namespace kelp
