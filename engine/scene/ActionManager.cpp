#include "engine/scene/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace kelp {

ActionManager::~ActionManager() {
  // Entries hold their targets; let go of them before the vector is destroyed.
  std::vector<Entry> entries;
  entries.swap(entries_);
  index_.clear();
}

ActionManager::Entry* ActionManager::find(const Node* target) {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  assert(action && target);
  Entry* entry = find(target);
  if (!entry) {
    index_[target] = entries_.size();
    entries_.push_back(Entry{Ref<Node>(target), {}, paused});
    entry = &entries_.back();
  }
  entry->actions.emplace_back(action);
  action->startWithTarget(target);
}

void ActionManager::removeAt(Entry& entry, size_t index) {
  Ref<Action> action = entry.actions[index];
  entry.actions[index].reset();
  needsCompaction_ = true;
  action->stop();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Entry* entry = find(action->getOriginalTarget());
  if (!entry) return;
  for (size_t i = 0; i < entry->actions.size(); ++i) {
    if (entry->actions[i].get() == action) {
      removeAt(*entry, i);
      break;
    }
  }
  if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  for (size_t i = 0; i < entry->actions.size(); ++i) {
    if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
      removeAt(*entry, i);
      break;
    }
  }
  if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  // stop() may call back into the manager; index again on every round.
  for (size_t i = 0; i < find(target)->actions.size(); ++i) {
    Entry& current = *find(target);
    if (current.actions[i]) removeAt(current, i);
  }
  if (!updating_) compact();
}

void ActionManager::removeAllActions() {
  for (size_t e = 0; e < entries_.size(); ++e) {
    for (size_t i = 0; i < entries_[e].actions.size(); ++i) {
      if (entries_[e].actions[i]) removeAt(entries_[e], i);
    }
  }
  if (!updating_) compact();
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
  updating_ = true;
  // Steps may add actions or remove any action; walk by index and re-find entries after each step.
  for (size_t e = 0; e < entries_.size(); ++e) {
    for (size_t i = 0; i < entries_[e].actions.size(); ++i) {
      if (entries_[e].paused) break;
      Ref<Action> action = entries_[e].actions[i];
      if (!action) continue;
      action->step(dt);
      Entry& entry = entries_[e];
      if (i < entry.actions.size() && entry.actions[i] == action && action->isDone()) removeAt(entry, i);
    }
  }
  updating_ = false;
  if (needsCompaction_) compact();
}

void ActionManager::compact() {
  needsCompaction_ = false;
  std::vector<Entry> kept;
  kept.reserve(entries_.size());
  std::vector<Entry> dropped;
  for (Entry& entry : entries_) {
    std::erase_if(entry.actions, [](const Ref<Action>& a) { return !a; });
    (entry.actions.empty() ? dropped : kept).push_back(std::move(entry));
  }
  entries_.swap(kept);
  index_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) index_[entries_[i].target.get()] = i;
  // Targets dropped here may be destroyed now, after the manager is consistent again.
}

}  // namespace kelp
