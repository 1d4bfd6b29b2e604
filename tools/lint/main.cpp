// pelavo-lint ASSET_DIR: checks the game's content in an asset folder and prints every problem with
// its file, line and place; the exit status is 1 when it found any, 0 when the folder is clean.

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/platform/Context.h"
#include "tools/lint/ContentLinter.h"

namespace {

constexpr const char* kUsage =
    "usage: pelavo-lint ASSET_DIR\n"
    "Checks the tables, path and formation files, sheets, sounds and shaders in ASSET_DIR against\n"
    "the game's rules and prints each problem as FILE:LINE: PLACE: MESSAGE. Rows and cells are\n"
    "counted from 0 after the header, path and formation indices as the tables write them.\n"
    "Exit status: 0 clean, 1 problems found, 2 bad usage.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 2 || !std::filesystem::is_directory(argv[1])) {
    if (argc == 2) std::fprintf(stderr, "pelavo-lint: %s is not a folder\n", argv[1]);
    std::fputs(kUsage, stderr);
    return 2;
  }
  kelp::Context context;
  ContentLinter linter(argv[1]);
  const LintReport& report = linter.run();
  report.print(stdout);
  if (report.empty()) return 0;
  std::fprintf(stderr, "pelavo-lint: %zu problems in %s\n", report.findings().size(), argv[1]);
  return 1;
}
