#include "combat/collisionLib.h"

#include <cmath>

using kelp::Point;

bool IsEqual(const Point& a, const Point& b, float tolerance) {
  return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance;
}

namespace collisionLib {

namespace {

constexpr Point kNothing{-1, -1};
constexpr int kNoSide = -1;

// The first corner within the tolerance of `hit`, or -1.
int cornerNear(const Corners& corners, const Point& hit, float tolerance) {
  for (int k = 0; k < 4; ++k) {
    if (IsEqual(hit, corners[static_cast<size_t>(k)], tolerance)) return k;
  }
  return -1;
}

// Snaps a single crossing onto the edge it lies near, tried left, right, bottom, top.
Point snapToEdge(const Corners& corners, Point hit, float tolerance, int* side) {
  float left = corners[0].x, right = corners[3].x, bottom = corners[0].y, top = corners[1].y;
  if (std::fabs(hit.x - left) < tolerance) {
    hit.x = left;
    *side = 3;
  } else if (std::fabs(hit.x - right) < tolerance) {
    hit.x = right;
    *side = 3;
  } else if (std::fabs(hit.y - bottom) < tolerance) {
    hit.y = bottom;
    *side = 1;
  } else if (std::fabs(hit.y - top) < tolerance) {
    hit.y = top;
    *side = 1;
  } else {
    *side = kNoSide;
    return kNothing;
  }
  return hit;
}

const std::array<Point, 4>& mirrorAxes() {
  static const std::array<Point, 4> axes{Point(1, -1), Point(1, 0), Point(1, 1), Point(0, 1)};
  return axes;
}

}  // namespace

bool Intersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float* x,
                  float* y) {
  float l = (y2 - y1) * (x4 - x3);
  float m = (y4 - y3) * (x2 - x1);
  float d = l - m;
  if (std::fabs(d) < 0.01f) return false;
  *x = ((x2 - x1) * (x4 - x3) * (y3 - y1) + l * x1 - m * x3) / d;
  *y = ((y2 - y1) * (y4 - y3) * (x3 - x1) + m * y1 - l * y3) / (-d);
  return true;
}

bool segment_cross_segment(const Point& A, const Point& B, const Point& M, const Point& N, Point* out) {
  Point cross;
  if (!Intersection(A.x, A.y, B.x, B.y, M.x, M.y, N.x, N.y, &cross.x, &cross.y)) return false;
  // The sign test of (x - A.x) / (B.x - x) > 0 without dividing: a crossing exactly at A or B, or a
  // vertical path (both differences 0), does not count.
  float fromA = cross.x - A.x;
  float toB = B.x - cross.x;
  if (!((fromA > 0 && toB > 0) || (fromA < 0 && toB < 0))) return false;
  *out = cross;
  return true;
}

Point segment_cross_Rect(const Corners& corners, const Point& P, const Point& Q, float tolerance, int* side) {
  Point hit{0, 0};
  int crossings = 0;
  for (int k = 0; k < 4; ++k) {
    Point pt;
    if (!segment_cross_segment(P, Q, corners[k], corners[(k + 1) % 4], &pt)) continue;
    // A crossing at the start point is the edge the path came from, not one it leaves by. After a
    // rebound the start lies on an edge, and rounding can put that crossing a hair along the path:
    // counted, it would make a plain edge exit look like two edges and send the bullet straight back.
    if (std::fabs(pt.x - P.x) <= 0.01f && std::fabs(pt.y - P.y) <= 0.01f) continue;
    if (++crossings == 1) hit = pt;
  }
  int corner = crossings == 1 || crossings == 2 ? cornerNear(corners, hit, tolerance) : -1;
  if (crossings == 1 && corner < 0) return snapToEdge(corners, hit, tolerance, side);
  if (corner < 0) {
    *side = kNoSide;
    return kNothing;
  }
  // A corner reflects both ways: corners 0 and 2 about one diagonal, 1 and 3 about the other.
  *side = corner % 2 == 0 ? 0 : 2;
  return corners[static_cast<size_t>(corner)];
}

Point segment_cross_Rect(const Point& c0, const Point& c1, const Point& c2, const Point& c3, const Point& P,
                         const Point& Q, float tolerance) {
  int side;
  return segment_cross_Rect(Corners{c0, c1, c2, c3}, P, Q, tolerance, &side);
}

Point getReflex(const Corners& corners, const Point& P, const Point& Q, float tolerance) {
  int side;
  segment_cross_Rect(corners, P, Q, tolerance, &side);
  return side == kNoSide ? Point(0, 0) : mirrorAxes()[static_cast<size_t>(side)];
}

Point getReflex(const Point& c0, const Point& c1, const Point& c2, const Point& c3, const Point& P,
                const Point& Q, float tolerance) {
  return getReflex(Corners{c0, c1, c2, c3}, P, Q, tolerance);
}

}  // namespace collisionLib
