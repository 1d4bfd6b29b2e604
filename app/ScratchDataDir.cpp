/*
 * A non-empty path_ marks success: the constructor sets it only after mkdtemp works, and the
 * destructor removes nothing without it.
 */
#include "app/ScratchDataDir.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

ScratchDataDir::ScratchDataDir() {
  // mkdtemp writes the chosen name over the X's in this buffer.
  std::string folder = (fs::temp_directory_path() / "pelavo-run-XXXXXX").string();
  if (!mkdtemp(folder.data())) return;
  path_ = folder;
  setenv("PELAVO_DATA_DIR", path_.c_str(), 1);
}

ScratchDataDir::~ScratchDataDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}
