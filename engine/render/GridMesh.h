#pragma once
// The picture of a node drawn through a grid of tiles whose corners can move in 3-D.

#include <vector>

#include "engine/base/Object.h"
#include "engine/render/GpuResource.h"
#include "engine/render/Renderer.h"

namespace kelp {

class Texture2D;

/// A point of the grid in design units; z points towards the viewer.
struct GridVertex {
  float x = 0, y = 0, z = 0;
  bool operator==(const GridVertex&) const = default;
};

/// While active, the node that carries it is drawn into an off-screen picture the size of the
/// screen, which is then shown on a mesh of columns x rows tiles under a perspective projection
/// (60 degree field of view) that maps z = 0 one to one onto design units. Vertex (i, j), i from
/// 0 to columns and j from 0 to rows, starts at (i W / columns, j H / rows, 0) for a `screen` of
/// W x H design units.
class GridMesh : public Object, public GpuResource {
 public:
  static GridMesh* create(int columns, int rows, Size screen);
  GridMesh(int columns, int rows, Size screen);
  ~GridMesh() override;

  int getColumns() const { return columns_; }
  int getRows() const { return rows_; }
  bool isActive() const { return active_; }
  void setActive(bool active) { active_ = active; }

  GridVertex getOriginalVertex(int i, int j) const { return original_[index(i, j)]; }
  GridVertex getVertex(int i, int j) const { return current_[index(i, j)]; }
  void setVertex(int i, int j, const GridVertex& vertex) { current_[index(i, j)] = vertex; }
  /// Puts every vertex back where it started.
  void reset() { current_ = original_; }

  /// The node's drawing goes into the grid's picture from here...
  void beforeDraw(Renderer& renderer);
  /// ...and is shown through the mesh from here.
  void afterDraw(Renderer& renderer);

  /// The perspective projection of grids for a screen of `size` design units.
  static Mat4 projection(Size size);

  void forgetGpu() override { target_ = 0; }
  void restoreGpu(Renderer& renderer) override;

 private:
  size_t index(int i, int j) const {
    return static_cast<size_t>(j) * (columns_ + 1) + static_cast<size_t>(i);
  }
  /// True for the vertices of the grid's outer edge.
  bool onRim(size_t vertex) const;
  void prepareTarget(Renderer& renderer);
  void releaseTarget(Renderer& renderer);

  int columns_, rows_;
  Size size_;
  std::vector<GridVertex> original_;
  std::vector<GridVertex> current_;
  std::vector<uint16_t> indices_;
  std::vector<MeshVertex> mesh_;
  bool active_ = false;
  Ref<Texture2D> picture_;
  GpuHandle target_ = 0;
  int pixelWidth_ = 0, pixelHeight_ = 0;
};

}  // namespace kelp
