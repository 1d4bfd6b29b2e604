/*
 * Builds a musical loop from voices placed by beat and renders it. Voices pile up in three looped
 * stereo buffers of equal length: dry, echo send and room send. The mixdown works on copies, so it
 * can be repeated with other settings.
 */
#include "Arrangement.h"

#include <cmath>

#include "Echo.h"
#include "Reverb.h"

namespace soundgen {

namespace {

constexpr int kStereo = 2;
// Repeats of the echo reach the room a little, so they sit in the same space as the notes.
constexpr float kEchoIntoRoom = 0.3f;

}  // namespace

Arrangement::Arrangement(double bpm, int beats)
    : bpm_(bpm),
      dry_(framesFor(beats * 60.0 / bpm), kStereo, true),
      echoSend_(dry_.frames(), kStereo, true),
      roomSend_(dry_.frames(), kStereo, true) {}

// Beats past the end wrap round: in a 16-beat loop, beat 17 lands on beat 1.
std::size_t Arrangement::frameAt(double beat) const {
  return framesFor(seconds(beat)) % frames();
}

void Arrangement::play(const std::vector<float>& voice, double beat, float gain, float pan, float echoSend,
                       float roomSend) {
  const std::size_t start = frameAt(beat);
  dry_.add(voice, start, gain, pan);
  // Sends scale with the voice's gain: gain 0.8 and send 0.25 feed 0.2.
  if (echoSend > 0.0f) echoSend_.add(voice, start, gain * echoSend, pan);
  if (roomSend > 0.0f) roomSend_.add(voice, start, gain * roomSend, pan);
}

void Arrangement::addBed(const Mixer& bed, float gain) {
  dry_.mix(bed, gain);
}

Mixer Arrangement::mixdown(const EchoSettings& echo, const RoomSettings& room) const {
  Mixer echoes = echoSend_;
  // The delay runs first because the room takes in the finished repeats, not the raw echo send.
  Echo delay(framesFor(seconds(echo.beats)), echo.feedback);
  echoes.apply([&delay](float& l, float& r) { delay.process(l, r); });

  Mixer roomInput = roomSend_;
  roomInput.mix(echoes, kEchoIntoRoom);
  Reverb reverb(room.size, room.damping);
  roomInput.apply([&reverb](float& l, float& r) { reverb.process(l, r); });

  Mixer out = dry_;
  out.mix(echoes, echo.level);
  out.mix(roomInput, room.level);
  return out;
}

}  // namespace soundgen
