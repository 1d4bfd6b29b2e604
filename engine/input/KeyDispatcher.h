#pragma once
// Passes key presses other than the back key to the receivers that asked for them.

#include <utility>
#include <vector>

#include "engine/base/Object.h"

namespace kelp {

/// The keys a receiver may hear. The back key keeps its own path (TouchDispatcher); keys outside
/// this list reach nobody.
enum class Key { Left, Right, Up, Down, Space, Return };

/// A receiver of key presses; a held key repeats.
class KeyListener {
 public:
  virtual ~KeyListener() = default;
  virtual void keyPressed(Key key) = 0;
  /// The object that owns this receiver, kept alive while it is registered.
  virtual Object* keyListenerOwner() = 0;
};

/// Receivers hear each press in the order they registered. A receiver may register or remove
/// receivers, itself included, while it hears one.
class KeyDispatcher {
 public:
  KeyDispatcher() = default;
  KeyDispatcher(const KeyDispatcher&) = delete;
  KeyDispatcher& operator=(const KeyDispatcher&) = delete;

  void addListener(KeyListener* listener);
  void removeListener(KeyListener* listener);
  void removeAllListeners() { listeners_.clear(); }
  void dispatchKeyPressed(Key key);

 private:
  bool isRegistered(const KeyListener* listener) const;

  std::vector<std::pair<KeyListener*, Ref<Object>>> listeners_;
};

}  // namespace kelp
