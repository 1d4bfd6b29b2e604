/*
 * Synthesises each instrument from oscillators, noise and filters, shaped by envelopes. A voice
 * sets up its state, then hands render a function that computes one sample from the time t.
 * Oscillators, filters and running phases advance on every call, so those functions rely on render
 * calling them once per frame in order. Voices that take a Random also consume numbers from the
 * caller's sequence.
 */
#include "Voices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Envelope.h"
#include "Filter.h"
#include "Oscillator.h"

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double sine(double hz, double t) {
  return std::sin(kTwoPi * hz * t);
}

}  // namespace

// Twelve semitones double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
double midiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

std::vector<float> pad(double hz, double hold, Random& random) {
  const Envelope envelope(1.8, 0.0, 1.0, 3.0);
  // The uneven offsets make the outer saws beat against the middle one at different rates: at 440
  // Hz they run near 438.0 and 441.8 Hz.
  constexpr std::array<double, 3> kDetuneCents = {-8.0, 0.0, 7.0};
  // Random start phases keep the saws from lining up at the start of every note.
  std::array<Oscillator, 3> saws = {Oscillator(Waveform::Saw, random.uniform()),
                                    Oscillator(Waveform::Saw, random.uniform()),
                                    Oscillator(Waveform::Saw, random.uniform())};
  Filter filter(FilterMode::LowPass, hz * 2.0, 0.9);
  const double breathHz = random.range(0.12, 0.2);
  const double breathPhase = random.uniform();
  return render(envelope.length(hold), [&](double t) {
    double sum = 0.0;
    for (std::size_t i = 0; i < saws.size(); ++i)
      sum += saws[i].next(hz * std::pow(2.0, kDetuneCents[i] / 1200.0));
    const double breath = 0.5 + 0.5 * std::sin(kTwoPi * (breathHz * t + breathPhase));
    // Moves with the pitch as well as the breath: a 220 Hz note sweeps between 680 and 1380 Hz.
    // This replaces the filter's initial cutoff from the first sample on.
    filter.setCutoff(hz * 1.5 + 350.0 + 700.0 * breath);
    return filter.process(static_cast<float>(sum / 3.0)) * envelope.level(t, hold);
  });
}

std::vector<float> subBass(double hz, double hold) {
  const Envelope envelope(0.35, 0.0, 1.0, 0.9);
  return render(envelope.length(hold),
                [&](double t) { return (sine(hz, t) + 0.15 * sine(2.0 * hz, t)) * envelope.level(t, hold); });
}

std::vector<float> bell(double hz, double decay, double brightness) {
  const Envelope envelope = Envelope::hit(decay);
  return render(envelope.hitLength(), [&](double t) {
    // The modulation fades faster than the tone: bright strike, pure ring.
    const double index = brightness * 2.5 * std::exp(-t * 9.0);
    // A modulator at 3.5 times the pitch puts partials between the harmonics, which makes the tone
    // ring like metal.
    const double modulator = index * std::sin(kTwoPi * hz * 3.5 * t);
    return std::sin(kTwoPi * hz * t + modulator) * envelope.heldLevel(t);
  });
}

std::vector<float> pluckBass(double hz, double hold) {
  const Envelope envelope(0.003, 0.25, 0.55, 0.06);
  Oscillator saw(Waveform::Saw);
  Oscillator sub(Waveform::Square, 0.0, 0.5);
  Filter filter(FilterMode::LowPass, 2000.0, 1.6);
  return render(envelope.length(hold), [&](double t) {
    // Falls from 2420 Hz at the pluck to about 1029 Hz after 60 ms, then settles towards 220 Hz.
    filter.setCutoff(220.0 + 2200.0 * std::exp(-t / 0.06));
    // The square runs an octave below the saw to add weight.
    const float raw = 0.7f * saw.next(hz) + 0.3f * sub.next(hz / 2.0);
    return filter.process(raw) * envelope.level(t, hold);
  });
}

std::vector<float> lead(double hz, double hold) {
  const Envelope envelope(0.012, 0.3, 0.7, 0.12);
  Oscillator pulse(Waveform::Square, 0.0, 0.32);
  Oscillator saw(Waveform::Saw, 0.25);
  Filter filter(FilterMode::LowPass, 2600.0, 0.8);
  return render(envelope.length(hold), [&](double t) {
    // Vibrato depth in semitones: none until 0.18 s, then rising to a quarter semitone at 0.43 s.
    // Notes shorter than that stay mostly steady.
    const double depth = 0.25 * std::min(1.0, std::max(0.0, (t - 0.18) / 0.25));
    const double pitch = hz * std::pow(2.0, depth * std::sin(kTwoPi * 5.5 * t) / 12.0);
    // The saw is slightly sharp of the pulse, so the two drift in and out of phase and thicken the
    // tone.
    const float raw = 0.6f * pulse.next(pitch) + 0.4f * saw.next(pitch * 1.003);
    return filter.process(raw) * envelope.level(t, hold);
  });
}

