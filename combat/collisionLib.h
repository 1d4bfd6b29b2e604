#pragma once
// Line and rectangle geometry for bullets that leave the screen: where the path crossed the border,
// that point snapped onto an edge or corner, and the axis to mirror the travel angle about.
//
// A rectangle is four corners: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; edge k runs from
// corner k to corner k + 1 (0 left, 1 top, 2 right, 3 bottom).
//
// Side codes: -1 nothing usable, 0 corner 0 or 2, 1 bottom or top edge, 2 corner 1 or 3, 3 left or
// right edge.

#include <array>

#include "engine/base/Geometry.h"

/// True when both coordinates differ by strictly less than `tolerance`.
bool IsEqual(const kelp::Point& a, const kelp::Point& b, float tolerance);

namespace collisionLib {

using Corners = std::array<kelp::Point, 4>;

/// The crossing of the infinite lines (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4) into *x, *y; false, with
/// the outputs untouched, when the lines are (nearly) parallel.
bool Intersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float* x,
                  float* y);

/// True, with the crossing in *out, when the path from A to B crosses the infinite line through M and N
/// with the crossing's x strictly between A.x and B.x. A vertical path never crosses.
bool segment_cross_segment(const kelp::Point& A, const kelp::Point& B, const kelp::Point& M,
                           const kelp::Point& N, kelp::Point* out);

/// The border point, snapped onto an edge or corner, where the path from P to Q leaves the rectangle,
/// with its side code in *side; (-1, -1) and side -1 when there is none.
kelp::Point segment_cross_Rect(const Corners& corners, const kelp::Point& P, const kelp::Point& Q,
                               float tolerance, int* side);
kelp::Point segment_cross_Rect(const kelp::Point& c0, const kelp::Point& c1, const kelp::Point& c2,
                               const kelp::Point& c3, const kelp::Point& P, const kelp::Point& Q,
                               float tolerance);

/// The mirror axis of the side that segment_cross_Rect finds: (1, -1), (1, 0), (1, 1) or (0, 1) for
/// sides 0 to 3, (0, 0) when nothing is usable.
kelp::Point getReflex(const Corners& corners, const kelp::Point& P, const kelp::Point& Q, float tolerance);
kelp::Point getReflex(const kelp::Point& c0, const kelp::Point& c1, const kelp::Point& c2,
                      const kelp::Point& c3, const kelp::Point& P, const kelp::Point& Q, float tolerance);

}  // namespace collisionLib
