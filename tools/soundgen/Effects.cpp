/*
 * Synthesises short mono effects from oscillators, filtered noise and envelopes, chosen by number.
 * Each recipe opens a silent, unlooped buffer, renders voices and places them by time in seconds,
 * where anything past the buffer's end is dropped; some then add a room. Fading and levelling come
 * last and treat all effects alike, so the gains inside a recipe set only its inner balance. Many
 * render lambdas carry phase, filter or noise state from one sample to the next, so they rely on
 * being called once per sample, in order.
 */
#include "Effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "Envelope.h"
#include "Filter.h"
#include "Oscillator.h"
#include "Random.h"
#include "Reverb.h"
#include "Voices.h"

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Every effect is brought to the same short-term loudness; the ceiling leaves room for the peaks
// that MP3 coding adds.
constexpr double kEffectLoudnessDb = -12.0;
constexpr double kEffectCeilingDb = -2.0;
// How far peaks may stand above the ceiling before the limiter acts: -2 + 6 = 4 dB, so it never
// has to take off more than about 6 dB.
constexpr double kEffectHeadroomDb = 6.0;
// The ordinary shot repeats several times a second for as long as a finger is down: it sits a
// little lower so it never tires the ear.
constexpr double kShotLoudnessDb = -15.0;

double sine(double hz, double t) {
  return std::sin(kTwoPi * hz * t);
}

Mixer mono(double seconds) {
  return Mixer(framesFor(seconds), 1, false);
}

void put(Mixer& sound, double at, const std::vector<float>& voice, float gain) {
  sound.add(voice, framesFor(at), gain);
}

// Adds the room on top of the full dry sound. The buffer is mono, so the reverb's two sides are
// averaged into the left value and the right one is dropped. A tail that outlasts the buffer is
// lost, so a recipe must leave time for it.
void addRoom(Mixer& sound, double size, float wet) {
  Reverb room(size, 0.5);
  sound.apply([&room, wet](float& l, float& r) {
    float wetLeft = l;
    float wetRight = r;
    room.process(wetLeft, wetRight);
    l += wet * 0.5f * (wetLeft + wetRight);
  });
}

Mixer buttonClick() {
  Mixer sound = mono(0.06);
  Random random(3);
  Filter band(FilterMode::BandPass, 3200.0, 2.0);
  // Three layers die one after another, each 2 ms of attack plus its decay: the noise by 6 ms, the
  // 1900 Hz tone by 32 ms and the 520 Hz body by 47 ms, so the click darkens as it fades.
  const Envelope snap = Envelope::hit(0.004);
  const Envelope tone = Envelope::hit(0.03);
  const Envelope body = Envelope::hit(0.045);
  put(sound, 0.0,
      render(0.06,
             [&](double t) {
               return 0.8 * band.process(random.noise()) * snap.heldLevel(t) +
                      0.45 * sine(1900.0, t) * tone.heldLevel(t) + 0.4 * sine(520.0, t) * body.heldLevel(t);
             }),
      1.0f);
  return sound;
}

Mixer softBlip() {
  Mixer sound = mono(0.16);
  const Envelope envelope(0.006, 0.15, 0.0, 0.0);
  double phase = 0.0;
  put(sound, 0.0,
      render(0.16,
             [&](double t) {
               // Phase is summed in cycles so the wave stays continuous while the pitch moves,
               // here from 660 Hz up to 990 Hz in 50 ms and then level.
               phase += 660.0 * std::pow(1.5, std::min(1.0, t / 0.05)) / kSampleRate;
               return (std::sin(kTwoPi * phase) + 0.2 * std::sin(2.0 * kTwoPi * phase)) *
                      envelope.heldLevel(t);
             }),
      1.0f);
  return sound;
}

