#pragma once
// The grid warp of the stage-select scene's start animation: the picture bulges towards the viewer
// and blurs outwards from a centre.

#include "engine/base/Geometry.h"
#include "engine/actions/GridAction.h"

/// Each step lifts every grid vertex towards the viewer in proportion to its distance from the centre
/// and to the progress, so under the perspective projection the edges rush out fastest.
class VagueEffect : public kelp::GridAction {
 public:
  static constexpr float kAmplitude = 500;

  /// Null when the grid size is not at least one tile each way.
  static VagueEffect* create(float duration, const kelp::Size& gridSize, const kelp::Vec2& centre,
                             float radius);
  /// A new action of the same duration, grid size, centre and radius.
  VagueEffect* copy() const;

  bool initWithDuration(float duration, const kelp::Size& gridSize, const kelp::Vec2& centre, float radius);
  void update(float t) override;

  /// Moves the centre the warp grows from.
  void setPosition(const kelp::Vec2& centre) { centre_ = centre; }
  const kelp::Vec2& getPosition() const { return centre_; }
  float getAmplitude() const { return amplitude_; }
  void setAmplitude(float amplitude) { amplitude_ = amplitude; }
  float getAmplitudeRate() const { return amplitudeRate_; }
  void setAmplitudeRate(float rate) { amplitudeRate_ = rate; }

 private:
  kelp::Vec2 centre_;
  float radius_ = 1;
  float amplitude_ = kAmplitude;
  float amplitudeRate_ = 1;
};
