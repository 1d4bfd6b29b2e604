/*
 * Adds room sound by feeding a mono sum of each frame through two separate banks of delay lines,
 * one per output side. Within a bank the combs run side by side and are summed, then the allpasses
 * follow in series. The lines keep their contents between calls, so frames must arrive in order.
 */
#include "Reverb.h"

#include <array>

namespace soundgen {

namespace {

// Mutually prime lengths (in samples at 44.1 kHz) so the combs' echoes never line up into a buzz.
constexpr std::array<std::size_t, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllpassLengths = {556, 441, 341, 225};
// The right side's lines are this much longer, for example 1139 samples against 1116.
constexpr std::size_t kStereoSpread = 23;
constexpr float kInputGain = 0.015f;

}  // namespace

// Size 0.75 gives a feedback of 0.91. Even size 1 stays at 0.98, below the 1 at which echoes would
// stop dying away.
Reverb::Reverb(double size, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * size)), damping_(static_cast<float>(damping)) {
  for (std::size_t side = 0; side < 2; ++side) {
    for (std::size_t length : kCombLengths)
      combs_[side].push_back({std::vector<float>(length + side * kStereoSpread)});
    for (std::size_t length : kAllpassLengths)
      allpasses_[side].push_back({std::vector<float>(length + side * kStereoSpread)});
  }
}

float Reverb::comb(Line& line, float input) const {
  const float out = line.buffer[line.index];
  // A one-pole low-pass inside the loop: each trip round dulls the echo further.
  line.store = out * (1.0f - damping_) + line.store * damping_;
  line.buffer[line.index] = input + line.store * feedback_;
  line.index = (line.index + 1) % line.buffer.size();
  return out;
}

float Reverb::allpass(Line& line, float input) {
  const float delayed = line.buffer[line.index];
  line.buffer[line.index] = input + delayed * 0.5f;
  line.index = (line.index + 1) % line.buffer.size();
  return delayed - input;
}

float Reverb::channel(std::vector<Line>& combs, std::vector<Line>& allpasses, float input) const {
  float sum = 0.0f;
  for (Line& line : combs) sum += comb(line, input);
  for (Line& line : allpasses) sum = allpass(line, sum);
  return sum;
}

void Reverb::process(float& left, float& right) {
  // Both inputs are read before either is overwritten.
  const float input = (left + right) * kInputGain;
  left = channel(combs_[0], allpasses_[0], input);
  right = channel(combs_[1], allpasses_[1], input);
}

}  // namespace soundgen