// The generator is shared by reference, so two clacks in a row get different noise. Pitch scales
// the filter and both partials together; the decay times stay the same.
std::vector<float> clack(Random& random, double pitch) {
  Filter band(FilterMode::BandPass, 2400.0 * pitch, 5.0);
  const Envelope snap = Envelope::hit(0.02);
  const Envelope ring = Envelope::hit(0.05);
  return render(0.06, [&](double t) {
    const double metal = 0.5 * sine(950.0 * pitch, t) + 0.3 * sine(1420.0 * pitch, t);
    return 2.5 * band.process(random.noise()) * snap.heldLevel(t) + metal * ring.heldLevel(t);
  });
}

Mixer cannonChange() {
  Mixer sound = mono(0.5);
  Random random(5);
  // The old barrel swings away (a whoosh rising and falling), then the new one locks in twice.
  constexpr double kSwing = 0.34;
  Filter band(FilterMode::BandPass, 300.0, 1.5);
  put(sound, 0.0,
      render(kSwing,
             [&](double t) {
               // The arc runs 0, 1, 0 over the swing and drives both cutoff (300 to 2700 Hz and
               // back) and level. Squared, it starts and ends at silence, so no envelope is
               // needed.
               const double arc = std::sin(std::numbers::pi * t / kSwing);
               band.setCutoff(300.0 + 2400.0 * arc);
               return 1.6 * band.process(random.noise()) * arc * arc;
             }),
      0.7f);
  // The first clack overlaps the last 70 ms of the swing. All three voices draw on one generator,
  // so reordering these calls changes their noise.
  put(sound, 0.27, clack(random, 1.0), 1.0f);
  put(sound, 0.33, clack(random, 0.8), 0.7f);
  return sound;
}

Mixer multiplierDing() {
  Mixer sound = mono(0.75);
  const Envelope sweep = Envelope::hit(0.07);
  double phase = 0.0;
  put(sound, 0.0,
      render(0.08,
             [&](double t) {
               // Glides from 900 to 1800 Hz over the 80 ms of the voice.
               phase += (900.0 + 900.0 * t / 0.08) / kSampleRate;
               return std::sin(kTwoPi * phase) * sweep.heldLevel(t);
             }),
      0.3f);
  // The bells are a fifth apart (1975.5 / 1318.5 is about 1.5), the second later and louder.
  put(sound, 0.0, bell(1318.5, 0.55, 0.3), 0.6f);
  put(sound, 0.09, bell(1975.5, 0.62, 0.3), 0.8f);
  return sound;
}

std::vector<float> buzz(double pitch) {
  const Envelope envelope(0.005, 0.0, 1.0, 0.03);
  Oscillator square(Waveform::Square, 0.0, 0.5);
  Oscillator saw(Waveform::Saw, 0.3);
  Filter dull(FilterMode::LowPass, 550.0, 1.2);
  // The hold of 0.1 s must be the same here and in the level call: the voice lasts 0.13 s, just
  // enough for the 0.03 s release. The two oscillators, 5 Hz apart at pitch 1, beat against each
  // other for roughness.
  return render(envelope.length(0.1), [&](double t) {
    return dull.process(0.5f * square.next(92.0 * pitch) + 0.5f * saw.next(97.0 * pitch)) *
           envelope.level(t, 0.1);
  });
}

Mixer refusedShot() {
  Mixer sound = mono(0.35);
  put(sound, 0.0, buzz(1.0), 1.0f);
  put(sound, 0.17, buzz(0.93), 1.0f);
  return sound;
}

// Coins fall at random but thin out towards the end, like a handful landing and settling.
void scatterCoins(Mixer& sound, Random& random, int count, double spread, double lowHz) {
  for (int i = 0; i < count; ++i) {
    // The power pulls times towards the start: a draw of 0.5 becomes about 0.38, which with a
    // spread of 0.32 s lands at 0.12 s instead of 0.16 s.
    const double at = spread * std::pow(random.uniform(), 1.4);
    put(sound, at, coin(random.range(lowHz, 4500.0), random), static_cast<float>(random.range(0.4, 0.9)));
  }
}

