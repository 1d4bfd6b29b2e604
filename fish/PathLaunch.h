#pragma once
// Putting a fish on an authored path: the push-out of path ends that lie on a screen edge, and the
// movement steps of a Bezier or direct path, forward or reversed, shifted by a formation offset.
// The fish controller wraps these steps with its own end call and speed; tests reach them directly.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"
#include "fish/FishPath.h"

class Fish;

namespace pathLaunch {

/// The fixed frame every path is authored in, whatever the visible width.
inline constexpr float kPathWidth = 1136;
inline constexpr float kPathHeight = 640;

/// `q` moved `m` units out of the screen when it lies exactly on an edge (left, right, bottom, top
/// checked in that order, one coordinate at most); a point on no edge stays.
kelp::Point pushOut(kelp::Point q, float m);

/// True when path index `path` names a Bezier path with at least one segment, or a direct path, of
/// the tide set (`tide`) or the normal set.
bool pathExists(int path, bool tide);

/// Places `fish`'s sprite at the start of path `path` of the set the fish swims (its tide flag) and
/// appends the path's steps: `a` pushes the start off the screen, `b` the end, `point` shifts the
/// whole path. False, with nothing placed or appended, when the path does not exist.
bool addPathSteps(Fish* fish, int path, float a, float b, kelp::Point point, bool reversed,
                  std::vector<kelp::FiniteTimeAction*>& steps);

/// The steps of one Bezier path; reversed runs end to start, mirrored left to right around the offset.
void addBezierSteps(Fish* fish, const _BezierPath& path, float a, float b, kelp::Point point, bool reversed,
                    std::vector<kelp::FiniteTimeAction*>& steps);
/// The single step of one direct path, with the sprite turned along it.
void addDirectSteps(Fish* fish, const _DirectPath& path, float a, float b, kelp::Point point, bool reversed,
                    std::vector<kelp::FiniteTimeAction*>& steps);

}  // namespace pathLaunch
