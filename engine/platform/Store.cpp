#include "engine/platform/Store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include "engine/platform/WebStorage.h"
#else
#include <SDL.h>
#endif

// The store file, "settings.kv", all integers little-endian:
//   header:  "KLKV" | version u32 (1) | payload length u64 | CRC-32 of the payload u32
//   payload: entries until its end, each  type u8 | key length u64 | key bytes | value
//            value: bool u8 (0 or 1) | int i32 | string length u64 + bytes
// The length must match the file size exactly and the checksum must match, so a cut or changed
// byte anywhere is caught before any entry is trusted.

namespace kelp {

namespace fs = std::filesystem;

namespace {

constexpr char kFileName[] = "settings.kv";
constexpr char kTempSuffix[] = ".tmp";
constexpr char kPreviousSuffix[] = ".prev";
constexpr char kDamagedSuffix[] = ".damaged-";
constexpr std::string_view kMagic = "KLKV";
constexpr std::uint32_t kVersion = 1;
constexpr size_t kHeaderSize = 4 + 4 + 8 + 4;

using StoreValues = std::map<std::string, std::variant<bool, int, std::string>>;

// Entry types on disk.
constexpr std::uint8_t kTypeBool = 0;
constexpr std::uint8_t kTypeInt = 1;
constexpr std::uint8_t kTypeString = 2;

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

template <typename T>
void putLE(std::string& out, T value) {
  for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void putBytes(std::string& out, std::string_view bytes) {
  putLE<std::uint64_t>(out, bytes.size());
  out.append(bytes);
}

// Reads the payload front to back; every read checks what is left, so no length in the file is trusted.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  bool atEnd() const { return rest_.empty(); }

  template <typename T>
  bool le(T& value) {
    if (rest_.size() < sizeof(T)) return false;
    value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value |= T(static_cast<unsigned char>(rest_[i])) << (8 * i);
    rest_.remove_prefix(sizeof(T));
    return true;
  }

  bool bytes(std::string& value) {
    std::uint64_t size = 0;
    if (!le(size) || size > rest_.size()) return false;
    value.assign(rest_.substr(0, size));
    rest_.remove_prefix(size);
    return true;
  }

 private:
  std::string_view rest_;
};

template <typename Values>
std::string encode(const Values& values) {
  std::string payload;
  for (const auto& [key, value] : values) {
    const bool* b = std::get_if<bool>(&value);
    const int* i = std::get_if<int>(&value);
    const std::string* s = std::get_if<std::string>(&value);
    payload.push_back(static_cast<char>(b ? kTypeBool : i ? kTypeInt : kTypeString));
    putBytes(payload, key);
    if (b) payload.push_back(*b ? 1 : 0);
    if (i) putLE(payload, static_cast<std::uint32_t>(*i));
    if (s) putBytes(payload, *s);
  }
  std::string file(kMagic);
  putLE(file, kVersion);
  putLE<std::uint64_t>(file, payload.size());
  putLE(file, crc32(payload));
  return file + payload;
}

template <typename Value>
bool decodeValue(Reader& in, std::uint8_t type, Value& value) {
  std::uint8_t b = 0;
  std::uint32_t i = 0;
  std::string s;
  switch (type) {
    case kTypeBool:
      if (!in.le(b) || b > 1) return false;
      value = b == 1;
      return true;
    case kTypeInt:
      if (!in.le(i)) return false;
      value = static_cast<int>(i);
      return true;
    case kTypeString:
      if (!in.bytes(s)) return false;
      value = std::move(s);
      return true;
    default:
      return false;
  }
}

// The entries of a store file, or nothing with `error` saying what is wrong with it.
template <typename Values>
std::optional<Values> decode(std::string_view file, std::string& error) {
  if (file.size() < kHeaderSize) {
    error = file.empty() ? "empty file" : "truncated header";
    return std::nullopt;
  }
  if (file.substr(0, kMagic.size()) != kMagic) {
    error = "not a settings file";
    return std::nullopt;
  }
  std::uint32_t version = 0, checksum = 0;
  std::uint64_t size = 0;
  Reader header(file.substr(kMagic.size(), kHeaderSize - kMagic.size()));
  header.le(version);
  header.le(size);
  header.le(checksum);
  std::string_view payload = file.substr(kHeaderSize);
  if (version != kVersion) {
    error = "unknown version " + std::to_string(version);
  } else if (size != payload.size()) {
    error =
        std::to_string(payload.size()) + " bytes of entries where the header says " + std::to_string(size);
  } else if (crc32(payload) != checksum) {
    error = "checksum mismatch";
  }
  if (!error.empty()) return std::nullopt;

  Values values;
  Reader in(payload);
  while (!in.atEnd()) {
    std::uint8_t type = 0;
    std::string key;
    typename Values::mapped_type value;
    // a duplicate key never comes from our writer, so it marks a damaged file too
    if (!in.le(type) || !in.bytes(key) || !decodeValue(in, type, value) ||
        !values.emplace(std::move(key), std::move(value)).second) {
      error = "malformed entry";
      return std::nullopt;
    }
  }
  return values;
}

std::string errnoText() {
  return std::strerror(errno);
}

struct FileRead {
  enum { kMissing, kRead, kUnreadable } outcome;
  std::string bytes;  // the content, or the reason it could not be read
};

FileRead readFile(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // ENOTDIR: part of the folder path is a plain file, so there is no store file either
  if (fd < 0)
    return {errno == ENOENT || errno == ENOTDIR ? FileRead::kMissing : FileRead::kUnreadable, errnoText()};
  struct stat info {};
  FileRead result{FileRead::kRead, {}};
  if (::fstat(fd, &info) != 0) {
    result = {FileRead::kUnreadable, errnoText()};
  } else if (!S_ISREG(info.st_mode)) {
    result = {FileRead::kUnreadable, "not a regular file"};
  } else {
    char buffer[1 << 14];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
      if (n > 0) result.bytes.append(buffer, static_cast<size_t>(n));
    }
    if (n < 0) result = {FileRead::kUnreadable, errnoText()};
  }
  ::close(fd);
  return result;
}

#if defined(RENAME_NOREPLACE)
// The kernel refuses an existing target in the same step as the rename.
int renameWithoutReplacing(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // the file system cannot rename without replacing: a hard link also refuses an existing name
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  return ::unlink(from.c_str());
}
#else
// Without renameat2 (the browser's file system, which has no hard links either) the page is the
// only writer of its own folder, so nothing can take the name between the look and the rename.
int renameWithoutReplacing(const fs::path& from, const fs::path& to) {
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return -1;
  }
  if (errno != ENOENT) return -1;
  return ::rename(from.c_str(), to.c_str());
}
#endif

