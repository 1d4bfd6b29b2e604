// Arbitrary bytes as every configuration table in turn: each row becomes the table's record or is
// refused with an AssetError, and the fish list's weights then drive the spawn draw, where a sum
// that overflows would pick no fish or the wrong one.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "combat/CannonData.h"
#include "core/CSVParser.h"
#include "core/UserGradeData.h"
#include "engine/assets/FileUtils.h"
#include "fish/FishArrivals.h"
#include "fish/FishGroupData.h"
#include "fish/SceneFishData.h"
#include "fish/SpawnDraws.h"

namespace {

template <typename Convert>
void everyRow(const CSVTable& table, Convert convert) {
  for (std::size_t row = 0; row < table.size(); ++row) {
    try {
      convert(row);
    } catch (const kelp::AssetError&) {
    }
  }
}

void drawFromFishList(const CSVTable& table) {
  std::vector<SceneFishData> rows;
  everyRow(table, [&](std::size_t row) { rows.push_back(SceneFishData::fromRow(table, row)); });
  std::vector<SceneFishData*> list;
  for (SceneFishData& row : rows) list.push_back(&row);
  SpawnDraws draws;
  draws.setFishList(list);
  srand48(1);
  for (int draw = 0; draw < 4; ++draw) {
    int id = draws.getFishIdByRandomChance({});
    if (id != -1 && !draws.getFishData(id)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CSVParser parser(",");
  parser.parseText(std::string_view(reinterpret_cast<const char*>(data), size));
  const CSVTable& table = parser.rows();
  drawFromFishList(table);
  everyRow(table, [&](std::size_t row) { CannonData::fromRow(table, "config/cannon.csv", row); });
  everyRow(table, [&](std::size_t row) { UserGradeData::fromRow(table, "config/userGrade.csv", row); });
  everyRow(table, [&](std::size_t row) { FishGroupData::fromRow(table, row); });
  try {
    FishArrivals::tidesFromTable(table);
  } catch (const kelp::AssetError&) {
  }
  return 0;
}
