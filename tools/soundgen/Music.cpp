/*
 * Composes two looping pieces from tables of chords and notes and from a few patterns written in
 * code. Each layer function renders single notes as voices and places them on an Arrangement by
 * beat; the mixdown then goes through finish, which sets the level. The chord tables fill exactly
 * the 32 and 64 beats given to the arrangements, so table and length must change together. One
 * seeded generator is handed through the layers of a piece in turn, which makes the order of the
 * calls part of the sound.
 */
#include "Music.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "Arrangement.h"
#include "Filter.h"
#include "Random.h"
#include "Voices.h"

namespace soundgen {

namespace {

struct Chord {
  // Counted from the start of the loop, not of the bar.
  double beat;
  double beats;
  std::vector<int> notes;  ///< MIDI numbers, the lowest is the root
};

struct Note {
  double beat;
  double beats;
  int midi;
};

// Music sits well under the effects so shots and coins always read over it.
constexpr double kMusicRmsDb = -21.0;
constexpr double kMusicCeilingDb = -3.0;

// Brings the mix to the target RMS, then turns all of it down if a peak is over the ceiling. A
// peak 20 dB above the RMS lands at -1 dB, so the mix drops 2 dB more and ends at -23 dB RMS. No
// limiter is involved, so the dynamics stay as mixed. The mix must not be silent, because its RMS
// is a divisor.
Mixer finish(Mixer mix) {
  mix.scale(static_cast<float>(fromDb(kMusicRmsDb) / mix.rms()));
  if (mix.peak() > fromDb(kMusicCeilingDb))
    mix.scale(static_cast<float>(fromDb(kMusicCeilingDb) / mix.peak()));
  return mix;
}

// --- stage select -----------------------------------------------------------------------------

const std::vector<Chord>& stageSelectChords() {
  static const std::vector<Chord> chords = {
      {0, 8, {50, 57, 60, 64, 65}},   // D minor 9
      {8, 8, {46, 53, 57, 62, 65}},   // B flat major 7
      {16, 8, {43, 50, 53, 57, 58}},  // G minor 9
      {24, 4, {45, 52, 57, 62, 64}},  // A suspended
      {28, 4, {45, 52, 55, 61, 64}},  // A 7, leading home to D minor
  };
  return chords;
}

void stageSelectPads(Arrangement& music, Random& random) {
  for (const Chord& chord : stageSelectChords()) {
    // The extra 0.4 s holds each pad past the chord change, so neighbouring chords overlap.
    const double hold = music.seconds(chord.beats) + 0.4;
    for (std::size_t i = 0; i < chord.notes.size(); ++i) {
      // Spreads the notes evenly from low on the left to high on the right: five notes get -0.5,
      // -0.25, 0, 0.25 and 0.5. A chord needs at least two notes, or this divides by zero.
      const float pan = -0.5f + static_cast<float>(i) / static_cast<float>(chord.notes.size() - 1);
      music.play(pad(midiHz(chord.notes[i]), hold, random), chord.beat, 0.09f, pan, 0.0f, 0.6f);
    }
    // The bass sits an octave under the root and lets go 0.3 s early, so two low notes are not
    // held at once.
    music.play(subBass(midiHz(chord.notes.front() - 12), music.seconds(chord.beats) - 0.3), chord.beat, 0.16f,
               0.0f);
  }
}

void stageSelectArpeggio(Arrangement& music, Random& random) {
  // Chord tones walked up and down an octave above the pad; two rests per chord let it breathe.
  constexpr std::array<int, 8> kPattern = {0, 2, 4, 3, 1, 3, -1, 2};
  for (const Chord& chord : stageSelectChords()) {
    std::vector<int> tones = chord.notes;
    for (int& t : tones) t += 12;
    // Steps are half beats. An 8-beat chord has 16 and runs the pattern twice; a 4-beat chord has
    // 8 and runs it once, with a single rest.
    for (double step = 0; step < chord.beats * 2; ++step) {
      const int index = kPattern[static_cast<std::size_t>(step) % kPattern.size()];
      // A rest has to leave before the index is used below. It also draws no random number. The
      // other entries reach 4, so each chord in this piece needs five notes.
      if (index < 0) continue;
      const double beat = chord.beat + step * 0.5;
      const float velocity = static_cast<float>(random.range(0.6, 1.0));
      const float pan = static_cast<int>(step) % 2 == 0 ? -0.35f : 0.35f;
      music.play(bell(midiHz(tones[static_cast<std::size_t>(index)]), 1.3, 0.35), beat, 0.13f * velocity, pan,
                 0.5f, 0.5f);
    }
  }
}

void stageSelectBubbles(Arrangement& music, Random& random) {
  constexpr int kClusters = 9;
  const double loopBeats = 32.0;
  for (int c = 0; c < kClusters; ++c) {
    // Clusters may start anywhere and may overlap. One that starts late can run past beat 32, by
    // less than 0.75, since at most three gaps of under 0.25 follow the start.
    double beat = random.range(0.0, loopBeats);
    const float pan = static_cast<float>(random.range(-0.8, 0.8));
    // The cast drops the fraction, so this gives 2, 3 or 4 bubbles.
    const int count = 2 + static_cast<int>(random.uniform() * 3.0);
    for (int b = 0; b < count; ++b) {
      music.play(bubble(random.range(500.0, 1300.0), random.range(0.04, 0.09)), beat, 0.1f, pan, 0.0f, 0.8f);
      beat += random.range(0.08, 0.25);
    }
  }
}

// Dark filtered noise that swells four times per loop, like slow waves heard from below.
Mixer seaSwell(std::size_t frames, Random& random) {
  Mixer swell(frames, 2, true);
  // Each side gets its own noise, panned fully over, so the two channels are unrelated and the bed
  // sounds wide.
  for (int side = 0; side < 2; ++side) {
    std::vector<float> noise(frames);
    for (float& n : noise) n = random.noise();
    swell.add(noise, 0, 1.0f, side == 0 ? -1.0f : 1.0f);
  }
  // A filter carries state from sample to sample, so each channel needs its own.
  Filter left(FilterMode::LowPass, 320.0, 0.7);
  Filter right(FilterMode::LowPass, 320.0, 0.7);
  swell.apply([&](float& l, float& r) {
    l = left.process(l);
    r = right.process(r);
  });
  std::vector<float> wave(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    // Exactly four whole cycles fit the buffer, so the swell ends at the level it starts from and
    // the loop has no step.
    const double cycle = 4.0 * static_cast<double>(i) / static_cast<double>(frames);
    // Ranges from 0.1 to 1.0, so the sea never falls quite silent.
    wave[i] = static_cast<float>(0.55 + 0.45 * std::sin(2.0 * std::numbers::pi * cycle));
  }
  // Mixer gives only read access to its channels, so the shaped copy is built in a second one.
  Mixer shaped(frames, 2, true);
  for (int c = 0; c < 2; ++c) {
    std::vector<float> side = swell.channel(c);
    for (std::size_t i = 0; i < frames; ++i) side[i] *= wave[i];
    shaped.add(side, 0, 1.0f, c == 0 ? -1.0f : 1.0f);
  }
  return shaped;
}

// --- fishing ----------------------------------------------------------------------------------

const std::vector<Chord>& fishingChords() {
  static const std::vector<Chord> chords = [] {
    // A minor, F, C, G, A minor, F, G, E; played twice under two halves of the tune.
    const std::vector<std::vector<int>> bar = {{45, 57, 60, 64}, {41, 57, 60, 65}, {36, 55, 60, 64},
                                               {43, 55, 59, 62}, {45, 57, 60, 64}, {41, 57, 60, 65},
                                               {43, 55, 59, 62}, {40, 56, 59, 64}};
    std::vector<Chord> all;
    // Index 8 starts at beat 32 with the first chord again.
    for (int i = 0; i < 16; ++i) all.push_back({i * 4.0, 4.0, bar[static_cast<std::size_t>(i % 8)]});
    return all;
  }();
  return chords;
}

const std::vector<Note>& fishingTune() {
  // The last note starts at beat 62 and lasts 2, ending right on the 64-beat loop.
  static const std::vector<Note> tune = {
      {0, 1, 76},     {1, .5, 69},    {1.5, .5, 72},  {2, 1.5, 76},   {3.5, .5, 74},  {4, 1, 72},
      {5, 1, 69},     {6, 1.5, 72},   {7.5, .5, 69},  {8, 1, 67},     {9, .5, 72},    {9.5, .5, 76},
      {10, 1.5, 79},  {11.5, .5, 76}, {12, 2, 74},    {14, 1, 71},    {15, 1, 74},    {16, .5, 76},
      {16.5, .5, 76}, {17, 1, 81},    {18, .5, 79},   {18.5, .5, 76}, {19, 1, 72},    {20, .5, 69},
      {20.5, .5, 72}, {21, 1, 77},    {22, 1, 76},    {23, 1, 72},    {24, 1, 74},    {25, .5, 71},
      {25.5, .5, 74}, {26, 1, 79},    {27, 1, 77},    {28, 2, 76},    {30, 1, 68},    {31, 1, 71},
      {32, 1, 81},    {33, .5, 79},   {33.5, .5, 76}, {34, 1, 81},    {35, 1, 84},    {36, 1.5, 81},
      {37.5, .5, 79}, {38, 1, 77},    {39, 1, 72},    {40, .5, 76},   {40.5, .5, 79}, {41, 1, 84},
      {42, 1, 79},    {43, 1, 76},    {44, 1, 74},    {45, 1, 79},    {46, 1.5, 83},  {47.5, .5, 81},
      {48, .5, 81},   {48.5, .5, 76}, {49, .5, 72},   {49.5, .5, 76}, {50, 1, 81},    {51, .5, 83},
      {51.5, .5, 84}, {52, 1, 84},    {53, 1, 81},    {54, 1, 77},    {55, 1, 81},    {56, 1, 79},
      {57, .5, 74},   {57.5, .5, 79}, {58, 1, 83},    {59, 1, 86},    {60, 1.5, 83},  {61.5, .5, 80},
      {62, 2, 76},
  };
  return tune;
}

void fishingDrums(Arrangement& music, Random& random) {
  // The kick uses no randomness, so one rendering serves all hits. Snares and hats are rendered
  // anew each time, which keeps their noise from repeating.
  const std::vector<float> kickHit = kick();
  for (int bar = 0; bar < 16; ++bar) {
    const double at = bar * 4.0;
    music.play(kickHit, at, 0.9f, 0.0f);
    music.play(kickHit, at + 2.0, 0.9f, 0.0f);
    // Bars count from 0, so every second bar gets this extra push.
    if (bar % 2 == 1) music.play(kickHit, at + 2.5, 0.6f, 0.0f);
    const bool fill = bar == 15;
    for (double beat : {1.0, 3.0}) music.play(snare(random), at + beat, 0.4f, 0.05f, 0.0f, 0.3f);
    // The last bar starts at beat 60, so the run falls on 63.25, 63.5, 63.75 and 64, growing from
    // 0.15 to 0.39. The regular snare on 63 still plays.
    if (fill) {
      // A rising run of snares on the last beats pulls the ear back into the top of the loop.
      for (int s = 0; s < 4; ++s) music.play(snare(random), at + 3.25 + s * 0.25, 0.15f + 0.08f * s, -0.05f);
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
      // The open hat takes the last eighth of every other bar, in the bars without the extra kick.
      const bool open = eighth == 7 && bar % 2 == 0;
      // Odd eighths are the offbeats; making them louder gives the beat its lift.
      const float level = eighth % 2 == 1 ? 0.22f : 0.13f;
      music.play(hat(random, open ? 0.22 : 0.045), at + eighth * 0.5, level, 0.3f);
    }
  }
}

void fishingBass(Arrangement& music) {
  struct Step {
    double beat;
    double beats;
    int interval;
  };
  // Root, octave and fifth on the eighths, with a push into the next bar.
  constexpr std::array<Step, 7> kGroove = {
      {{0, .45, 0}, {.5, .4, 12}, {1, .45, 0}, {1.5, .4, 7}, {2.5, .4, 12}, {3, .45, 0}, {3.5, .4, 10}}};
  for (const Chord& chord : fishingChords()) {
    for (const Step& step : kGroove) {
      // Intervals are semitones above the chord's root: over A (45) the groove plays 45, 57, 45,
      // 52, 57, 45 and 55.
      const double hz = midiHz(chord.notes.front() + step.interval);
      music.play(pluckBass(hz, music.seconds(step.beats)), chord.beat + step.beat, 0.42f, 0.0f);
    }
  }
}

void fishingChordsAndTune(Arrangement& music, Random& random) {
  for (const Chord& chord : fishingChords()) {
    for (double offbeat : {0.5, 1.5, 2.5, 3.5}) {
      // Note 0 is the root and belongs to the bass, so the mallets and the pad start at 1.
      for (std::size_t i = 1; i < chord.notes.size(); ++i) {
        // Places the three upper notes at -0.3, 0 and 0.3.
        const float pan = static_cast<float>(i) * 0.3f - 0.6f;
        music.play(mallet(midiHz(chord.notes[i])), chord.beat + offbeat, 0.075f, pan, 0.0f, 0.3f);
      }
    }
    for (std::size_t i = 1; i < chord.notes.size(); ++i)
      music.play(pad(midiHz(chord.notes[i]), music.seconds(chord.beats), random), chord.beat, 0.035f, 0.0f,
                 0.0f, 0.5f);
  }
  // Holding 0.9 of the written length separates repeated pitches, such as the two 76s at beats 16
  // and 16.5.
  for (const Note& note : fishingTune())
    music.play(lead(midiHz(note.midi), music.seconds(note.beats) * 0.9), note.beat, 0.16f, 0.1f, 0.35f,
               0.35f);
}

}  // namespace

Mixer stageSelectMusic() {
  // All layers draw from this one sequence. Adding a draw to one layer, or moving a call, changes
  // every random choice after it.
  Random random(0x5EA5EED1);
  Arrangement music(70.0, 32);
  stageSelectPads(music, random);
  stageSelectArpeggio(music, random);
  stageSelectBubbles(music, random);
  music.addBed(seaSwell(music.frames(), random), 0.05f);
  return finish(music.mixdown({0.75, 0.45f, 0.6f}, {0.85, 0.45, 1.0f}));
}

Mixer fishingMusic() {
  // The bass takes no random numbers, so only the drums affect what the pads draw.
  Random random(0xF15F15);
  Arrangement music(120.0, 64);
  fishingDrums(music, random);
  fishingBass(music);
  fishingChordsAndTune(music, random);
  return finish(music.mixdown({0.75, 0.3f, 0.45f}, {0.6, 0.5, 0.7f}));
}

}  // namespace soundgen