// Moves `file` to the first free "<file>.damaged-N". Renaming without replacement keeps an earlier
// set-aside file safe even if another process picks the same number at the same moment.
std::optional<fs::path> setAside(const fs::path& file, std::string& error) {
  for (int n = 1;; ++n) {
    fs::path target = file;
    target += kDamagedSuffix + std::to_string(n);
    if (renameWithoutReplacing(file, target) == 0) return target;
    if (errno != EEXIST) break;
  }
  error = errnoText();
  return std::nullopt;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool syncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0;
  int saved = errno;
  ::close(fd);
  errno = saved;
  return synced;
}

fs::path withSuffix(const fs::path& file, const char* suffix) {
  fs::path path = file;
  path += suffix;
  return path;
}

// Clears `path` for a fresh file. A stale file goes; anything else found there (a folder someone
// made) is not ours to delete, so it is set aside, or every later save would fail on it.
std::optional<std::string> clearForNewFile(const fs::path& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return std::nullopt;
  if (errno != EISDIR && errno != EPERM) return "clearing " + path.string() + ": " + errnoText();
  std::string error;
  auto target = setAside(path, error);
  if (!target) return "setting aside the folder " + path.string() + ": " + error;
  std::cerr << "kelp: a folder stood at " << path.string() << ", where settings are written; moved it to "
            << target->string() << "\n";
  return std::nullopt;
}

// Writes `bytes` to a new `temp` and makes them durable. Returns the step that failed, or nothing.
std::optional<std::string> writeDurably(const fs::path& temp, std::string_view bytes) {
  if (auto failure = clearForNewFile(temp)) return failure;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return "creating " + temp.string() + ": " + errnoText();
  std::optional<std::string> failure;
  if (!writeAll(fd, bytes)) failure = "writing: " + errnoText();
  if (!failure && ::fsync(fd) != 0) failure = "syncing: " + errnoText();
  if (::close(fd) != 0 && !failure) failure = "closing: " + errnoText();
  if (failure) ::unlink(temp.c_str());
  return failure;
}

// Makes the file now at `file` the previous generation: a second name for the same bytes, moved into
// place in one step, so at every moment both names hold a whole file.
std::optional<std::string> keepAsPrevious(const fs::path& file) {
  fs::path previous = withSuffix(file, kPreviousSuffix);
  fs::path temp = withSuffix(previous, kTempSuffix);
  if (auto failure = clearForNewFile(temp)) return failure;
#ifdef __EMSCRIPTEN__
  // The browser's file system has no hard links: a durable copy under the temporary name does the
  // link's part, and the rename below still moves it into place in one step.
  FileRead current = readFile(file);
  if (current.outcome != FileRead::kRead) return "keeping the previous save: " + current.bytes;
  if (auto failure = writeDurably(temp, current.bytes)) return "keeping the previous save: " + *failure;
#else
  if (::link(file.c_str(), temp.c_str()) != 0) return "keeping the previous save: " + errnoText();
#endif
  if (::rename(temp.c_str(), previous.c_str()) != 0) {
    std::string failure = "keeping the previous save: " + errnoText();
    ::unlink(temp.c_str());
    return failure;
  }
  return std::nullopt;
}

