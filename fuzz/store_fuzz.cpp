// Feeds arbitrary bytes to the settings store as its file: once as they are, once behind a correct
// header so the entry reader sees them past the checksum.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "../tests/support/StoreFileBytes.h"
#include "engine/platform/Store.h"

namespace {

namespace fs = std::filesystem;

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
  openAndRead(test_support::storeFileWithHeader(bytes));
  return 0;
}
