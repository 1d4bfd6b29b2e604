#pragma once
// Finds assets on a search path and reads whole files as bytes.

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetManifest.h"

namespace kelp {

/// A required file that is missing or unreadable; the message names the file.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Bytes = std::vector<unsigned char>;

/// Resolves asset names against a search path and reads files. Reading is safe from several threads
/// at once; changing the search path or the manifest check is not.
class FileUtils {
 public:
  /// PELAVO_ASSETS (if set), then the asset folder installed beside the running program (if there is
  /// one), then the build's asset folder, then the data folder of the configured install prefix.
  static std::vector<std::filesystem::path> defaultSearchPath();
  /// The asset folder of an installation, found from the running program's own folder (bin/ beside
  /// share/): the same installation works from any prefix and any working folder.
  static std::optional<std::filesystem::path> assetsBesideProgram();

  explicit FileUtils(std::vector<std::filesystem::path> searchPath = defaultSearchPath());

  const std::vector<std::filesystem::path>& searchPath() const { return searchPath_; }
  void setSearchPath(std::vector<std::filesystem::path> searchPath) { searchPath_ = std::move(searchPath); }

  /// The first existing file named `name` on the search path; an absolute path stands for itself.
  /// A name found nowhere comes back unchanged, so the caller's read fails naming it.
  std::string fullPathForFilename(const std::string& name) const;

  /// True when `name` (a full path or a name on the search path) is an existing regular file.
  bool isFileExist(const std::string& name) const;

  /// The whole file at `path` (resolved like fullPathForFilename), or nothing when it can't be read
  /// or differs from its folder's manifest (said on stderr, naming the file).
  std::optional<Bytes> getFileData(const std::string& path) const;

  /// The whole file, or an AssetError naming it (and saying why when it is damaged).
  Bytes readRequired(const std::string& name) const;

  /// The whole regular file at `full` as it is: no search path, no manifest check; nothing when it
  /// cannot be read.
  static std::optional<Bytes> readWhole(const std::filesystem::path& full);

  /// Asks the system to read into its cache, without waiting for it, every file of `maxBytes` or
  /// less that a search folder's manifest lists: the tables, paths and shaders a launch reads one
  /// after another. From a cold disk each of those reads would otherwise wait for the disk in turn.
  void warmSmallFiles(std::uint64_t maxBytes) const;

  /// How a file read from a search folder is held against that folder's AssetManifest.
  enum class ManifestCheck {
    kWhenPresent,  // checked when the folder has a manifest
    kRequired,     // a folder without one serves nothing: a lost manifest would let damage pass unseen
    kOff,          // read as it is, for tools that judge files a designer has just edited
  };
  void setManifestCheck(ManifestCheck check) { manifestCheck_ = check; }

 private:
  // A folder's manifest as first read: absent, damaged (why in `error`) or read.
  struct FolderManifest {
    std::optional<AssetManifest> manifest;
    bool present = false;
    std::string error;
  };
  // Reads and checks the file; on failure `problem` says why when it is more than "not there".
  std::optional<Bytes> readChecked(const std::string& name, std::string& problem) const;
  // Empty when `bytes`, read from `full`, are what its folder's manifest lists, else why not.
  std::string checkAgainstManifest(const std::filesystem::path& full, ByteView bytes) const;
  const FolderManifest& manifestOf(const std::filesystem::path& folder) const;

  std::vector<std::filesystem::path> searchPath_;
  ManifestCheck manifestCheck_ = ManifestCheck::kWhenPresent;
  mutable std::mutex manifestsMutex_;
  mutable std::map<std::filesystem::path, FolderManifest> manifests_;
};

}  // namespace kelp
