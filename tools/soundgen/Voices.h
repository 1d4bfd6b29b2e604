#pragma once
// The instruments: each call renders one note or hit as mono samples, silent at both ends.

#include <cstddef>
#include <vector>

#include "Mixer.h"
#include "Random.h"

namespace soundgen {

/// Equal-tempered pitch of a MIDI note number (69 is A 440 Hz).
double midiHz(double note);

/// Renders `seconds` of `sample(t)`, `t` in seconds from the start.
template <class SampleAt>
std::vector<float> render(double seconds, SampleAt&& sample) {
  std::vector<float> out(framesFor(seconds));
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<float>(sample(static_cast<double>(i) / kSampleRate));
  return out;
}

/// Three detuned saws under a slowly breathing low-pass: a soft swell that fades in and out.
std::vector<float> pad(double hz, double hold, Random& random);
/// A round sine bass with a little second harmonic.
std::vector<float> subBass(double hz, double hold);
/// A bell-like FM tone; `brightness` near 0 is a glassy sine, near 1 a bright chime.
std::vector<float> bell(double hz, double decay, double brightness);
/// A plucked synth bass whose filter snaps shut after the attack.
std::vector<float> pluckBass(double hz, double hold);
/// A reedy pulse lead with delayed vibrato.
std::vector<float> lead(double hz, double hold);
/// A brassy note: two saws whose filter opens with the breath, the way a horn blooms.
std::vector<float> brass(double hz, double hold);
/// A short wooden mallet tone for chord stabs.
std::vector<float> mallet(double hz);
std::vector<float> kick();
std::vector<float> snare(Random& random);
/// A hi-hat, closed for a short `decay`, open for a long one.
std::vector<float> hat(Random& random, double decay);
/// An air bubble: a sine that rises as the bubble shrinks, starting at `hz`.
std::vector<float> bubble(double hz, double seconds);
/// One small coin hitting others: a few inharmonic metal partials around `hz` and a tick.
std::vector<float> coin(double hz, Random& random);

}  // namespace soundgen