Mixer coinJingle() {
  Mixer sound = mono(0.62);
  Random random(8);
  scatterCoins(sound, random, 7, 0.32, 2800.0);
  return sound;
}

Mixer upgradeFanfare() {
  Mixer sound = mono(1.45);
  constexpr double kStep = 0.11;
  constexpr std::array<int, 3> kRising = {72, 76, 79};
  for (std::size_t i = 0; i < kRising.size(); ++i)
    put(sound, i * kStep, brass(midiHz(kRising[i]), 0.09), 0.5f);
  // The chord comes one step after the third rising note, at 0.33 s, and stacks the same three
  // pitches with the octave on top. Four voices sound at once, hence the lower gain for each.
  for (int note : {72, 76, 79, 84}) put(sound, 3 * kStep, brass(midiHz(note), 0.65), 0.35f);
  put(sound, 3 * kStep, bell(2093.0, 0.5, 0.6), 0.25f);
  put(sound, 3 * kStep + 0.12, bell(3136.0, 0.5, 0.6), 0.2f);
  addRoom(sound, 0.5, 0.25f);
  return sound;
}

// The sparkle flag does two things: it lets coins ring as low as 1800 Hz instead of 2400 Hz, and
// it lays eight bells over them.
Mixer coinShower(int count, double spread, double seconds, std::uint64_t seed, bool sparkle) {
  Mixer sound = mono(seconds);
  Random random(seed);
  scatterCoins(sound, random, count, spread, sparkle ? 1800.0 : 2400.0);
  if (sparkle) {
    // The big reward adds a rising glitter of bells over the coins.
    constexpr std::array<int, 8> kRun = {84, 86, 88, 91, 93, 96, 98, 100};
    // One bell every 60 ms, the last at 0.47 s.
    for (std::size_t i = 0; i < kRun.size(); ++i)
      put(sound, 0.05 + 0.06 * i, bell(midiHz(kRun[i]), 0.4, 0.7), 0.2f);
  }
  addRoom(sound, 0.3, 0.2f);
  return sound;
}

Mixer lightningCrackle() {
  Mixer sound = mono(0.9);
  Random random(13);
  Filter sharp(FilterMode::HighPass, 1200.0, 0.7);
  Filter deep(FilterMode::LowPass, 140.0, 0.8);
  const Envelope rumble(0.01, 0.75, 0.0, 0.0);
  const Envelope snap = Envelope::hit(0.03);
  int burstLeft = 0;
  int burstLength = 1;
  double burstLevel = 0.0;
  put(sound, 0.0,
      render(0.9,
             [&](double t) {
               // Sparks: short random bursts, thick at the strike and thinning as it dies.
               if (burstLeft == 0 && random.uniform() < 0.0025 * std::exp(-t / 0.35)) {
                 // The burst length is counted in samples. A new burst can start only once the
                 // last has run out, and its chance per sample falls to about 37 % after 0.35 s.
                 burstLength = burstLeft = static_cast<int>(random.range(40.0, 180.0));
                 burstLevel = random.range(0.3, 1.0);
               }
               double spark = 0.0;
               // The count is read before it drops, so a burst of 100 samples starts at its full
               // level and falls evenly to a hundredth of it.
               if (burstLeft > 0) spark = burstLevel * static_cast<double>(burstLeft--) / burstLength;
               const double noise = random.noise();
               return sharp.process(static_cast<float>(noise * (spark + 0.7 * snap.heldLevel(t)))) +
                      3.0 * deep.process(random.noise()) * rumble.heldLevel(t);
             }),
      1.0f);
  return sound;
}

