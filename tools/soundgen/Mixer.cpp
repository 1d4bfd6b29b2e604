/*
 * Holds sound as one float buffer per channel and mixes, processes, measures and levels it in
 * place. Voices and whole mixers are summed in, effects run over the frames in order, and
 * levelling turns measured loudness and peak into one gain followed by a limiter. The looped flag
 * changes how voices run past the end and how effects start.
 */
#include "Mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

std::size_t framesFor(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

double fromDb(double db) {
  return std::pow(10.0, db / 20.0);
}

double toDb(double gain) {
  return 20.0 * std::log10(std::max(gain, 1e-12));
}

Mixer::Mixer(std::size_t frames, int channels, bool looped)
    : frames_(frames),
      looped_(looped),
      channels_(static_cast<std::size_t>(channels), std::vector<float>(frames)) {}

// Constant-power panning: the angle runs from 0 to a quarter turn, so the squares of both sides
// add up to 1 and the centre gives each about 0.707. A mono buffer ignores pan.
void Mixer::add(const std::vector<float>& voice, std::size_t start, float gain, float pan) {
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
  const float sides[2] = {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
  for (std::size_t c = 0; c < channels_.size(); ++c) {
    const float g = channels_.size() == 1 ? gain : gain * sides[c];
    std::vector<float>& out = channels_[c];
    for (std::size_t i = 0; i < voice.size(); ++i) {
      std::size_t at = start + i;
      if (looped_) {
        // A voice longer than the loop goes round again and adds to itself.
        at %= frames_;
      } else if (at >= frames_) {
        break;
      }
      out[at] += g * voice[i];
    }
  }
}

void Mixer::mix(const Mixer& other, float gain) {
  for (std::size_t c = 0; c < channels_.size(); ++c) {
    // A mono source feeds every channel here, while a stereo source mixed into mono gives only its
    // left side. Nothing wraps: the shorter length decides.
    const std::vector<float>& in = other.channels_[std::min(c, other.channels_.size() - 1)];
    for (std::size_t i = 0; i < std::min(frames_, in.size()); ++i) channels_[c][i] += gain * in[i];
  }
}

void Mixer::runOnce(const std::function<void(float&, float&)>& effect) {
  std::vector<float>& left = channels_.front();
  std::vector<float>& right = channels_.back();
  // In mono both references name the same buffer. The effect gets the sample twice, and writing
  // the right value back would overwrite the left result.
  const bool mono = channels_.size() == 1;
  for (std::size_t i = 0; i < frames_; ++i) {
    float l = left[i];
    float r = right[i];
    effect(l, r);
    left[i] = l;
    if (!mono) right[i] = r;
  }
}

// For a loop, the effect goes round twice with the same state, so the echo or reverb ringing at
// the end is already there when the kept pass starts.
void Mixer::apply(const std::function<void(float&, float&)>& effect) {
  if (looped_) {
    // The warm-up pass runs over a copy: only the effect's state is wanted from it.
    Mixer warmUp = *this;
    warmUp.runOnce(effect);
  }
  runOnce(effect);
}

float Mixer::peak() const {
  float peak = 0.0f;
  for (const std::vector<float>& samples : channels_)
    for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

float Mixer::rms() const {
  double sum = 0.0;
  for (const std::vector<float>& samples : channels_)
    for (float s : samples) sum += static_cast<double>(s) * s;
  const double count = static_cast<double>(frames_ * channels_.size());
  return count > 0.0 ? static_cast<float>(std::sqrt(sum / count)) : 0.0f;
}

// The RMS of the loudest 50 ms in any one channel, so a short hit is not rated quiet for the
// silence after it. A running sum adds the newest square and drops the oldest; shorter sounds use
// their whole length.
float Mixer::loudness() const {
  const std::size_t window = std::min(frames_, framesFor(0.05));
  if (window == 0) return 0.0f;
  double loudest = 0.0;
  for (const std::vector<float>& samples : channels_) {
    double sum = 0.0;
    for (std::size_t i = 0; i < frames_; ++i) {
      sum += static_cast<double>(samples[i]) * samples[i];
      if (i >= window) sum -= static_cast<double>(samples[i - window]) * samples[i - window];
      if (i + 1 >= window) loudest = std::max(loudest, sum);
    }
  }
  return static_cast<float>(std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window)));
}

void Mixer::scale(float gain) {
  for (std::vector<float>& samples : channels_)
    for (float& s : samples) s *= gain;
}

// Counts back from the end, so the last sample becomes exactly zero: a fade of 4 frames multiplies
// by 0.75, 0.5, 0.25, 0.
void Mixer::fadeOut(double seconds) {
  const std::size_t length = std::min(frames_, framesFor(seconds));
  for (std::vector<float>& samples : channels_)
    for (std::size_t i = 0; i < length; ++i)
      samples[frames_ - 1 - i] *= static_cast<float>(i) / static_cast<float>(length);
}

void Mixer::normalise(double targetDb, double ceilingDb, double headroomDb) {
  const double byLoudness = fromDb(targetDb) / std::max(static_cast<double>(loudness()), 1e-9);
  const double byPeak = fromDb(ceilingDb + headroomDb) / std::max(static_cast<double>(peak()), 1e-9);
  scale(static_cast<float>(std::min(byLoudness, byPeak)));
  limit(ceilingDb);
}

// The gain each frame needs is spread to its neighbours by a minimum over +-R frames and then
// averaged over +-R frames. Every value in a frame's average window is at most that frame's own
// need, so no peak passes the ceiling, and the gain moves smoothly instead of clicking.
std::vector<float> Mixer::limiterGain(float ceiling) const {
  const std::size_t radius = framesFor(0.003);
  // One need for all channels, set by the loudest, so limiting one side does not shift the stereo
  // image.
  std::vector<float> need(frames_, 1.0f);
  for (const std::vector<float>& samples : channels_)
    for (std::size_t i = 0; i < frames_; ++i)
      if (std::fabs(samples[i]) > ceiling) need[i] = std::min(need[i], ceiling / std::fabs(samples[i]));
  std::vector<float> spread(frames_);
  for (std::size_t i = 0; i < frames_; ++i) {
    const std::size_t from = i > radius ? i - radius : 0;
    const std::size_t to = std::min(frames_, i + radius + 1);
    spread[i] = *std::min_element(need.begin() + static_cast<std::ptrdiff_t>(from),
                                  need.begin() + static_cast<std::ptrdiff_t>(to));
  }
  std::vector<float> gain(frames_);
  for (std::size_t i = 0; i < frames_; ++i) {
    const std::size_t from = i > radius ? i - radius : 0;
    // The end is exclusive, and windows shrink at the buffer's edges, so the sum is divided by the
    // frames really covered.
    const std::size_t to = std::min(frames_, i + radius + 1);
    double sum = 0.0;
    for (std::size_t j = from; j < to; ++j) sum += spread[j];
    gain[i] = static_cast<float>(sum / static_cast<double>(to - from));
  }
  return gain;
}

void Mixer::limit(double ceilingDb) {
  const float ceiling = static_cast<float>(fromDb(ceilingDb));
  if (peak() <= ceiling) return;
  const std::vector<float> gain = limiterGain(ceiling);
  for (std::vector<float>& samples : channels_)
    for (std::size_t i = 0; i < frames_; ++i) samples[i] *= gain[i];
}

}  // namespace soundgen
