// Feeds arbitrary bytes to the settings store as its file: once as they are, once behind a correct
// header so the entry reader sees them past the checksum.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Store.h"

namespace {

namespace fs = std::filesystem;

std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

template <typename T>
void putLE(std::string& out, T value) {
  for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string withHeader(const std::string& payload) {
  std::string file = "KLKV";
  putLE<std::uint32_t>(file, 1);
  putLE<std::uint64_t>(file, payload.size());
  putLE(file, crc32(payload));
  return file + payload;
}

// One scratch folder for the whole run, removed when the fuzzer exits normally.
struct ScratchFolder {
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "store-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    path = pattern;
  }
  ~ScratchFolder() { fs::remove_all(path); }
  fs::path path;
};

const fs::path& folder() {
  static ScratchFolder scratch;
  return scratch.path;
}

void openAndRead(const std::string& bytes) {
  for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());
  std::ofstream(folder() / "settings.kv", std::ios::binary) << bytes;
  kelp::Store store(folder());
  for (const char* key : {"", "coins", "music"}) {
    store.getBool(key, true);
    store.getInt(key, 7);
    store.getString(key, "d");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  openAndRead(bytes);
  openAndRead(withHeader(bytes));
  return 0;
}
