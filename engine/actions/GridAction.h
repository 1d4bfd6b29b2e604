#pragma once
// The base of actions that draw their target through a moving grid.

#include "engine/base/Geometry.h"
#include "engine/render/GridMesh.h"
#include "engine/scene/Action.h"

namespace kelp {

/// While it runs, its target is drawn through a grid of gridSize tiles (columns x rows); a
/// subclass's update(t), t from 0 to 1, moves the grid's vertices. A grid of the same size already
/// on the target is reused (a repeated effect carries on from its last shape); when the action
/// stops the target draws normally again.
class GridAction : public ActionInterval {
 public:
  bool initWithDuration(float duration, const Size& gridSize);
  void startWithTarget(Node* target) override;
  void stop() override;

  const Size& getGridSize() const { return gridSize_; }
  GridMesh* getGrid() const { return grid_.get(); }

  // For subclasses: vertex (i, j), i from 0 to columns and j from 0 to rows inclusive.
  GridVertex getOriginalVertex(int i, int j) const { return grid_->getOriginalVertex(i, j); }
  GridVertex getVertex(int i, int j) const { return grid_->getVertex(i, j); }
  void setVertex(int i, int j, const GridVertex& vertex) { grid_->setVertex(i, j, vertex); }
  int columns() const { return grid_->getColumns(); }
  int rows() const { return grid_->getRows(); }

 private:
  Size gridSize_;
  Ref<GridMesh> grid_;
};

}  // namespace kelp
