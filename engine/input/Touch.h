#pragma once
// One finger (or the mouse) on the screen, in design units.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace kelp {

/// A touch: its id and where it is, was last frame, and began.
class Touch : public Object {
 public:
  explicit Touch(int id, Vec2 location)
      : id_(id), location_(location), previous_(location), start_(location) {}

  int getID() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  void moveTo(Vec2 location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  int id_;
  Vec2 location_;
  Vec2 previous_;
  Vec2 start_;
};

using TouchSet = std::vector<Touch*>;

/// What a touch receiver may answer. Targeted receivers get one touch at a time and claim it in
/// touchBegan; multi-touch receivers get the sets of touches nobody swallowed.
class TouchDelegate {
 public:
  virtual ~TouchDelegate() = default;

  virtual bool touchBegan(Touch* touch) { return false; }
  virtual void touchMoved(Touch* touch) {}
  virtual void touchEnded(Touch* touch) {}
  virtual void touchCancelled(Touch* touch) {}

  virtual void touchesBegan(const TouchSet& touches) {}
  virtual void touchesMoved(const TouchSet& touches) {}
  virtual void touchesEnded(const TouchSet& touches) {}
  virtual void touchesCancelled(const TouchSet& touches) {}

  /// The object that owns this receiver, kept alive while it is registered.
  virtual Object* touchOwner() = 0;
};

/// A receiver of the back key.
class KeypadDelegate {
 public:
  virtual ~KeypadDelegate() = default;
  virtual void keyBackClicked() {}
  /// False while the receiver cannot be seen (a hidden layer): the key then goes to the one below.
  virtual bool acceptsBackKey() const { return true; }
  virtual Object* keypadOwner() = 0;
};

}  // namespace kelp
