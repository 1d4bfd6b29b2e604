#include "engine/assets/FileUtils.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace kelp {

namespace fs = std::filesystem;

std::optional<fs::path> FileUtils::assetsBesideProgram() {
  // The kernel's link to the running program's file, whatever folder it was started from.
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  fs::path folder = (program.parent_path() / PELAVO_RELATIVE_ASSETS_DIR).lexically_normal();
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  return folder;
}

std::vector<fs::path> FileUtils::defaultSearchPath() {
  std::vector<fs::path> path;
  if (const char* override = std::getenv("PELAVO_ASSETS"); override && *override) path.emplace_back(override);
  // An installed program reads its own copy, wherever it was installed to and whatever the build left.
  if (std::optional<fs::path> installed = assetsBesideProgram()) path.push_back(*installed);
  path.emplace_back(PELAVO_BUILD_ASSETS_DIR);
  path.emplace_back(PELAVO_INSTALL_ASSETS_DIR);
  return path;
}

FileUtils::FileUtils(std::vector<fs::path> searchPath) : searchPath_(std::move(searchPath)) {}

static bool isRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return name;
  fs::path asGiven(name);
  if (asGiven.is_absolute()) return name;
  for (const fs::path& folder : searchPath_) {
    fs::path candidate = folder / asGiven;
    if (isRegularFile(candidate)) return candidate.string();
  }
  return name;
}

bool FileUtils::isFileExist(const std::string& name) const {
  return !name.empty() && isRegularFile(fullPathForFilename(name));
}

std::optional<Bytes> FileUtils::getFileData(const std::string& path) const {
  std::string full = fullPathForFilename(path);
  if (!isRegularFile(full)) return std::nullopt;
  std::ifstream in(full, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes bytes;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  bytes.resize(static_cast<size_t>(size));
  in.seekg(0, std::ios::beg);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

Bytes FileUtils::readRequired(const std::string& name) const {
  if (auto bytes = getFileData(name)) return std::move(*bytes);
  throw AssetError("missing or unreadable asset: " + name);
}

}  // namespace kelp
