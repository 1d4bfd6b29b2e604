// asset-manifest FOLDER: writes FOLDER/assets.manifest, the size and CRC-32 of every file in the
// folder, which the game checks each asset read against.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetManifest.h"

int main(int argc, char** argv) {
  if (argc != 2 || !std::filesystem::is_directory(argv[1])) {
    std::fprintf(stderr, "usage: asset-manifest FOLDER\n");
    return 2;
  }
  std::filesystem::path folder = argv[1];
  std::string text = kelp::AssetManifest::describe(folder).serialize();
  std::filesystem::path target = folder / kelp::AssetManifest::kFileName;
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!(out << text) || !out.flush()) {
    std::fprintf(stderr, "asset-manifest: cannot write %s\n", target.c_str());
    return 1;
  }
  return 0;
}
