#include "combat/FishSweep.h"

#include <algorithm>
#include <utility>

#include "fish/Fish.h"

FishSweep::FishSweep(std::vector<Entry> fishes, kelp::Size screen)
    : fishes_(std::move(fishes)),
      screen_(screen),
      words_((fishes_.size() + 63) / 64),
      cells_(static_cast<size_t>(kColumns * kRows) * words_, 0) {
  sortIntoCells();
}

FishSweep::~FishSweep() = default;

void FishSweep::sortIntoCells() {
  if (!(screen_.width > 0 && screen_.height > 0)) return;
  // A fish's quadrant misses a cell when one of its edges keeps all four corners out: a x + c y + tx
  // (or b x + d y + ty) at most 0 over the whole cell. The slack keeps a fish whose edge only grazes
  // the cell, whatever the rounding; a NaN keeps it too.
  constexpr float kSlack = 1;
  const float cellWidth = screen_.width / kColumns, cellHeight = screen_.height / kRows;
  for (size_t f = 0; f < fishes_.size(); ++f) {
    const kelp::AffineTransform& t = fishes_[f].worldToFish;
    float ax[kColumns + 1], bx[kColumns + 1], cy[kRows + 1], dy[kRows + 1];
    for (int i = 0; i <= kColumns; ++i) {
      const float x = cellWidth * static_cast<float>(i);
      ax[i] = t.a * x, bx[i] = t.b * x;
    }
    for (int j = 0; j <= kRows; ++j) {
      const float y = cellHeight * static_cast<float>(j);
      cy[j] = t.c * y, dy[j] = t.d * y;
    }
    const uint64_t bit = uint64_t{1} << (f % 64);
    uint64_t* word = cells_.data() + f / 64;
    for (int j = 0; j < kRows; ++j) {
      const float cyMost = std::max(cy[j], cy[j + 1]) + t.tx, dyMost = std::max(dy[j], dy[j + 1]) + t.ty;
      for (int i = 0; i < kColumns; ++i) {
        const float xMost = std::max(ax[i], ax[i + 1]) + cyMost, yMost = std::max(bx[i], bx[i + 1]) + dyMost;
        if (!(xMost <= -kSlack) && !(yMost <= -kSlack))
          word[static_cast<size_t>(j * kColumns + i) * words_] |= bit;
      }
    }
  }
}

const uint64_t* FishSweep::cellWords(const kelp::Point& worldPoint) const {
  const float x = worldPoint.x, y = worldPoint.y;
  if (!(x >= 0 && x <= screen_.width && y >= 0 && y <= screen_.height)) return nullptr;
  if (!(screen_.width > 0 && screen_.height > 0)) return nullptr;
  const int column = std::min(static_cast<int>(x / screen_.width * kColumns), kColumns - 1);
  const int row = std::min(static_cast<int>(y / screen_.height * kRows), kRows - 1);
  return cells_.data() + static_cast<size_t>(row * kColumns + column) * words_;
}
