// assetgen: draws every picture of the game and writes the sheets, frame lists, single images and
// backgrounds the game loads. Deterministic: the same build writes the same bytes.
//
//   assetgen --out DIR                 writes the assets under DIR
//   assetgen --contact-sheet FILE.png  draws an overview of every frame with its name
//   assetgen --mock-scene FILE.png     composes a fishing-scene screenshot to judge the look
//   assetgen --icons DIR               writes the program's icons as an icon theme tree under DIR
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tools/assetgen/AssetCatalog.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/IconWriter.h"
#include "tools/assetgen/MockScene.h"
#include "tools/assetgen/OutputWriter.h"

namespace {

struct Options {
  std::string out;
  std::string contactSheet;
  std::string mockScene;
  std::string icons;
};

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    if (arg == "--out") {
      options.out = argv[++i];
    } else if (arg == "--contact-sheet") {
      options.contactSheet = argv[++i];
    } else if (arg == "--mock-scene") {
      options.mockScene = argv[++i];
    } else if (arg == "--icons") {
      options.icons = argv[++i];
    } else {
      return false;
    }
  }
  return !(options.out.empty() && options.contactSheet.empty() && options.mockScene.empty() &&
           options.icons.empty());
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(
        stderr,
        "usage: assetgen [--out DIR] [--contact-sheet FILE.png] [--mock-scene FILE.png] [--icons DIR]\n");
    return 2;
  }
  try {
    auto start = std::chrono::steady_clock::now();
    if (!options.icons.empty()) {
      for (const std::string& icon : assetgen::IconWriter::writeAll(options.icons))
        std::printf("%s\n", icon.c_str());
    }
    if (!options.out.empty() || !options.contactSheet.empty() || !options.mockScene.empty()) {
      assetgen::AssetCatalog catalog = assetgen::AssetCatalog::build();
      if (!options.out.empty()) {
        for (const auto& sheet : assetgen::OutputWriter::writeAll(catalog, options.out)) {
          std::printf("%-20s %4d x %-4d %3zu frames\n", sheet.name.c_str(), sheet.width, sheet.height,
                      sheet.frames);
        }
      }
      if (!options.contactSheet.empty()) assetgen::ContactSheet::write(catalog, options.contactSheet);
      if (!options.mockScene.empty()) assetgen::MockScene::write(catalog, options.mockScene);
      assetgen::draw::releaseFontCaches();
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: done in %.1f s\n", seconds);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "assetgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
