#pragma once
// A scratch folder for the profile of a run that must not touch the player's own.

#include <string>

/// Makes a fresh folder under the temporary directory and points PELAVO_DATA_DIR at it, so that the
/// store the game opens afterwards lives there; removes the folder again when it goes.
class ScratchDataDir {
 public:
  ScratchDataDir();
  ~ScratchDataDir();
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;

  /// False when no folder could be made (errno says why); the setting is then left alone.
  bool made() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
