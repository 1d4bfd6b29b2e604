#include "engine/render/GridMesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/platform/Context.h"
#include "engine/render/ReloadRegistry.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"

namespace kelp {

namespace {
constexpr float kFieldOfView = 60;
}

GridMesh* GridMesh::create(int columns, int rows, Size screen) {
  return makeAutoreleased<GridMesh>(columns, rows, screen);
}

GridMesh::GridMesh(int columns, int rows, Size screen) : columns_(columns), rows_(rows), size_(screen) {
  // 16-bit indices reach 65536 vertices: a 255 x 255 grid at most.
  assert(columns > 0 && rows > 0 && (columns + 1) * (rows + 1) <= 65536);
  for (int j = 0; j <= rows; ++j) {
    for (int i = 0; i <= columns; ++i) {
      original_.push_back({size_.width * static_cast<float>(i) / static_cast<float>(columns),
                           size_.height * static_cast<float>(j) / static_cast<float>(rows), 0});
    }
  }
  current_ = original_;
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      auto bl = static_cast<uint16_t>(index(i, j)), br = static_cast<uint16_t>(index(i + 1, j));
      auto tl = static_cast<uint16_t>(index(i, j + 1)), tr = static_cast<uint16_t>(index(i + 1, j + 1));
      indices_.insert(indices_.end(), {bl, br, tl, tl, br, tr});
    }
  }
  Context::current().gpuObjects().add(this);
}

GridMesh::~GridMesh() {
  Context::current().gpuObjects().remove(this);
  releaseTarget(Context::current().renderer());
}

Mat4 GridMesh::projection(Size size) {
  // The eye sits where a 60 degree view spans exactly the screen's height at z = 0.
  float eyeZ = size.height / 2 / std::tan(kFieldOfView * std::numbers::pi_v<float> / 360);
  Mat4 view =
      Mat4::lookAt(size.width / 2, size.height / 2, eyeZ, size.width / 2, size.height / 2, 0, 0, 1, 0);
  return Mat4::perspective(kFieldOfView, size.width / size.height, 0.5f, eyeZ + 5000) * view;
}

void GridMesh::releaseTarget(Renderer& renderer) {
  if (target_) renderer.deleteRenderTarget(target_);
  target_ = 0;
  picture_.reset();
}

void GridMesh::prepareTarget(Renderer& renderer) {
  int width = renderer.targetPixelWidth(), height = renderer.targetPixelHeight();
  if (target_ && picture_ && width == pixelWidth_ && height == pixelHeight_) return;
  releaseTarget(renderer);
  pixelWidth_ = width;
  pixelHeight_ = height;
  picture_ = Texture2D::createBlank(width, height);
  target_ = renderer.createRenderTarget(picture_->handle(), width, height, true);
}

void GridMesh::beforeDraw(Renderer& renderer) {
  prepareTarget(renderer);
  renderer.pushRenderTarget(target_, pixelWidth_, pixelHeight_, size_);
  renderer.clear(ClearColor{0, 0, 0, 0});
}

void GridMesh::afterDraw(Renderer& renderer) {
  renderer.popRenderTarget();
  mesh_.resize(current_.size());
  for (size_t k = 0; k < current_.size(); ++k) {
    const GridVertex& at = current_[k];
    const GridVertex& from = original_[k];
    // The picture covers the screen, so a vertex shows what lay under its starting point. The grid's
    // rim is the screen's edge: taken away from the viewer, the perspective would pull it in and
    // show the clear colour along the edge, so it may come nearer but never recede.
    float z = onRim(k) ? std::max(at.z, 0.0f) : at.z;
    mesh_[k] = {at.x, at.y, z, VertexColor{}, from.x / size_.width, from.y / size_.height};
  }
  // The picture holds colours already weighted by their alpha.
  renderer.drawMesh(mesh_, indices_, picture_.get(), Context::current().shaders().defaultProgram(),
                    BlendFunc{BlendFactor::One, BlendFactor::OneMinusSrcAlpha}, projection(size_));
}

bool GridMesh::onRim(size_t vertex) const {
  const auto across = static_cast<size_t>(columns_) + 1;
  const size_t i = vertex % across, j = vertex / across;
  return i == 0 || i + 1 == across || j == 0 || j == static_cast<size_t>(rows_);
}

void GridMesh::restoreGpu(Renderer& renderer) {
  // The picture is redrawn every frame: a new, blank one is made at the next draw.
  picture_.reset();
  target_ = 0;
}

}  // namespace kelp