// Writes `bytes` under a temporary name, makes them durable, then renames them over `file`, so the
// real name only ever holds a complete file. Returns the step that failed, or nothing.
std::optional<std::string> writeAtomically(const fs::path& file, std::string_view bytes) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) return "creating its folder: " + ec.message();
  fs::path temp = withSuffix(file, kTempSuffix);
  if (auto failure = writeDurably(temp, bytes)) return failure;
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    std::string failure = "renaming: " + errnoText();
    ::unlink(temp.c_str());
    return failure;
  }
  if (!syncFolder(file.parent_path())) return "syncing its folder: " + errnoText();
  return std::nullopt;
}

// The entries of the store file at `path`, or nothing with `problem` saying why not. A missing file
// is no problem.
std::optional<StoreValues> readStoreFile(const fs::path& path, std::string& problem) {
  FileRead read = readFile(path);
  if (read.outcome == FileRead::kMissing) return std::nullopt;
  if (read.outcome == FileRead::kUnreadable) {
    problem = "unreadable: " + read.bytes;
    return std::nullopt;
  }
  return decode<StoreValues>(read.bytes, problem);
}

// Sets a damaged `file` aside and says where, as the part of a message that follows its name.
std::string setAsideDamaged(const fs::path& file, const std::string& problem) {
  std::string error;
  if (auto target = setAside(file, error))
    return " is damaged (" + problem + "); set aside as " + target->string();
  return " is damaged (" + problem + ") and could not be set aside (" + error + ")";
}

}  // namespace

fs::path Store::defaultFolder() {
  if (const char* override = std::getenv("PELAVO_DATA_DIR"); override && *override) return override;
#ifdef __EMSCRIPTEN__
  return WebStorage::kFolder;
#else
  char* pref = SDL_GetPrefPath("zentoq", "pelavo");
  if (!pref) {
    std::cerr << "kelp: no user data folder (" << SDL_GetError()
              << "), keeping settings in the current folder\n";
    return ".";
  }
  fs::path folder(pref);
  SDL_free(pref);
  return folder;
#endif
}

Store::Store(fs::path folder) : folder_(std::move(folder)), file_(folder_ / kFileName) {
  std::error_code ec;
  fs::create_directories(folder_, ec);  // a failure here shows up, with its reason, at the first flush
  load();
}

void Store::load() {
  std::string problem;
  if (auto values = readStoreFile(file_, problem)) {
    values_ = std::move(*values);
    currentIsGood_ = true;
    return;
  }
  if (problem.empty()) return;  // no file yet: a first launch
  std::string message = "kelp: settings file " + file_.string() + setAsideDamaged(file_, problem);
  // One damaged file costs at most the progress since the save before it.
  fs::path previous = withSuffix(file_, kPreviousSuffix);
  std::string previousProblem;
  if (auto values = readStoreFile(previous, previousProblem)) {
    values_ = std::move(*values);
    message += "; restored the previous save from " + previous.string();
  } else if (!previousProblem.empty()) {
    message += "; the previous save " + previous.string() + setAsideDamaged(previous, previousProblem) +
               " too; starting with defaults";
  } else {
    message += "; starting with defaults";
  }
  std::cerr << message << "\n";
}

template <typename T>
T Store::get(const std::string& key, const T& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

void Store::put(const std::string& key, Value value) {
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted) {
    if (it->second == value) return;
    it->second = std::move(value);
  }
  changedSinceFlush_ = true;
}

bool Store::getBool(const std::string& key, bool defaultValue) const {
  return get(key, defaultValue);
}
int Store::getInt(const std::string& key, int defaultValue) const {
  return get(key, defaultValue);
}
std::string Store::getString(const std::string& key, const std::string& defaultValue) const {
  return get(key, defaultValue);
}

void Store::setBool(const std::string& key, bool value) {
  put(key, value);
}
void Store::setInt(const std::string& key, int value) {
  put(key, value);
}
void Store::setString(const std::string& key, const std::string& value) {
  put(key, value);
}

bool Store::flush() {
  if (!changedSinceFlush_) return true;
  // Linked before the new file replaces it, so a kill between the steps leaves both names whole.
  std::optional<std::string> previousFailure;
  if (currentIsGood_) previousFailure = keepAsPrevious(file_);
  if (auto failure = writeAtomically(file_, encode(values_))) {
    // A full disk or a read-only folder fails every flush alike: one message says it, not one per save.
    if (!saveFailing_)
      std::cerr << "kelp: could not save settings to " << file_.string() << " (" << *failure
                << "); the last good save stays, and progress is not saved until this clears\n";
    saveFailing_ = true;
    return false;
  }
  if (saveFailing_) std::cerr << "kelp: settings saved to " << file_.string() << " again\n";
  // A file system without hard links only costs the fallback, never the save itself.
  if (previousFailure && !previousFailing_)
    std::cerr << "kelp: settings in " << folder_.string() << ": " << *previousFailure << "\n";
  previousFailing_ = previousFailure.has_value();
  saveFailing_ = false;
  currentIsGood_ = true;
  changedSinceFlush_ = false;
#ifdef __EMSCRIPTEN__
  // The page's files are memory until they reach IndexedDB.
  WebStorage::persist();
#endif
  return true;
}

}  // namespace kelp
