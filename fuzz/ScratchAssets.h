#pragma once
// A scratch asset folder for the whole fuzzing run, alone on the search path of one engine context,
// so the game's loaders read each input as a real asset file. Removed when the fuzzer exits normally.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/assets/FileUtils.h"
#include "engine/platform/Context.h"

namespace fuzzing {

class ScratchAssets {
 public:
  /// The run's folder, made on first use.
  static ScratchAssets& get() {
    static ScratchAssets assets;
    return assets;
  }

  /// Writes `bytes` as the asset `name`.
  void write(const std::string& name, std::string_view bytes) const {
    std::ofstream(folder_ / name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  ScratchAssets(const ScratchAssets&) = delete;
  ScratchAssets& operator=(const ScratchAssets&) = delete;

 private:
  ScratchAssets() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelavo-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    folder_ = pattern;
    context_.files().setSearchPath({folder_});
  }
  ~ScratchAssets() { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
  kelp::Context context_;
};

}  // namespace fuzzing
