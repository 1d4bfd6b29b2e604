#pragma once
// Finds assets on a search path and reads whole files as bytes.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelp {

/// A required file that is missing or unreadable; the message names the file.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Bytes = std::vector<unsigned char>;

/// Resolves asset names against a search path and reads files.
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

  /// The whole file at `path` (resolved like fullPathForFilename), or nothing when it can't be read.
  std::optional<Bytes> getFileData(const std::string& path) const;

  /// The whole file, or an AssetError naming it.
  Bytes readRequired(const std::string& name) const;

 private:
  std::vector<std::filesystem::path> searchPath_;
};

}  // namespace kelp
