#pragma once
// Runs every node's actions, one step per frame.

#include <list>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"

namespace kelp {

class Action;
class Node;

/// Owns running actions, grouped by target node. A node is kept alive while it has actions.
/// Targets are stepped in the order they first got an action; removing actions costs the same
/// however many targets run, and is safe from inside a step or a stop.
class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  ~ActionManager();

  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t numberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  /// Pauses every target that has running actions and returns them, for resumeTargets.
  std::vector<Ref<Node>> pauseAllRunningActions();
  void resumeTargets(const std::vector<Ref<Node>>& targets);

  /// Steps every action of every unpaused target by `dt` seconds.
  void update(float dt);

 private:
  struct Entry {
    Ref<Node> target;
    std::vector<Ref<Action>> actions;  // null slots are removed actions, swept later
    bool paused = false;
    bool holed = false;  // has null slots and waits in holed_
  };
  using Entries = std::list<Entry>;

  // While a step or a removal runs, removed actions only leave a null slot; the outermost caller
  // sweeps the entries that got one, so nobody walking an entry sees it shift under them.
  class Lock;

  Entry* find(const Node* target);
  const Entry* find(const Node* target) const;
  void removeAt(Entry& entry, size_t index);
  void sweep();

  Entries entries_;
  std::unordered_map<const Node*, Entries::iterator> index_;
  std::vector<const Node*> holed_;
  int locks_ = 0;
};

}  // namespace kelp
