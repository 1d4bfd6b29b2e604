#pragma once
// A buffer of one or two channels that voices are mixed into, with the bus effects and the
// loudness tools a finished sound needs.

#include <cstddef>
#include <functional>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;

/// Whole frames in `seconds`.
std::size_t framesFor(double seconds);
double fromDb(double db);

class Mixer {
 public:
  /// A `looped` mixer is a circle: what is written past its end comes back in at the start, so the
  /// tails of the last notes ring into the first ones exactly as they do when the music repeats.
  Mixer(std::size_t frames, int channels, bool looped);

  std::size_t frames() const { return frames_; }
  int channels() const { return static_cast<int>(channels_.size()); }
  const std::vector<float>& channel(int index) const { return channels_[static_cast<std::size_t>(index)]; }

  /// Adds a mono voice from frame `start`. `pan` runs from -1 (left) to 1 (right) at equal power;
  /// a mono mixer ignores it. Outside a looped mixer, what falls past the end is dropped.
  void add(const std::vector<float>& voice, std::size_t start, float gain, float pan = 0.0f);
  /// Adds another mixer of the same length, channel by channel.
  void mix(const Mixer& other, float gain);

  /// Runs an effect over every frame in place (a mono mixer hands it the same sample twice and
  /// keeps the left result). A looped mixer is run twice and keeps the second pass, so the state
  /// the effect starts with is the state the end of the loop leaves behind: no seam.
  void apply(const std::function<void(float& left, float& right)>& effect);

  float peak() const;
  /// RMS over the whole buffer and all channels: the level of a steady piece of music.
  float rms() const;
  /// The loudest RMS over 50 ms windows, which follows how loud a short sound seems far better
  /// than its peak or its overall RMS.
  float loudness() const;
  void scale(float gain);
  /// Ramps the last `seconds` down to silence, so a cut-off tail ends without a click.
  void fadeOut(double seconds);
  /// Scales the loudness to `targetDb`. Peaks over `ceilingDb` are pulled down by a fast limiter
  /// by up to `headroomDb`; beyond that the whole sound is scaled down instead, so sharp hits
  /// (clicks, coin ticks) can be as loud as smooth tones without their attacks being flattened.
  void normalise(double targetDb, double ceilingDb, double headroomDb);
  /// Keeps every sample within `ceilingDb` with a gain that dips only for a few milliseconds
  /// around each peak.
  void limit(double ceilingDb);

 private:
  std::vector<float> limiterGain(float ceiling) const;
  void runOnce(const std::function<void(float&, float&)>& effect);

  std::size_t frames_;
  bool looped_;
  std::vector<std::vector<float>> channels_;
};

}  // namespace soundgen
