/*
 * Builds projection and camera matrices, lifts plane transforms to 4 x 4 and multiplies them.
 * Elements 12 to 14 hold the translation, and products read right to left, so a projection goes to
 * the left of a camera.
 */
#include "engine/base/Mat4.h"

#include <cmath>
#include <numbers>

namespace kelp {

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
  Mat4 r;
  // For left 0 and right 800 the scale is 2 / 800 and m[12] is -1, so x = 0 maps to -1 and x = 800
  // to 1. Opposite bounds must differ.
  r.m[0] = 2 / (right - left);
  r.m[5] = 2 / (top - bottom);
  r.m[10] = -2 / (farZ - nearZ);
  r.m[12] = -(right + left) / (right - left);
  r.m[13] = -(top + bottom) / (top - bottom);
  r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
  return r;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
  // Dividing by 360 gives half the angle in radians: 90 degrees gives tan 45 = 1, so f is 1.
  float f = 1.0f / std::tan(fovYDegrees * std::numbers::pi_v<float> / 360.0f);
  Mat4 r;
  // Clears the identity's m[15], so that w comes from m[11] alone and equals -z.
  r.m = {};
  r.m[0] = f / aspect;
  r.m[5] = f;
  r.m[10] = (farZ + nearZ) / (nearZ - farZ);
  r.m[11] = -1;
  r.m[14] = 2 * farZ * nearZ / (nearZ - farZ);
  return r;
}

Mat4 Mat4::lookAt(float eyeX, float eyeY, float eyeZ, float centreX, float centreY, float centreZ, float upX,
                  float upY, float upZ) {
  auto normalise = [](float& x, float& y, float& z) {
    float len = std::sqrt(x * x + y * y + z * z);
    // A zero vector is left alone, which avoids dividing by zero.
    if (len > 0) x /= len, y /= len, z /= len;
  };
  float fx = centreX - eyeX, fy = centreY - eyeY, fz = centreZ - eyeZ;
  normalise(fx, fy, fz);
  normalise(upX, upY, upZ);
  // side = forward x up, then the true up = side x forward.
  float sx = fy * upZ - fz * upY, sy = fz * upX - fx * upZ, sz = fx * upY - fy * upX;
  normalise(sx, sy, sz);
  float ux = sy * fz - sz * fy, uy = sz * fx - sx * fz, uz = sx * fy - sy * fx;
  Mat4 r;
  r.m = {sx, ux, -fx, 0, sy, uy, -fy, 0, sz, uz, -fz, 0, 0, 0, 0, 1};
  // These three entries move the eye to the origin.
  r.m[12] = -(sx * eyeX + sy * eyeY + sz * eyeZ);
  r.m[13] = -(ux * eyeX + uy * eyeY + uz * eyeZ);
  r.m[14] = fx * eyeX + fy * eyeY + fz * eyeZ;
  return r;
}

Mat4 Mat4::fromAffine(const AffineTransform& t) {
  Mat4 r;
  r.m[0] = t.a;
  r.m[1] = t.b;
  r.m[4] = t.c;
  r.m[5] = t.d;
  r.m[12] = t.tx;
  r.m[13] = t.ty;
  return r;
}

Mat4 Mat4::operator*(const Mat4& inner) const {
  Mat4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * inner.m[col * 4 + k];
      r.m[col * 4 + row] = sum;
    }
  }
  return r;
}

std::array<float, 4> Mat4::apply(float x, float y, float z) const {
  std::array<float, 4> out{};
  // The result is not divided by w; after a perspective projection the caller has to do that.
  for (int row = 0; row < 4; ++row) out[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
  return out;
}

}  // namespace kelp
