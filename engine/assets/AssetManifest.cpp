/*
 * Builds, writes, reads and applies a text list of files with their sizes and CRC-32s. serialize()
 * and parse() share one layout: a fixed first line, one line per file, and an "end" line holding
 * the entry count and the CRC of everything before it. parse() verifies that last line and the
 * checksum before it reads any entry, so a change to either function has to be matched in the
 * other.
 */
#include "engine/assets/AssetManifest.h"

#include <zlib.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <vector>

namespace kelp {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFirstLine = "kelp-asset-manifest 1";

std::string hex8(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08" PRIx32, value);
  return text;
}

ByteView viewOf(std::string_view text) {
  return ByteView(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// "CRC SIZE NAME": the name is the rest of the line, so it may hold spaces.
bool parseEntry(const std::string& line, std::string& name, AssetManifest::Entry& entry) {
  unsigned crc = 0;
  unsigned long long size = 0;
  int nameStart = 0;
  // %n is not counted in sscanf's result, so two conversions mean success; nameStart stays 0 when
  // the text ends or mismatches before %n is reached.
  if (std::sscanf(line.c_str(), "%8x %llu %n", &crc, &size, &nameStart) != 2 || nameStart == 0) return false;
  // Printing the CRC again and comparing rejects spellings that sscanf tolerates, such as
  // upper-case or fewer than eight digits.
  if (line.compare(0, 9, hex8(crc) + " ") != 0) return false;
  name = line.substr(static_cast<size_t>(nameStart));
  entry = {size, crc};
  return !name.empty();
}

}  // namespace

std::uint32_t AssetManifest::crc32(ByteView bytes) {
  uLong crc = ::crc32(0L, Z_NULL, 0);
  // zlib takes a 32-bit length: feed a large file in pieces.
  constexpr size_t kPiece = 1u << 30;
  // A 2.5 GiB file goes through as pieces of 1, 1 and 0.5 GiB, each continuing from the previous
  // CRC; empty input skips the loop and yields 0.
  for (size_t at = 0; at < bytes.size(); at += kPiece) {
    size_t length = std::min(kPiece, bytes.size() - at);
    crc = ::crc32(crc, bytes.data() + at, static_cast<uInt>(length));
  }
  return static_cast<std::uint32_t>(crc);
}

AssetManifest AssetManifest::describe(const fs::path& folder) {
  AssetManifest manifest;
  for (const fs::directory_entry& item : fs::recursive_directory_iterator(folder)) {
    if (!item.is_regular_file()) continue;
    std::string name = item.path().lexically_relative(folder).generic_string();
    if (name == kFileName) continue;
    std::ifstream in(item.path(), std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    manifest.entries_[name] = {bytes.size(), crc32(bytes)};
  }
  return manifest;
}

std::optional<AssetManifest> AssetManifest::parse(ByteView bytes, std::string& error) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  size_t trailerStart = text.rfind("\nend ");
  // Empty text already fails the first comparison, so back() is never called on it.
  if (text.substr(0, kFirstLine.size() + 1) != std::string(kFirstLine) + "\n" || trailerStart == text.npos ||
      text.back() != '\n') {
    error = "not a whole asset manifest";
    return std::nullopt;
  }
  // The + 1 keeps the newline before "end" in the body, because serialize() includes it in the
  // checksum.
  std::string_view body = text.substr(0, trailerStart + 1);
  unsigned long long count = 0;
  unsigned crc = 0;
  std::string trailer(text.substr(trailerStart + 1));
  // The line is rebuilt from the parsed numbers and must match exactly, which refuses leading
  // zeros, a missing newline or extra text after it.
  if (std::sscanf(trailer.c_str(), "end %llu %8x", &count, &crc) != 2 ||
      trailer != "end " + std::to_string(count) + " " + hex8(crc) + "\n") {
    error = "the manifest's last line is damaged";
    return std::nullopt;
  }
  if (crc32(viewOf(body)) != crc) {
    error = "the manifest's checksum does not match its contents";
    return std::nullopt;
  }
  AssetManifest manifest;
  std::istringstream lines{std::string(body.substr(kFirstLine.size() + 1))};
  for (std::string line; std::getline(lines, line);) {
    std::string name;
    Entry entry;
    if (!parseEntry(line, name, entry)) {
      error = "malformed manifest line: " + line;
      return std::nullopt;
    }
    manifest.entries_[name] = entry;
  }
  // A name listed twice fills a single map slot, so three lines for two names under a count of 3
  // fail here.
  if (manifest.entries_.size() != count) {
    error = "the manifest lists " + std::to_string(manifest.entries_.size()) + " files, its last line says " +
            std::to_string(count);
    return std::nullopt;
  }
  return manifest;
}

std::string AssetManifest::serialize() const {
  std::string body = std::string(kFirstLine) + "\n";
  // The map iterates in name order, so the same entries give the same text.
  for (const auto& [name, entry] : entries_)
    body += hex8(entry.crc) + " " + std::to_string(entry.size) + " " + name + "\n";
  return body + "end " + std::to_string(entries_.size()) + " " + hex8(crc32(viewOf(body))) + "\n";
}

std::string AssetManifest::check(const std::string& name, ByteView bytes) const {
  auto found = entries_.find(name);
  if (found == entries_.end()) return {};
  const Entry& expected = found->second;
  // The size is compared first because it costs nothing, while the CRC has to walk all the bytes.
  if (bytes.size() != expected.size)
    return "damaged: " + std::to_string(bytes.size()) + " bytes where " + std::string(kFileName) + " lists " +
           std::to_string(expected.size);
  if (crc32(bytes) != expected.crc)
    return "damaged: its checksum differs from the one in " + std::string(kFileName);
  return {};
}

}  // namespace kelp
