#include "core/ConfigInfo.h"

#include "core/CSVParser.h"
#include "core/NeverDestroyed.h"
#include "engine/assets/FileUtils.h"
#include "engine/platform/Context.h"

namespace {

std::unique_ptr<ConfigInfo>& instanceSlot() {
  static NeverDestroyed<std::unique_ptr<ConfigInfo>> instance;
  return instance.value;
}

}  // namespace

ConfigInfo* ConfigInfo::getInstance() {
  std::unique_ptr<ConfigInfo>& slot = instanceSlot();
  if (!slot) slot.reset(new ConfigInfo());
  return slot.get();
}

void ConfigInfo::releaseObj() {
  instanceSlot().reset();
}

CSVTable ConfigInfo::getUserGradeConfig() {
  return loadAsset("config/userGrade.csv");
}

CSVTable ConfigInfo::getSceneFishConfig(int /*stageIndex*/) {
  return loadAsset("config/fishList.csv");
}

CSVTable ConfigInfo::getFishGroupConfig() {
  return loadAsset("config/fishGroup.csv");
}

CSVTable ConfigInfo::getFishTideConfig() {
  return loadAsset("config/fishTide.csv");
}

CSVTable ConfigInfo::getCannonConfig() {
  return loadAsset("config/cannon.csv");
}

CSVTable ConfigInfo::loadDataFromFile(const std::string& path) {
  CSVParser parser(",");
  parser.openFile(path);
  CSVTable rows = parser.rows();
  // A hand-edited file usually ends with a line break after its last "#", which the reader keeps
  // as a row without cells; it is no row of the table. An empty row inside stays, as damage.
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

CSVTable ConfigInfo::loadAsset(const std::string& assetName) {
  return loadDataFromFile(kelp::Context::current().files().fullPathForFilename(assetName));
}