Mixer zap() {
  Mixer sound = mono(0.45);
  Random random(14);
  Oscillator saw(Waveform::Saw);
  Oscillator hum(Waveform::Square, 0.0, 0.5);
  Filter tone(FilterMode::LowPass, 3000.0, 1.5);
  Filter hiss(FilterMode::HighPass, 4000.0, 0.7);
  const Envelope body = Envelope::hit(0.42);
  const Envelope spit = Envelope::hit(0.1);
  put(sound, 0.0,
      render(0.45,
             [&](double t) {
               // Falls fast from 2580 Hz towards 180 Hz, passing about 1063 Hz at 70 ms. The
               // cutoff follows at three times the pitch, so the tone dulls as it drops.
               const double hz = 180.0 + 2400.0 * std::exp(-t / 0.07);
               tone.setCutoff(3.0 * hz);
               const float buzzing = saw.next(hz) * (0.6f + 0.4f * hum.next(63.0));
               return tone.process(buzzing) * body.heldLevel(t) +
                      0.3 * hiss.process(random.noise()) * spit.heldLevel(t);
             }),
      1.0f);
  return sound;
}

Mixer laserBeam() {
  Mixer sound = mono(1.4);
  Random random(15);
  constexpr double kCharge = 0.7;
  // Attack, full sustain and 0.2 s of release: held for 1.2 s, the voice lasts 1.4 s and fills the
  // buffer exactly.
  const Envelope envelope(0.02, 0.0, 1.0, 0.2);
  Oscillator saw(Waveform::Saw);
  Oscillator detuned(Waveform::Saw, 0.4);
  Filter resonant(FilterMode::LowPass, 400.0, 3.0);
  put(sound, 0.0,
      render(envelope.length(1.2),
             [&](double t) {
               // Pitch and level climb while it charges; then the beam holds with a fast shimmer.
               const double charge = std::min(t, kCharge) / kCharge;
               // Equal steps of charge multiply the pitch by equal amounts: 150 Hz at the start,
               // about 367 Hz halfway and 900 Hz from the end of the charge on.
               const double hz = 150.0 * std::pow(6.0, charge);
               const double shimmer = t < kCharge ? 0.3 + 0.7 * charge : 0.75 + 0.25 * sine(28.0, t);
               resonant.setCutoff(2.5 * hz);
               const float raw = 0.5f * saw.next(hz) + 0.5f * detuned.next(hz * 1.01);
               return (resonant.process(raw) + 0.2 * sine(2.0 * hz, t)) * shimmer * envelope.level(t, 1.2);
             }),
      1.0f);
  Filter burst(FilterMode::BandPass, 1800.0, 1.2);
  const Envelope fire = Envelope::hit(0.15);
  // The noise burst starts exactly when the charge is complete and marks the moment of firing.
  put(sound, kCharge,
      render(0.16, [&](double t) { return burst.process(random.noise()) * fire.heldLevel(t); }), 0.6f);
  return sound;
}

Mixer bubblePop() {
  Mixer sound = mono(0.14);
  Random random(16);
  put(sound, 0.0, bubble(420.0, 0.09), 1.0f);
  const Envelope pop = Envelope::hit(0.01);
  // The pop starts at 85 ms and, with 2 ms of attack and 10 ms of decay, is silent by 97 ms.
  put(sound, 0.085,
      render(0.015,
             [&](double t) { return (0.6 * sine(1800.0, t) + 0.4 * random.noise()) * pop.heldLevel(t); }),
      0.6f);
  return sound;
}

Mixer ordinaryShot() {
  Mixer sound = mono(0.13);
  Random random(17);
  const Envelope thump = Envelope::hit(0.12);
  const Envelope puff = Envelope::hit(0.035);
  Filter soft(FilterMode::LowPass, 900.0, 0.7);
  double phase = 0.0;
  // Low and round with no bright edge: heard many times a second, it must stay in the background.
  put(sound, 0.0,
      render(0.13,
             [&](double t) {
               // The pitch drops from 245 Hz towards 75 Hz, reaching about 138 Hz after 18 ms,
               // which gives the thump its knock.
               phase += (75.0 + 170.0 * std::exp(-t / 0.018)) / kSampleRate;
               return std::sin(kTwoPi * phase) * thump.heldLevel(t) +
                      0.5 * soft.process(random.noise()) * puff.heldLevel(t);
             }),
      1.0f);
  return sound;
}

