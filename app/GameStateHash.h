#pragma once
// A fingerprint of the game's state: two runs of one recording must agree on it frame for frame.

#include <cstdint>

/// FNV-1a over the profile (coins, grade, progress of the grade) and, while a fishing scene runs,
/// every fish (type, position, caught) and every bullet (position) in the order the game keeps them.
class GameStateHash {
 public:
  static std::uint64_t now();
};
