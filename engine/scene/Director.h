#pragma once
// Runs one scene, advances the frame, knows the visible size in design units.

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace kelp {

class Renderer;
class Scene;
class TransitionCrossFade;

/// The frame loop: scene changes, timers and actions per tick, the autorelease pool after each frame.
class Director {
 public:
  /// The design height always maps to the screen height; the design width follows the screen.
  static constexpr float kDesignHeight = 640;

  static Director* getInstance();

  Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;
  ~Director();

  /// The screen size in pixels. The window shows ceil(width * 640 / height) x 640 design units.
  /// With no scene running that is the visible size at once; a scene already running keeps the
  /// size it was laid out for and is drawn fitted into the new window, bars on two sides, until a
  /// new scene is made (see adoptWindowSize).
  void setFrameSize(int widthPixels, int heightPixels);
  /// Keeps the nominal design size; the fixed-height policy decides the visible width.
  void setDesignResolutionSize(float width, float height);
  Size getDesignResolutionSize() const { return designSize_; }
  Size getFrameSize() const { return frameSize_; }
  /// The size that what is built now is laid out for.
  Size getVisibleSize() const { return visibleSize_; }
  Size getWinSize() const { return visibleSize_; }
  Vec2 getVisibleOrigin() const { return {}; }
  /// A new scene is being made: from now on layout follows the window's present size. Returns it.
  Size adoptWindowSize();
  /// The area in design units that the window shows: the running scene's layout, widened or
  /// heightened to the window's shape when the window changed since the scene was made.
  Rect getViewRect() const;
  /// Screen pixels per design unit.
  float getContentScaleFactor() const;
  /// A point in window pixels (origin top-left, y down) in design units (origin bottom-left, y up).
  Vec2 convertToGL(const Vec2& windowPoint) const;

  /// The same as replaceScene: the first scene enters at once, any later one replaces the running
  /// scene at the start of the next frame.
  void runWithScene(Scene* scene);
  /// Runs `scene` at once when nothing runs; otherwise replaces the running scene at the start of
  /// the next frame, and the old one exits and is cleaned up. A null scene changes nothing.
  void replaceScene(Scene* scene);
  /// Replaces the running scene through a cross-fade of `seconds`.
  void replaceSceneWithCrossFade(float seconds, Scene* scene);
  Scene* getRunningScene() const { return running_.get(); }

  /// Advances one frame: pending scene change, actions, timers, then the autorelease pool.
  void tick(float dt);
  /// Draws the running scene (nothing while the frame loop is stopped).
  void drawScene(Renderer& renderer);
  /// A whole frame on the window: the drawable of `pixelWidth` x `pixelHeight` cleared to black,
  /// then the running scene.
  void drawFrame(Renderer& renderer, int pixelWidth, int pixelHeight);
  uint64_t getTotalFrames() const { return frames_; }

  /// Going to the background: no frames, timers or actions run until startAnimation.
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }

  /// Asks the program to end after this frame.
  void end() { endRequested_ = true; }
  bool isEndRequested() const { return endRequested_; }

  /// Takes the running scene off the stage and cleans it up (the context is going away).
  void shutdown();

  /// Called by a cross-fade when it is over: its incoming scene becomes the running one.
  void finishTransition(TransitionCrossFade* transition);

 private:
  void setNextScene();

  Size designSize_{1140, 640};
  Size frameSize_{1136, 640};
  // What the window shows under the fixed-height rule, and what layout uses (the two differ after
  // a resize while a scene runs).
  Size windowSize_{1136, 640};
  Size visibleSize_{1136, 640};
  Ref<Scene> running_;
  Ref<Scene> next_;
  bool animating_ = true;
  bool endRequested_ = false;
  uint64_t frames_ = 0;
};

}  // namespace kelp
