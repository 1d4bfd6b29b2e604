// Arbitrary bytes as a replay file, as they stand and with a correct last line added, so that the
// checksum lets the lines behind it be explored too. Whatever reads must read back the same.

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "app/Recording.h"
#include "engine/assets/AssetManifest.h"

namespace {

void readBack(const std::string& text) {
  std::string error;
  std::optional<Recording> first = Recording::parse(text, error);
  if (!first) return;
  std::optional<Recording> second = Recording::parse(first->serialize(), error);
  if (!second || !(*second == *first)) __builtin_trap();
}

std::string sealed(const std::string& body) {
  std::size_t events = body.rfind("\ne ", 0) == 0 ? 1 : 0;
  for (std::size_t at = body.find("\ne "); at != std::string::npos; at = body.find("\ne ", at + 1)) ++events;
  std::uint32_t crc = kelp::AssetManifest::crc32(
      kelp::ByteView(reinterpret_cast<const unsigned char*>(body.data()), body.size()));
  char trailer[64];
  std::snprintf(trailer, sizeof trailer, "end %zu %08" PRIx32 "\n", events, crc);
  return body + trailer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  readBack(text);
  if (!text.empty() && text.back() == '\n') readBack(sealed(text));
  return 0;
}
