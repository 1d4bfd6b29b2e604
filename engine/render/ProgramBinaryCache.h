#pragma once
// Linked GL programs kept on disk from one run to the next.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets/FileUtils.h"

namespace kelp {

/// The GL driver's own binaries of linked programs, one file each in a folder, so that a later run
/// hands the driver back its binary instead of compiling the sources again: the driver's compiler
/// starts up on a run's first compile, most of what the first program costs. A binary is taken
/// back only for exactly the key it was kept under (the caller's: what it was made from), whole and
/// undamaged. It is only a cache: a file that cannot be read or written costs a compile, no more.
class ProgramBinaryCache {
 public:
  /// The folder's name in a game's data folder.
  static constexpr char kFolderName[] = "program-binaries";

  struct Binary {
    std::uint32_t format = 0;
    Bytes bytes;
  };

  explicit ProgramBinaryCache(std::filesystem::path folder);

  /// The binary kept for `key`, or nothing when there is none, or none whole for exactly that key.
  std::optional<Binary> find(const std::string& key) const;
  /// Keeps `binary` for `key` in place of any earlier one (written aside, then renamed over it, so a
  /// reader never sees half a file); false when the disk refused. Not synced: a file cut short by a
  /// crash fails its check and is compiled again.
  bool store(const std::string& key, const Binary& binary) const;

  /// The file that holds `key`'s binary.
  std::filesystem::path fileFor(const std::string& key) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace kelp
