#pragma once
// The content linter: every table, path file, formation file, sheet, sound and shader of an asset
// folder, checked against the game's rules about them.

#include <filesystem>

#include "tools/lint/LintReport.h"

/// Reads the folder with the game's own readers and reports every problem it finds; it never stops at
/// the first. Needs a live kelp::Context; it points the context's search path at the folder.
class ContentLinter {
 public:
  explicit ContentLinter(std::filesystem::path assetDir);

  /// Runs every check; the report lists what was found, in file order within each check.
  const LintReport& run();

 private:
  void checkNamedFiles();

  std::filesystem::path assetDir_;
  LintReport report_;
};
