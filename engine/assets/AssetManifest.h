#pragma once
// The list of a built asset folder's files with their sizes and CRC-32s, so that a damaged file is
// refused when it is read instead of being shown as wrong art or read as wrong numbers.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/assets/Image.h"

namespace kelp {

/// Sizes and checksums of an asset folder's files, written by the asset build and checked on read.
class AssetManifest {
 public:
  /// The manifest's own name inside the folder it describes.
  static constexpr char kFileName[] = "assets.manifest";

  struct Entry {
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
  };

  /// CRC-32 (the zlib polynomial) of `bytes`.
  static std::uint32_t crc32(ByteView bytes);

  /// The manifest of every regular file under `folder` (but the manifest itself), names relative
  /// to it with '/' between folders.
  static AssetManifest describe(const std::filesystem::path& folder);

  /// Reads a manifest's text. A malformed or truncated one gives nothing and `error` says why:
  /// its last line holds the count of entries and the CRC-32 of all the lines before it.
  static std::optional<AssetManifest> parse(ByteView bytes, std::string& error);

  /// The text that parse() reads back.
  std::string serialize() const;

  /// Empty when `bytes` are what the manifest lists for `name` (or `name` is not listed), else why not.
  std::string check(const std::string& name, ByteView bytes) const;

  const std::map<std::string, Entry>& entries() const { return entries_; }

 private:
  std::map<std::string, Entry> entries_;
};

}  // namespace kelp
