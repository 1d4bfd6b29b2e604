/*
 * Keeps one Touch per id while it is down and walks the sorted receivers with it. Each platform
 * call finds or makes the Touch, updates it and passes it to dispatch, which serves targeted and
 * multi-touch receivers until one swallows it. While dispatching_ is above zero, handlers_ is not
 * resized or reordered: additions wait in pending_, removals clear the alive flag, and
 * applyPending settles both when the outermost dispatch ends. Back key receivers live in a
 * separate list, searched from its end.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

namespace kelp {

namespace {
// Targeted receivers come before multi-touch ones; then lower priority first, then registration order.
template <class H>
bool servedBefore(const H& a, const H& b) {
  if (a.targeted != b.targeted) return a.targeted;
  return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
}
}  // namespace

TouchDispatcher::~TouchDispatcher() {
  std::vector<Handler> handlers;
  // Emptied into a local first: releasing an owner may run code that calls removeDelegate, which
  // then finds an empty list and not one that is being destroyed.
  handlers.swap(handlers_);
  pending_.clear();
  keypad_.clear();
}

void TouchDispatcher::add(Handler handler) {
  handler.order = nextOrder_++;
  if (dispatching_ > 0) {
    pending_.push_back(std::move(handler));
    return;
  }
  // The new entry has the highest order so far, so it lands behind those of the same kind and
  // priority, and the list stays sorted.
  auto at = std::upper_bound(handlers_.begin(), handlers_.end(), handler, servedBefore<Handler>);
  handlers_.insert(at, std::move(handler));
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
  if (isRegistered(delegate)) return;
  // The order of 0 is only a placeholder, which add overwrites.
  add(Handler{delegate, Ref<Object>(delegate->touchOwner()), priority, true, swallowsTouches, 0, {}});
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
  if (isRegistered(delegate)) return;
  add(Handler{delegate, Ref<Object>(delegate->touchOwner()), priority, false, false, 0, {}});
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
  for (Handler& h : handlers_) {
    if (h.delegate == delegate) h.alive = false;
  }
  std::erase_if(pending_, [&](const Handler& h) { return h.delegate == delegate; });
  // Outside a dispatch the entry is dropped at once, along with its reference to the owner, which
  // may be the last one.
  if (dispatching_ == 0) applyPending();
}

void TouchDispatcher::removeAllDelegates() {
  for (Handler& h : handlers_) h.alive = false;
  pending_.clear();
  if (dispatching_ == 0) applyPending();
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
  auto registered = [&](const Handler& h) { return h.alive && h.delegate == delegate; };
  return std::any_of(handlers_.begin(), handlers_.end(), registered) ||
         std::any_of(pending_.begin(), pending_.end(), registered);
}

void TouchDispatcher::setPriority(TouchDelegate* delegate, int priority) {
  for (Handler& h : handlers_) {
    if (h.alive && h.delegate == delegate) {
      h.priority = priority;
      // During a dispatch the sort is left to applyPending, because moving entries under the index
      // walk could skip a receiver or serve it twice.
      if (dispatching_ == 0) std::stable_sort(handlers_.begin(), handlers_.end(), servedBefore<Handler>);
      return;
    }
  }
}

void TouchDispatcher::applyPending() {
  // Removed receivers' owners are released only after the list is consistent again.
  std::vector<Handler> dead;
  for (Handler& h : handlers_) {
    if (!h.alive) dead.push_back(std::move(h));
  }
  std::erase_if(handlers_, [](const Handler& h) { return !h.alive || !h.delegate; });
  for (Handler& h : pending_) handlers_.push_back(std::move(h));
  pending_.clear();
  std::stable_sort(handlers_.begin(), handlers_.end(), servedBefore<Handler>);
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
  tap(Input::Began, id, location);
  // Not even recorded, so its moves and end are dropped as well once the block is over.
  if (isInputBlocked()) return;
  Ref<Touch> touch = Ref<Touch>::adopt(new Touch(id, location));
  touches_[id] = touch;
  dispatch(Phase::Began, touch.get());
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
  tap(Input::Moved, id, location);
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  // Holds the touch through the dispatch even if a receiver causes it to be cancelled and erased
  // from the map.
  Ref<Touch> touch = it->second;
  touch->moveTo(location);
  dispatch(Phase::Moved, touch.get());
}

void TouchDispatcher::touchEnded(int id, Vec2 location) {
  tap(Input::Ended, id, location);
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  Ref<Touch> touch = it->second;
  // Erased before the dispatch, so a receiver that blocks input on hearing the end does not get a
  // cancel for the same touch.
  touches_.erase(it);
  touch->moveTo(location);
  dispatch(Phase::Ended, touch.get());
}

void TouchDispatcher::touchCancelled(int id, Vec2 location) {
  tap(Input::Cancelled, id, location);
  cancel(id, location);
}

void TouchDispatcher::cancel(int id, Vec2 location) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  Ref<Touch> touch = it->second;
  touches_.erase(it);
  touch->moveTo(location);
  dispatch(Phase::Cancelled, touch.get());
}

void TouchDispatcher::cancelAllTouches() {
  // The ids are copied because cancel erases from the map, and receivers may remove others on the
  // way; the second lookup skips those already gone.
  std::vector<int> ids;
  for (const auto& [id, touch] : touches_) ids.push_back(id);
  for (int id : ids) {
    auto it = touches_.find(id);
    if (it != touches_.end()) cancel(id, it->second->getLocation());
  }
}

void TouchDispatcher::dispatch(Phase phase, Touch* touch) {
  if (!enabled_) return;
  ++dispatching_;
  bool swallowed = false;
  // Walk by index: handlers added meanwhile wait in pending_, removed ones are marked dead.
  for (size_t i = 0; i < handlers_.size() && !swallowed; ++i) {
    if (!handlers_[i].alive) continue;
    if (handlers_[i].targeted) {
      swallowed = dispatchTargeted(handlers_[i], phase, touch);
    } else {
      dispatchStandard(handlers_[i], phase, touch);
    }
  }
  // A receiver may start a nested dispatch, for instance by calling blockInput. Only the outermost
  // one may rebuild the list, as the outer walk still uses its index.
  if (--dispatching_ == 0) applyPending();
}

bool TouchDispatcher::dispatchTargeted(Handler& handler, Phase phase, Touch* touch) {
  int id = touch->getID();
  Ref<Object> keep = handler.owner;
  TouchDelegate* delegate = handler.delegate;
  if (phase == Phase::Began) {
    if (!delegate->touchBegan(touch)) return false;
    // Receivers added during dispatch wait in pending_, so `handler` is still in place.
    if (handler.alive) handler.claimed.push_back(id);
    // A receiver that claims without swallowing lets the walk go on, so several receivers can
    // claim the same touch.
    return handler.swallows;
  }
  auto claimed = std::find(handler.claimed.begin(), handler.claimed.end(), id);
  if (claimed == handler.claimed.end()) return false;
  bool swallows = handler.swallows;
  // The claim is erased before the call, since the receiver may start another dispatch that
  // changes the claimed list and makes this iterator invalid.
  if (phase == Phase::Ended || phase == Phase::Cancelled) handler.claimed.erase(claimed);
  switch (phase) {
    case Phase::Moved:
      delegate->touchMoved(touch);
      break;
    case Phase::Ended:
      delegate->touchEnded(touch);
      break;
    case Phase::Cancelled:
      delegate->touchCancelled(touch);
      break;
    case Phase::Began:
      break;
  }
  return swallows;
}

void TouchDispatcher::dispatchStandard(Handler& handler, Phase phase, Touch* touch) {
  Ref<Object> keep = handler.owner;
  TouchSet set{touch};
  switch (phase) {
    case Phase::Began:
      handler.delegate->touchesBegan(set);
      break;
    case Phase::Moved:
      handler.delegate->touchesMoved(set);
      break;
    case Phase::Ended:
      handler.delegate->touchesEnded(set);
      break;
    case Phase::Cancelled:
      handler.delegate->touchesCancelled(set);
      break;
  }
}

void TouchDispatcher::addKeypadDelegate(KeypadDelegate* delegate) {
  for (const auto& entry : keypad_) {
    // A receiver registered twice keeps its old place and does not move to the top.
    if (entry.first == delegate) return;
  }
  keypad_.emplace_back(delegate, Ref<Object>(delegate->keypadOwner()));
}

void TouchDispatcher::removeKeypadDelegate(KeypadDelegate* delegate) {
  for (auto& entry : keypad_) {
    if (entry.first == delegate) entry.first = nullptr;
  }
  std::erase_if(keypad_, [](const auto& entry) { return entry.first == nullptr; });
}

void TouchDispatcher::dispatchBackKey() {
  tap(Input::BackKey, 0, Vec2());
  if (!enabled_ || isInputBlocked()) return;
  for (auto it = keypad_.rbegin(); it != keypad_.rend(); ++it) {
    if (!it->first->acceptsBackKey()) continue;
    // The receiver may close itself (and unregister) when it hears the key.
    KeypadDelegate* delegate = it->first;
    // Unregistering would drop the list's reference to the owner while its method still runs. It
    // would also invalidate the iterator, so the loop returns without touching it again.
    Ref<Object> keep = it->second;
    delegate->keyBackClicked();
    return;
  }
}

void TouchDispatcher::blockInput() {
  // The count rises before the cancels go out, so a receiver that blocks again only nests, and a
  // touch begun meanwhile is dropped. Two blocks take it from 0 to 2 and cancel once.
  if (blocks_++ == 0) cancelAllTouches();
}

void TouchDispatcher::unblockInput() {
  // A surplus unblock is ignored; a negative count would keep the next block from cancelling
  // touches.
  if (blocks_ > 0) --blocks_;
}

}  // namespace kelp
