#pragma once
// Routes touches to targeted and multi-touch receivers by priority, and the back key to the top receiver.

#include <functional>
#include <map>
#include <vector>

#include "engine/input/Touch.h"

namespace kelp {

/// Targeted receivers are served first, lower priorities before higher, equal ones in the order
/// they registered; a receiver that claims a touch in touchBegan gets its moves and end, and a
/// swallowing one hides it from everyone after it. Multi-touch receivers then get what is left.
/// Registering or removing receivers while a touch is dispatched is safe.
///
/// The back key goes to one receiver only, the top one: the receiver that registered last among
/// those that accept it now. Layers register when they enter the running scene, so a pop-up opened
/// over a screen is above it and hears the key alone; a hidden layer lets the key pass below.
class TouchDispatcher {
 public:
  TouchDispatcher() = default;
  TouchDispatcher(const TouchDispatcher&) = delete;
  TouchDispatcher& operator=(const TouchDispatcher&) = delete;
  ~TouchDispatcher();

  void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
  void addStandardDelegate(TouchDelegate* delegate, int priority);
  void removeDelegate(TouchDelegate* delegate);
  void removeAllDelegates();
  bool isRegistered(const TouchDelegate* delegate) const;
  void setPriority(TouchDelegate* delegate, int priority);

  /// Platform input in design units: each call is one event for one touch id.
  void touchBegan(int id, Vec2 location);
  void touchMoved(int id, Vec2 location);
  void touchEnded(int id, Vec2 location);
  void touchCancelled(int id, Vec2 location);
  /// Ends every touch still down (the window lost focus).
  void cancelAllTouches();

  /// The platform's input as it arrives, before any rule drops it: what a recording keeps. The
  /// cancels this dispatcher makes itself (cancelAllTouches, blockInput) are not seen.
  enum class Input { Began, Moved, Ended, Cancelled, BackKey };
  using InputTap = std::function<void(Input input, int id, Vec2 location)>;
  void setInputTap(InputTap tap) { tap_ = std::move(tap); }

  void addKeypadDelegate(KeypadDelegate* delegate);
  void removeKeypadDelegate(KeypadDelegate* delegate);
  /// Tells the top receiver (see the class comment); nobody when none accepts it.
  void dispatchBackKey();

  void setDispatchEnabled(bool enabled) { enabled_ = enabled; }
  bool isDispatchEnabled() const { return enabled_; }

  /// While at least one block is held (a scene change is under way, with two scenes entered) no
  /// touch begins and the back key reaches nobody. The first block cancels the touches still down,
  /// so their receivers hear a cancel rather than an end that never comes. Blocks nest.
  void blockInput();
  void unblockInput();
  bool isInputBlocked() const { return blocks_ > 0; }

 private:
  enum class Phase { Began, Moved, Ended, Cancelled };
  struct Handler {
    TouchDelegate* delegate;
    Ref<Object> owner;
    int priority;
    bool targeted;
    bool swallows;
    unsigned order;
    std::vector<int> claimed;  // touch ids this targeted receiver claimed
    bool alive = true;
  };

  void tap(Input input, int id, Vec2 location) {
    if (tap_) tap_(input, id, location);
  }
  void cancel(int id, Vec2 location);
  void dispatch(Phase phase, Touch* touch);
  bool dispatchTargeted(Handler& handler, Phase phase, Touch* touch);
  void dispatchStandard(Handler& handler, Phase phase, Touch* touch);
  void add(Handler handler);
  void applyPending();

  std::vector<Handler> handlers_;  // kept sorted by (priority, order)
  std::vector<Handler> pending_;
  std::map<int, Ref<Touch>> touches_;
  std::vector<std::pair<KeypadDelegate*, Ref<Object>>> keypad_;
  unsigned nextOrder_ = 0;
  int dispatching_ = 0;
  int blocks_ = 0;
  bool enabled_ = true;
  InputTap tap_;
};

}  // namespace kelp
