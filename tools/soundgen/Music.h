#pragma once
// The two background loops. Each comes back seamless: its last frame flows into its first.

#include "Mixer.h"

namespace soundgen {

/// Calm and spacious, for choosing a stage: pads, a soft bell arpeggio, bubbles, a sea swell.
Mixer stageSelectMusic();
/// Livelier, for fishing: drums, a plucked bass, mallet chords and a lead tune.
Mixer fishingMusic();

}  // namespace soundgen
