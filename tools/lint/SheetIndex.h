#pragma once
// Every sprite sheet of an asset folder: its frame list read with the engine's reader, its scrambled
// texture decoded, and which frames it holds.

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "tools/lint/LintReport.h"

/// Reads each "NAME.plist" below the folder with its texture "NAME.data", the pair the game always
/// loads together, and reports a frame list that does not parse, a texture that does not decode, a
/// frame reaching outside its texture and a frame name that two sheets share (the frame cache keeps
/// one of them, so a batch of the other sheet would draw a stranger's texture).
class SheetIndex {
 public:
  /// Needs a live kelp::Context whose image kinds know the scrambled textures.
  SheetIndex(const std::filesystem::path& assetDir, LintReport& report);

  /// `sheet` is the name without suffix, as the game loads it ("fishes/fish_frame").
  bool hasSheet(const std::string& sheet) const { return frames_.count(sheet) != 0; }
  bool hasFrame(const std::string& sheet, const std::string& frame) const;

 private:
  void readSheet(const std::string& sheet);
  void reportSharedNames();

  LintReport& report_;
  std::map<std::string, std::set<std::string>> frames_;
};