Mixer hornCall() {
  Mixer sound = mono(1.5);
  constexpr double kHold = 1.2;
  const Envelope envelope(0.18, 0.0, 1.0, 0.3);
  Oscillator saw(Waveform::Saw);
  Oscillator reed(Waveform::Square, 0.0, 0.4);
  Filter formant(FilterMode::BandPass, 500.0, 1.5);
  Filter warm(FilterMode::LowPass, 1800.0, 0.7);
  double lowPhase = 0.0;
  put(sound, 0.0,
      render(envelope.length(kHold),
             [&](double t) {
               // Swells up a fourth, holds, and sags at the end like a whale's moan; the vowel opens and
               // closes.
               const double rise = std::min(1.0, t / 0.35);
               const double sag = std::clamp((t - 1.0) / 0.35, 0.0, 1.0);
               const double vibrato = 0.15 * std::min(1.0, t / 0.8) * sine(4.5, t);
               // The exponent is in semitones. The smoothed rise adds 5, taking 98 Hz to about 131
               // Hz; the sag then takes off 2, ending near 117 Hz, with a vibrato of at most 0.15
               // either way.
               const double hz =
                   98.0 *
                   std::pow(2.0, (5.0 * rise * rise * (3.0 - 2.0 * rise) - 2.0 * sag + vibrato) / 12.0);
               // Opens from 450 to 950 Hz at 0.6 s and closes again by 1.2 s; the clamp keeps it
               // at 450 Hz through the release.
               formant.setCutoff(450.0 + 500.0 * std::sin(std::numbers::pi * std::min(1.0, t / kHold)));
               // Half the pitch, so a sine an octave below sits under the filtered voice.
               lowPhase += hz / 2.0 / kSampleRate;
               const float source = 0.6f * saw.next(hz) + 0.4f * reed.next(hz);
               const double voice =
                   warm.process(formant.process(source)) * 2.0 + 0.3 * std::sin(kTwoPi * lowPhase);
               return voice * envelope.level(t, kHold);
             }),
      1.0f);
  addRoom(sound, 0.8, 0.35f);
  return sound;
}

// The cases must cover the range the header declares: a new effect needs a case here and a higher
// kLastEffect.
Mixer synthesise(int id) {
  switch (id) {
    case 3:
      return buttonClick();
    case 4:
      return softBlip();
    case 5:
      return cannonChange();
    case 6:
      return multiplierDing();
    case 7:
      return refusedShot();
    case 8:
      return coinJingle();
    case 9:
      return upgradeFanfare();
    case 10:
      // The three showers grow in number, spread and length, and also in density: about 18, 21 and
      // 31 coins a second.
      return coinShower(8, 0.45, 0.8, 10, false);
    case 11:
      return coinShower(18, 0.85, 1.15, 11, false);
    case 12:
      return coinShower(34, 1.1, 1.5, 12, true);
    case 13:
      return lightningCrackle();
    case 14:
      return zap();
    case 15:
      return laserBeam();
    case 16:
      return bubblePop();
    case 17:
      return ordinaryShot();
    case 18:
      return hornCall();
    default:
      throw std::out_of_range("no sound effect " + std::to_string(id));
  }
}

}  // namespace

Mixer effect(int id) {
  Mixer sound = synthesise(id);
  // Fading comes before levelling, so loudness and peak are measured on the sound as it will be
  // heard; scaling keeps the final zero sample at zero.
  sound.fadeOut(0.02);
  sound.normalise(id == 17 ? kShotLoudnessDb : kEffectLoudnessDb, kEffectCeilingDb, kEffectHeadroomDb);
  return sound;
}

}  // namespace soundgen
