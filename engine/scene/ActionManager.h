#pragma once
// Runs every node's actions, one step per frame.

#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"

namespace kelp {

class Action;
class Node;

/// Owns running actions, grouped by target node. A node is kept alive while it has actions.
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
    std::vector<Ref<Action>> actions;  // null slots are removed actions, dropped after the update
    bool paused = false;
  };

  Entry* find(const Node* target);
  const Entry* find(const Node* target) const;
  void removeAt(Entry& entry, size_t index);
  void compact();

  std::vector<Entry> entries_;
  std::unordered_map<const Node*, size_t> index_;
  bool updating_ = false;
  bool needsCompaction_ = false;
};

}  // namespace kelp
