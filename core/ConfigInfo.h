#pragma once
// One accessor per configuration table; each call reads its file afresh and hands out a copy.

#include <string>

#include "core/CSVTable.h"

/// The game's table reader service. It keeps no table: consumers convert the rows they are given.
class ConfigInfo {
 public:
  /// The single instance, made on first use.
  static ConfigInfo* getInstance();
  /// Destroys the instance; the next getInstance() makes a new one.
  static void releaseObj();

  CSVTable getUserGradeConfig();
  /// Every stage reads the same fish list; the stage index does not choose the file.
  CSVTable getSceneFishConfig(int stageIndex);
  CSVTable getFishGroupConfig();
  CSVTable getFishTideConfig();
  CSVTable getCannonConfig();

  /// The table in the file at `path`, read with the separator ",", without the rows that hold no cell
  /// at its end (what follows the last "#", such as a final line break). Needs no instance and no
  /// engine context (a path that is not on a search path is read as it stands). Throws
  /// kelp::AssetError naming the file when it is missing or unreadable.
  static CSVTable loadDataFromFile(const std::string& path);

 private:
  ConfigInfo() = default;

  static CSVTable loadAsset(const std::string& assetName);
};
