#include "engine/input/KeyDispatcher.h"

#include <algorithm>

namespace kelp {

void KeyDispatcher::addListener(KeyListener* listener) {
  if (!isRegistered(listener)) listeners_.emplace_back(listener, Ref<Object>(listener->keyListenerOwner()));
}

void KeyDispatcher::removeListener(KeyListener* listener) {
  std::erase_if(listeners_, [&](const auto& entry) { return entry.first == listener; });
}

bool KeyDispatcher::isRegistered(const KeyListener* listener) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const auto& e) { return e.first == listener; });
}

void KeyDispatcher::dispatchKeyPressed(Key key) {
  // The copy holds every owner for the whole dispatch; one removed on the way is skipped.
  auto receivers = listeners_;
  for (const auto& receiver : receivers) {
    if (isRegistered(receiver.first)) receiver.first->keyPressed(key);
  }
}

}  // namespace kelp