std::vector<float> brass(double hz, double hold) {
  const Envelope envelope(0.03, 0.2, 0.75, 0.25);
  Oscillator saw(Waveform::Saw, 0.0);
  Oscillator detuned(Waveform::Saw, 0.5);
  Filter filter(FilterMode::LowPass, hz, 1.1);
  return render(envelope.length(hold), [&](double t) {
    // Opens from 1.5 to 5.5 times the pitch over the first 80 ms, then stays there.
    filter.setCutoff(hz * (1.5 + 4.0 * std::min(1.0, t / 0.08)));
    const float raw = 0.5f * saw.next(hz) + 0.5f * detuned.next(hz * 1.004);
    return filter.process(raw) * envelope.level(t, hold);
  });
}

std::vector<float> mallet(double hz) {
  const Envelope body = Envelope::hit(0.45);
  return render(body.hitLength(), [&](double t) {
    // Two octaves up and down to about 5% after 0.1 s, so it colours only the strike.
    const double overtone = 0.3 * sine(4.0 * hz, t) * std::exp(-t * 30.0);
    return (sine(hz, t) + overtone) * body.heldLevel(t);
  });
}

std::vector<float> kick() {
  const Envelope body = Envelope::hit(0.32);
  // With a changing pitch the phase has to be summed sample by sample; multiplying the current
  // frequency by t would bend the pitch wrongly. The frequency starts at 168 Hz and falls towards
  // 48 Hz.
  double phase = 0.0;
  return render(body.hitLength(), [&](double t) {
    // The pitch drops from a knock to a low boom in a few tens of milliseconds.
    phase += (48.0 + 120.0 * std::exp(-t / 0.025)) / kSampleRate;
    return std::sin(kTwoPi * phase) * body.heldLevel(t);
  });
}

std::vector<float> snare(Random& random) {
  const Envelope tone = Envelope::hit(0.09);
  const Envelope rattle = Envelope::hit(0.2);
  Filter filter(FilterMode::HighPass, 1400.0, 0.7);
  // The rattle sets the length because it outlasts the drum tone.
  return render(rattle.hitLength(), [&](double t) {
    const double body = 0.5 * sine(185.0, t) * tone.heldLevel(t);
    return body + 0.8 * filter.process(random.noise()) * rattle.heldLevel(t);
  });
}

// Every sample draws a number, so a change in the rendered length shifts all later draws from the
// same generator.
std::vector<float> hat(Random& random, double decay) {
  const Envelope envelope = Envelope::hit(decay);
  Filter filter(FilterMode::HighPass, 7500.0, 0.8);
  return render(envelope.hitLength(),
                [&](double t) { return filter.process(random.noise()) * envelope.heldLevel(t); });
}

std::vector<float> bubble(double hz, double seconds) {
  const Envelope envelope = Envelope::hit(seconds);
  double phase = 0.0;
  return render(envelope.hitLength(), [&](double t) {
    // The pitch climbs in a straight line to 2.6 times its start at t = seconds: 500 Hz reaches
    // 1300 Hz. The duration must be above zero.
    phase += hz * (1.0 + 1.6 * t / seconds) / kSampleRate;
    return std::sin(kTwoPi * phase) * envelope.heldLevel(t);
  });
}

std::vector<float> coin(double hz, Random& random) {
  // Partial ratios of a thin disc: nothing lines up into a musical note, which reads as metal.
  constexpr std::array<double, 4> kRatios = {1.0, 1.73, 2.61, 3.47};
  constexpr std::array<double, 4> kLevels = {1.0, 0.6, 0.4, 0.25};
  std::array<double, 4> decays{};
  // Drawn once per coin, before rendering, so each partial fades at its own steady rate and no two
  // coins ring quite alike.
  for (double& d : decays) d = random.range(0.08, 0.22);
  const Envelope tick = Envelope::hit(0.006);
  Filter air(FilterMode::HighPass, 5000.0, 0.7);
  return render(0.25, [&](double t) {
    double ring = 0.0;
    for (std::size_t i = 0; i < kRatios.size(); ++i)
      ring += kLevels[i] * sine(hz * kRatios[i], t) * Envelope::hit(decays[i]).heldLevel(t);
    // The filtered noise lasts only for the very short tick, leaving the ring on its own.
    return 0.45 * ring + 0.5 * air.process(random.noise()) * tick.heldLevel(t);
  });
}

}  // namespace soundgen
