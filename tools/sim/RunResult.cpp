/*
 * Turns a RunResult into one line of numbers separated by spaces, and back. Nothing in the text
 * names a field, so writer and reader must keep the same order, and a field added to one has to be
 * added to the other at the same place.
 */
#include "tools/sim/RunResult.h"

#include <sstream>

namespace {

// The size comes first so that the reader knows where the map ends. One fish type 3 with 2 catches
// and 40 coins becomes "1 3 2 40".
template <typename T, typename Write>
void writeMap(std::ostream& out, const std::map<int, T>& map, Write write) {
  out << ' ' << map.size();
  for (const auto& [key, value] : map) {
    out << ' ' << key;
    write(value);
  }
}

// An empty map is just a count of 0. On a failed read the entries before the failure remain in the
// map.
template <typename T, typename Read>
bool readMap(std::istream& in, std::map<int, T>& map, Read read) {
  size_t count = 0;
  if (!(in >> count)) return false;
  for (size_t i = 0; i < count; ++i) {
    int key = 0;
    T value{};
    if (!(in >> key) || !read(value)) return false;
    map[key] = value;
  }
  return true;
}

}  // namespace

std::string RunResult::toText() const {
  std::ostringstream out;
  // Seventeen significant digits bring a double back to exactly the same value.
  out.precision(17);
  out << seed << ' ' << grade << ' ' << cannon << ' ' << multiplier << ' ' << seconds << ' ' << startCoins
      << ' ' << endCoins << ' ' << spent << ' ' << credited << ' ' << freeCoins << ' ' << belowShotCostAt;
  writeMap(out, cannons, [&](const CannonTally& c) {
    out << ' ' << c.shots << ' ' << c.spent << ' ' << c.credited << ' ' << c.bullets << ' ' << c.nets << ' '
        << c.emptyNets << ' ' << c.bulletsWithoutNet << ' ' << c.reboundBullets << ' ' << c.reboundCatches;
  });
  writeMap(out, fish, [&](const FishTally& f) { out << ' ' << f.catches << ' ' << f.coins; });
  writeMap(out, gradeReached, [&](double t) { out << ' ' << t; });
  writeMap(out, stageReached, [&](double t) { out << ' ' << t; });
  out << ' ' << coinsEachSecond.size();
  for (int coins : coinsEachSecond) out << ' ' << coins;
  return out.str();
}

// On false the result may be partly filled and should not be used. Text after the last sample is
// not looked at.
bool RunResult::fromText(const std::string& text, RunResult& r) {
  std::istringstream in(text);
  if (!(in >> r.seed >> r.grade >> r.cannon >> r.multiplier >> r.seconds >> r.startCoins >> r.endCoins >>
        r.spent >> r.credited >> r.freeCoins >> r.belowShotCostAt)) {
    return false;
  }
  // The order of these fields is that of the cannon lambda in toText.
  auto readCannon = [&](CannonTally& c) {
    return bool(in >> c.shots >> c.spent >> c.credited >> c.bullets >> c.nets >> c.emptyNets >>
                c.bulletsWithoutNet >> c.reboundBullets >> c.reboundCatches);
  };
  auto readFish = [&](FishTally& f) { return bool(in >> f.catches >> f.coins); };
  auto readTime = [&](double& t) { return bool(in >> t); };
  if (!readMap(in, r.cannons, readCannon) || !readMap(in, r.fish, readFish) ||
      !readMap(in, r.gradeReached, readTime) || !readMap(in, r.stageReached, readTime)) {
    return false;
  }
  size_t samples = 0;
  if (!(in >> samples)) return false;
  r.coinsEachSecond.resize(samples);
  for (int& coins : r.coinsEachSecond) {
    if (!(in >> coins)) return false;
  }
  return true;
}
