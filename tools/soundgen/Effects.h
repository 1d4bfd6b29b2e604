#pragma once
// The one-shot sound effects, by the number the game plays them with.

#include "Mixer.h"

namespace soundgen {

inline constexpr int kFirstEffect = 3;
inline constexpr int kLastEffect = 18;

/// Effect `id` (kFirstEffect to kLastEffect), mono, levelled with the others.
/// Throws std::out_of_range for any other number.
Mixer effect(int id);

}  // namespace soundgen
