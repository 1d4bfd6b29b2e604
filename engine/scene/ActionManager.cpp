/*
 * Steps actions grouped by target: entries_ keeps the order, index_ finds an entry by node, and
 * holed_ lists the targets whose entries contain null slots. Removal goes through removeAt, which
 * empties a slot and stops the action; the vectors shrink only in sweep, run when the outermost
 * Lock goes. An entry left without actions is dropped there, along with its hold on the node. List
 * iterators stay valid as other entries come and go, so index_ can store them.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace kelp {

// Counts nested updates and removals: a stop() that removes another action only deepens the count,
// and the outermost destructor sweeps.
class ActionManager::Lock {
 public:
  explicit Lock(ActionManager& manager) : manager_(manager) { ++manager_.locks_; }
  ~Lock() {
    if (--manager_.locks_ == 0) manager_.sweep();
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  ActionManager& manager_;
};

ActionManager::~ActionManager() {
  // Entries hold their targets; let go of them once the manager no longer lists them.
  Entries entries;
  entries.swap(entries_);
  index_.clear();
  holed_.clear();
}

ActionManager::Entry* ActionManager::find(const Node* target) {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : &*it->second;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : &*it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  assert(action && target);
  Entry* entry = find(target);
  // The paused argument applies only to a new entry; an existing one keeps its own state.
  if (!entry) {
    entries_.push_back(Entry{Ref<Node>(target), {}, paused, false});
    index_.emplace(target, std::prev(entries_.end()));
    entry = &entries_.back();
  }
  entry->actions.emplace_back(action);
  action->startWithTarget(target);
}

// Needs a Lock held by the caller and a non-null slot. The action is moved out before stop(), so
// the slot is already empty if stop() reaches the manager, and the local reference keeps the
// action alive until stop() returns.
void ActionManager::removeAt(Entry& entry, size_t index) {
  Ref<Action> action = std::move(entry.actions[index]);
  // The flag keeps a target in holed_ once, however many of its slots empty.
  if (!entry.holed) {
    entry.holed = true;
    holed_.push_back(entry.target.get());
  }
  action->stop();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Lock lock(*this);
  // Action::stop() clears only the current target, so the original one is what names the entry.
  Entry* entry = find(action->getOriginalTarget());
  if (!entry) return;
  auto it = std::find_if(entry->actions.begin(), entry->actions.end(),
                         [action](const Ref<Action>& a) { return a.get() == action; });
  if (it != entry->actions.end()) removeAt(*entry, static_cast<size_t>(it - entry->actions.begin()));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Lock lock(*this);
  Entry* entry = find(target);
  if (!entry) return;
  auto it = std::find_if(entry->actions.begin(), entry->actions.end(),
                         [tag](const Ref<Action>& a) { return a && a->getTag() == tag; });
  if (it != entry->actions.end()) removeAt(*entry, static_cast<size_t>(it - entry->actions.begin()));
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Lock lock(*this);
  Entry* entry = find(target);
  if (!entry) return;
  // Entries stay where they are while locked, but stop() may add actions to this very target.
  for (size_t i = 0; i < entry->actions.size(); ++i) {
    if (entry->actions[i]) removeAt(*entry, i);
  }
}

void ActionManager::removeAllActions() {
  Lock lock(*this);
  for (Entry& entry : entries_) {
    for (size_t i = 0; i < entry.actions.size(); ++i) {
      if (entry.actions[i]) removeAt(entry, i);
    }
  }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const Entry* entry = find(target);
  if (!entry) return nullptr;
  for (const Ref<Action>& action : entry->actions) {
    if (action && action->getTag() == tag) return action.get();
  }
  return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  const Entry* entry = find(target);
  if (!entry) return 0;
  return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                           [](const Ref<Action>& a) { return static_cast<bool>(a); }));
}

void ActionManager::pauseTarget(Node* target) {
  if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Entry* entry = find(target)) entry->paused = false;
}

std::vector<Ref<Node>> ActionManager::pauseAllRunningActions() {
  std::vector<Ref<Node>> paused;
  for (Entry& entry : entries_) {
    // Targets already paused are left out of the result, so resumeTargets does not wake what was
    // paused before this call.
    if (entry.paused) continue;
    bool hasActions = std::any_of(entry.actions.begin(), entry.actions.end(),
                                  [](const Ref<Action>& a) { return static_cast<bool>(a); });
    if (!hasActions) continue;
    entry.paused = true;
    paused.push_back(entry.target);
  }
  return paused;
}

void ActionManager::resumeTargets(const std::vector<Ref<Node>>& targets) {
  for (const Ref<Node>& target : targets) resumeTarget(target.get());
}

void ActionManager::update(float dt) {
  Lock lock(*this);
  // Steps may add targets (at the end, so this walk reaches them) and actions (re-read by index);
  // removals only leave null slots until the lock goes.
  for (Entry& entry : entries_) {
    for (size_t i = 0; i < entry.actions.size() && !entry.paused; ++i) {
      // The reference keeps the action alive if its own step removes it.
      Ref<Action> action = entry.actions[i];
      if (!action) continue;
      action->step(dt);
      // A step that removed this action left a null slot, which must not go to removeAt again.
      if (entry.actions[i] == action && action->isDone()) removeAt(entry, i);
    }
  }
}

void ActionManager::sweep() {
  // Targets dropped here may be destroyed, and a dying node may reach the manager again: let them go
  // only once the manager is consistent, under a lock so that such calls only mark.
  std::vector<Ref<Node>> released;
  std::vector<const Node*> holed;
  // Taken out whole, so holed_ starts empty for removals made while the released targets die.
  holed.swap(holed_);
  for (const Node* target : holed) {
    auto found = index_.find(target);
    if (found == index_.end()) continue;
    Entry& entry = *found->second;
    entry.holed = false;
    std::erase_if(entry.actions, [](const Ref<Action>& a) { return !a; });
    // A stop() may have added an action to this target during the lock; such an entry survives.
    if (!entry.actions.empty()) continue;
    released.push_back(std::move(entry.target));
    entries_.erase(found->second);
    index_.erase(found);
  }
  if (released.empty()) return;
  // When this lock goes it sweeps again, picking up the holes that dying nodes made.
  Lock lock(*this);
  released.clear();
}

}  // namespace kelp
