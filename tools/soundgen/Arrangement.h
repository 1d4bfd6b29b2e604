#pragma once
// A music loop under construction: notes placed by beat on a circular dry bus with sends to an
// echo and a room, both rendered around the circle so the loop has no seam anywhere.

#include <cstddef>
#include <vector>

#include "Mixer.h"

namespace soundgen {

struct EchoSettings {
  double beats;  ///< delay time
  float feedback;
  float level;
};

struct RoomSettings {
  double size;
  double damping;
  float level;
};

class Arrangement {
 public:
  /// A stereo loop of `beats` beats at `bpm`.
  Arrangement(double bpm, int beats);

  std::size_t frames() const { return dry_.frames(); }
  double seconds(double beats) const { return beats * 60.0 / bpm_; }
  std::size_t frameAt(double beat) const;

  /// Places a voice at `beat` with its sends to the echo and the room.
  void play(const std::vector<float>& voice, double beat, float gain, float pan, float echoSend = 0.0f,
            float roomSend = 0.0f);
  /// A bed that already spans the loop (stereo, same length), added dry.
  void addBed(const Mixer& bed, float gain);

  /// The finished loop: dry sound plus the returns of echo and room.
  Mixer mixdown(const EchoSettings& echo, const RoomSettings& room) const;

 private:
  double bpm_;
  Mixer dry_;
  Mixer echoSend_;
  Mixer roomSend_;
};

}  // namespace soundgen
