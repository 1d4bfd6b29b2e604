#pragma once
// A plain comb-and-allpass room: parallel damped combs give the dense tail, allpasses diffuse it.
// The two channels use slightly different lengths so the room sounds wide.

#include <cstddef>
#include <vector>

namespace soundgen {

class Reverb {
 public:
  /// `size` in [0, 1) sets the tail length, `damping` in [0, 1) how fast its highs die away.
  Reverb(double size, double damping);

  /// Replaces the input frame with the wet signal only; callers mix it back with the dry one.
  void process(float& left, float& right);

 private:
  struct Line {
    std::vector<float> buffer;
    std::size_t index = 0;
    float store = 0.0f;
  };
  float comb(Line& line, float input) const;
  static float allpass(Line& line, float input);
  float channel(std::vector<Line>& combs, std::vector<Line>& allpasses, float input) const;

  float feedback_;
  float damping_;
  std::vector<Line> combs_[2];
  std::vector<Line> allpasses_[2];
};

}  // namespace soundgen
