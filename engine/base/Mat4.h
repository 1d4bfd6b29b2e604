#pragma once
// A 4 x 4 matrix for projections, stored column by column as shaders expect it.

#include <array>

#include "engine/base/AffineTransform.h"

namespace kelp {

/// Column-major 4 x 4 matrix: m[column * 4 + row].
struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 identity() { return {}; }
  /// Maps x in [left, right], y in [bottom, top], z in [near, far] onto the unit cube.
  static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
  /// A perspective projection with a vertical field of view in degrees.
  static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
  /// A camera at `eye` looking at `centre`, with `up` pointing up on screen.
  static Mat4 lookAt(float eyeX, float eyeY, float eyeZ, float centreX, float centreY, float centreZ,
                     float upX, float upY, float upZ);
  /// The affine transform of the plane z = 0 as a 4 x 4 matrix.
  static Mat4 fromAffine(const AffineTransform& t);

  /// The matrix that applies `inner` first, then this one.
  Mat4 operator*(const Mat4& inner) const;
  /// Transforms a point (w = 1) and returns its clip-space coordinates.
  std::array<float, 4> apply(float x, float y, float z) const;

  bool operator==(const Mat4&) const = default;
};

}  // namespace kelp
