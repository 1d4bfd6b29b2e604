#include "fish/SpawnDraws.h"

#include <stdlib.h>

#include <algorithm>

#include "core/CUser.h"
#include "fish/Fish.h"
#include "fish/FishPath.h"

namespace {

int cardCount(int card) {
  return CUser::getInstance()->getUserRightCardCanUseTime(card);
}

// A player who has the second and third cards but never had the first gets the first one's fish.
bool firstCardMissing() {
  return cardCount(1) == -1 && cardCount(2) != -1 && cardCount(3) != -1;
}

}  // namespace

double SpawnDraws::uniform() {
  return static_cast<double>(lrand48()) / 2147483648.0;
}

void SpawnDraws::setFishList(const std::vector<SceneFishData*>& rows) {
  fishList_.clear();
  cumulativeWeights_.clear();
  totalWeight_ = 0;
  for (const SceneFishData* row : rows) {
    fishList_.push_back(*row);
    totalWeight_ += row->weight;
    cumulativeWeights_.push_back(totalWeight_);
    fishDataById_.emplace(row->id, *row);
  }
}

const SceneFishData* SpawnDraws::getFishData(int id) const {
  auto data = fishDataById_.find(id);
  return data != fishDataById_.end() ? &data->second : nullptr;
}

int SpawnDraws::getFishIdByRandomChance(const std::map<int, int>& aliveCount) const {
  const auto r = static_cast<long long>(uniform() * static_cast<double>(totalWeight_));
  for (size_t i = 0; i < fishList_.size(); ++i) {
    if (r > cumulativeWeights_[i]) continue;
    const SceneFishData& row = fishList_[i];
    if (row.id == -1) continue;
    auto alive = aliveCount.find(row.id);
    if (row.maxAlive > 0 && alive != aliveCount.end() && alive->second >= row.maxAlive) return -1;
    return row.id;
  }
  return -1;
}

int SpawnDraws::getPathType(const SceneFishData& row, const Fish* newest) const {
  const int nB = static_cast<int>(row.bezierPaths.size());
  const int n = nB + static_cast<int>(row.directPaths.size());
  if (n == 0) return -1;
  const int bezierCount = FishPath::getInstance()->getBezierSize(false);
  auto pathAt = [&](int index) {
    return index < nB ? row.bezierPaths[static_cast<size_t>(index)]
                      : bezierCount + row.directPaths[static_cast<size_t>(index - nB)] - 1;
  };
  const int k = static_cast<int>(uniform() * n);
  const int index = k > 0 ? k - 1 : 0;
  int path = pathAt(index);
  // Two fish in a row on the first path would swim on top of each other: take the last entry of the
  // list the draw fell in, so that a Bezier fish stays on a Bezier path.
  if (newest && newest->getPathType() == path && path < 1) path = pathAt(index < nB ? nB - 1 : n - 1);
  return path;
}

void SpawnDraws::getRandomPathValue(int& path, bool& reversed) {
  const int n = FishPath::getInstance()->getPathSize();
  if (n <= 0) {
    path = -1;
    return;
  }
  // With very few paths every value may be recent; then a repeat is better than no fish.
  bool anyFree = false;
  for (int v = 0; v < 2 * n && !anyFree; ++v) {
    anyFree = std::find(recentPathValues_.begin(), recentPathValues_.end(), v) == recentPathValues_.end();
  }
  int v = 0;
  do {
    v = static_cast<int>(2 * uniform() * n);
  } while (anyFree &&
           std::find(recentPathValues_.begin(), recentPathValues_.end(), v) != recentPathValues_.end());
  if (recentPathValues_.size() >= kRecentPathValues) recentPathValues_.erase(recentPathValues_.begin());
  recentPathValues_.push_back(v);
  reversed = v > n;
  path = v % n;
}

bool SpawnDraws::drawReversed() {
  return uniform() * 1000 >= 500;
}

int SpawnDraws::drawToolKind() {
  return chooseToolKind(static_cast<int>(uniform() * 7000));
}

int SpawnDraws::chooseToolKind(int roll) {
  if (firstCardMissing()) return 4;
  static constexpr int kKinds[][2] = {{1, 1000}, {2, 2000}, {3, 3000}, {5, 4000},
                                      {6, 5000}, {4, 6000}, {7, 7000}};
  for (const auto& [kind, bound] : kKinds) {
    if (bound >= roll) return kind;
  }
  return 7;
}

bool SpawnDraws::toolCardAllowed(int kind) {
  if (cardCount(kind - 3) != -1) return true;
  return kind == 4 && firstCardMissing();
}
