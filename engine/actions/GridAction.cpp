/*
 * Attaches a grid mesh to the target while the action runs and switches it off at the end.
 * Subclasses move the vertices in between.
 */
#include "engine/actions/GridAction.h"

#include <algorithm>

#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace kelp {

bool GridAction::initWithDuration(float duration, const Size& gridSize) {
  // Less than one tile either way is refused; fractions above that are cut off at the start, so
  // 15.9 becomes 15 columns.
  if (gridSize.width < 1 || gridSize.height < 1) return false;
  gridSize_ = gridSize;
  return ActionInterval::initWithDuration(duration);
}

void GridAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  int columns = static_cast<int>(gridSize_.width), rows = static_cast<int>(gridSize_.height);
  GridMesh* existing = target->getGrid();
  if (existing && existing->getColumns() == columns && existing->getRows() == rows) {
    grid_ = existing;
  } else {
    grid_ = GridMesh::create(columns, rows, Context::current().director().getVisibleSize());
    target->setGrid(grid_.get());
  }
  grid_->setActive(true);
}

void GridAction::stop() {
  // Another action may have put its own grid on the target since, and that one must stay active.
  if (target_ && target_->getGrid() == grid_.get()) grid_->setActive(false);
  ActionInterval::stop();
}

}  // namespace kelp
