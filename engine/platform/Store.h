#pragma once
// The key-value settings store: bool, int and string values by text key, durable on flush.

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace kelp {

/// A persistent map from text keys to bool, int or string values.
/// Writes are visible at once in the process; flush() makes them durable atomically.
/// A value keeps the type it was written with: reading it as another type gives the caller's default,
/// and writing a key with another type replaces the old value.
class Store {
 public:
  /// The folder of the store file: PELAVO_DATA_DIR if set and not empty, else SDL's preference path for
  /// zentoq/pelavo.
  static std::filesystem::path defaultFolder();

  /// Opens (or starts) the store file in `folder`. A damaged file is set aside under a new name and
  /// the previous generation (kept by every flush) is read instead; if that is damaged or missing too
  /// the store starts empty. Either way one line goes to stderr.
  explicit Store(std::filesystem::path folder = defaultFolder());

  bool getBool(const std::string& key, bool defaultValue = false) const;
  int getInt(const std::string& key, int defaultValue = 0) const;
  std::string getString(const std::string& key, const std::string& defaultValue = "") const;

  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  void setString(const std::string& key, const std::string& value);

  /// Writes every value to disk: temporary file, fsync, rename, fsync of the folder; the file replaced
  /// becomes the previous generation. Returns false when the disk refused, saying so on stderr once
  /// until a flush succeeds again; the file on disk then keeps its last good content.
  bool flush();

  const std::filesystem::path& filePath() const { return file_; }

 private:
  using Value = std::variant<bool, int, std::string>;

  void load();
  void put(const std::string& key, Value value);
  template <typename T>
  T get(const std::string& key, const T& defaultValue) const;

  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::map<std::string, Value> values_;
  bool changedSinceFlush_ = false;
  // The file at file_ was read whole or written by us, so it may become the previous generation.
  bool currentIsGood_ = false;
  bool saveFailing_ = false;
  bool previousFailing_ = false;
};

}  // namespace kelp
