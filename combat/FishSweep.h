#pragma once
// The fish that one frame's bullets are tested against, sorted into screen cells by where they can be hit.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

class Fish;

/// Every hit test starts by asking whether the bullet lies in the fish sprite's positive quadrant
/// (x > 0 and y > 0 in the sprite's own space). The sweep works out once per frame, for each cell
/// of a coarse grid over the screen, which fish's quadrant reaches into it, so that a bullet is
/// tested only against those: the same fish, in the same order, that the quadrant test would let
/// through, without testing every pair.
class FishSweep {
 public:
  struct Entry {
    kelp::Ref<Fish> fish;
    kelp::AffineTransform worldToFish;
  };

  static constexpr int kColumns = 8;
  static constexpr int kRows = 4;

  /// `fishes` in the order they are to be tested; `screen` is the area the grid covers, from (0, 0).
  FishSweep(std::vector<Entry> fishes, kelp::Size screen);
  ~FishSweep();

  const std::vector<Entry>& fishes() const { return fishes_; }

  /// Calls `visit(entry)`, in sweep order, for every fish whose quadrant may hold `worldPoint`:
  /// all of them for a point off the grid.
  template <class Visit>
  void forEachCandidate(const kelp::Point& worldPoint, Visit&& visit) const {
    const uint64_t* words = cellWords(worldPoint);
    for (size_t w = 0; w < words_; ++w) {
      for (uint64_t bits = words ? words[w] : ~uint64_t{0}; bits != 0; bits &= bits - 1) {
        size_t index = w * 64 + static_cast<size_t>(std::countr_zero(bits));
        if (index >= fishes_.size()) return;
        visit(fishes_[index]);
      }
    }
  }

 private:
  void sortIntoCells();
  // The candidate bits of the cell holding `worldPoint`, or null off the grid.
  const uint64_t* cellWords(const kelp::Point& worldPoint) const;

  std::vector<Entry> fishes_;
  kelp::Size screen_;
  size_t words_;                 // bit words per cell
  std::vector<uint64_t> cells_;  // kColumns * kRows cells of words_ each, row by row
};
