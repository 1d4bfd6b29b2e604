/*
 * Resolves asset names to files, reads them whole and holds them against the manifest of the
 * search folder they lie in. getFileData() and readRequired() both go through readChecked(), which
 * resolves the name, reads the bytes and then checks them; they differ only in how they report
 * failure. Manifests are parsed on first need and cached per folder behind a mutex, which is what
 * lets const reads run on several threads.
 */
#include "engine/assets/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace kelp {

namespace fs = std::filesystem;

std::optional<fs::path> FileUtils::assetsBesideProgram() {
  // The kernel's link to the running program's file, whatever folder it was started from.
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  // Where /proc is absent the link cannot be read, and the search path simply goes without this
  // folder.
  if (ec) return std::nullopt;
  fs::path folder = (program.parent_path() / PELAVO_RELATIVE_ASSETS_DIR).lexically_normal();
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  return folder;
}

std::vector<fs::path> FileUtils::defaultSearchPath() {
  std::vector<fs::path> path;
  // A variable that is set but empty counts as unset; otherwise an empty path would join the
  // search.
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

// A search folder as its manifest is filed under: the same folder however it was written.
static fs::path asFolder(const fs::path& given) {
  fs::path folder = given.lexically_normal();
  // Normalizing keeps a trailing slash, which leaves an empty filename: "/a/b/" becomes "/a/b", so
  // both spellings share one cache entry.
  if (!folder.has_filename()) folder = folder.parent_path();
  return folder;
}

std::optional<Bytes> FileUtils::readWhole(const fs::path& full) {
  // Directories and other special files are turned away before the stream is opened.
  if (!isRegularFile(full)) return std::nullopt;
  std::ifstream in(full, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes bytes;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  // tellg() gives -1 on failure, which must not reach the cast to size_t below.
  if (size < 0) return std::nullopt;
  bytes.resize(static_cast<size_t>(size));
  in.seekg(0, std::ios::beg);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

void FileUtils::warmSmallFiles(std::uint64_t maxBytes) const {
#if !defined(__EMSCRIPTEN__)
  for (const fs::path& given : searchPath_) {
    const fs::path folder = asFolder(given);
    // The manifest itself is read and parsed here if it is not cached yet, so this part does wait
    // for the disk.
    const FolderManifest& listed = manifestOf(folder);
    if (!listed.manifest) continue;
    for (const auto& [name, entry] : listed.manifest->entries()) {
      if (entry.size > maxBytes) continue;
      int fd = ::open((folder / name).c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      // Only starts the reads: the caller does not wait for the disk.
      ::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
      ::close(fd);
    }
  }
#else
  (void)maxBytes;  // The page's files are in memory already.
#endif
}

// The lock is held during the read, so a second thread asking for the same folder waits for the
// finished entry. The returned reference outlives the lock because std::map nodes stay in place
// when others are inserted, and nothing here erases them.
const FileUtils::FolderManifest& FileUtils::manifestOf(const fs::path& folder) const {
  // Decoders read on worker threads too; an entry, once made, is only read.
  std::lock_guard<std::mutex> lock(manifestsMutex_);
  auto [it, isNew] = manifests_.try_emplace(folder);
  FolderManifest& entry = it->second;
  // Absent and damaged manifests are cached as well, so a manifest changed on disk later is not
  // noticed by this object.
  if (!isNew) return entry;
  std::optional<Bytes> text = readWhole(folder / AssetManifest::kFileName);
  entry.present = text.has_value();
  if (text) entry.manifest = AssetManifest::parse(*text, entry.error);
  return entry;
}

std::string FileUtils::checkAgainstManifest(const fs::path& full, ByteView bytes) const {
  if (manifestCheck_ == ManifestCheck::kOff) return {};
  for (const fs::path& given : searchPath_) {
    fs::path folder = asFolder(given);
    fs::path relative = full.lexically_relative(folder);
    // A file outside the folder gives a path that climbs out: "/a/b/x.png" against "/a/c" is
    // "../b/x.png". The first search folder that contains the file decides the outcome.
    if (relative.empty() || *relative.begin() == "..") continue;
    // describe() leaves the manifest out of its own list, so there is nothing to compare it with.
    if (relative == AssetManifest::kFileName) return {};
    const FolderManifest& entry = manifestOf(folder);
    if (entry.manifest) return entry.manifest->check(relative.generic_string(), bytes);
    if (entry.present)
      return "unchecked: " + std::string(AssetManifest::kFileName) + " is damaged (" + entry.error + ")";
    if (manifestCheck_ == ManifestCheck::kRequired)
      return std::string("unchecked: its folder has no ") + AssetManifest::kFileName;
    return {};
  }
  // A file under none of the search folders, such as one given by an outside absolute path, passes
  // unchecked even with kRequired.
  return {};
}

std::optional<Bytes> FileUtils::readChecked(const std::string& name, std::string& problem) const {
  // Normalized like the folders in asFolder(), since lexically_relative() compares path elements
  // as written.
  fs::path full = fs::path(fullPathForFilename(name)).lexically_normal();
  std::optional<Bytes> bytes = readWhole(full);
  if (!bytes) return std::nullopt;
  problem = checkAgainstManifest(full, *bytes);
  if (!problem.empty()) return std::nullopt;
  return bytes;
}

std::optional<Bytes> FileUtils::getFileData(const std::string& path) const {
  std::string problem;
  std::optional<Bytes> bytes = readChecked(path, problem);
  // A file that could not be read leaves problem empty, so only manifest trouble is printed.
  if (!problem.empty()) std::fprintf(stderr, "kelp: the asset %s is %s\n", path.c_str(), problem.c_str());
  return bytes;
}

Bytes FileUtils::readRequired(const std::string& name) const {
  std::string problem;
  if (auto bytes = readChecked(name, problem)) return std::move(*bytes);
  if (!problem.empty()) throw AssetError("unusable asset: " + name + ": " + problem);
  throw AssetError("missing or unreadable asset: " + name);
}

}  // namespace kelp
