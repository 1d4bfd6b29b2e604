/*
 * Tests the key-value store against real files: what a flush puts on disk, what a new store reads
 * back, and what happens to files that are damaged, blocked or half written. Tests usually write
 * through one Store, flush, and then open a second one on the same folder, since only a fresh
 * store shows what is on disk rather than in memory. The Sample helpers drive the typed setters
 * and getters from one table, and the byte helpers build or corrupt files without going through
 * the store. Messages are checked by capturing stderr around the one call that may print. The last
 * test kills a forked writer at random moments and checks both generations on disk.
 */
#include "engine/platform/Store.h"
#include "tests/engine/ScopedEnv.h"
#include "tests/support/StoreFileBytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kelp::Store;
using testing::HasSubstr;
using Value = std::variant<bool, int, std::string>;
using Bytes = std::string;

// The type held in the value picks the setter in put() and the getter in read(), so one table can
// cover bool, int and string.
struct Sample {
  std::string key;
  Value value;
};

// Binary mode keeps NUL and line-ending bytes exact. A file that can't be opened reads as empty
// bytes, not as an error.
Bytes readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const Bytes& bytes) {
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before a store opens it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A variant holds one alternative at a time, so just one of the three pointers is non-null and one
// setter runs.
void put(Store& store, const Sample& s) {
  if (auto* b = std::get_if<bool>(&s.value)) store.setBool(s.key, *b);
  if (auto* i = std::get_if<int>(&s.value)) store.setInt(s.key, *i);
  if (auto* str = std::get_if<std::string>(&s.value)) store.setString(s.key, *str);
}

// Reads with a default that differs from the stored value, so a missed key can't pass as found.
Value read(const Store& store, const Sample& s) {
  if (auto* b = std::get_if<bool>(&s.value)) return store.getBool(s.key, !*b);
  // Flipping the lowest bit gives a different int without overflow, even at the limits: INT_MAX
  // becomes INT_MAX - 1, where adding 1 would be undefined.
  if (auto* i = std::get_if<int>(&s.value)) return store.getInt(s.key, *i ^ 1);
  return store.getString(s.key, std::get<std::string>(s.value) + "?");
}

// Every value of the table as written reads back, under every default kind.
void expectHolds(const Store& store, const std::vector<Sample>& samples) {
  for (const Sample& s : samples) EXPECT_EQ(read(store, s), s.value) << "key '" << s.key << "'";
}

// Matches on the middle of the name, so set-aside copies of the current file, the previous save
// and the temporary files all count. Subfolders are not searched.
std::vector<fs::path> damagedFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos)
      found.push_back(entry.path());
  return found;
}

using test_support::littleEndian;
using test_support::referenceCrc32;
using test_support::storeFileWithHeader;

// The layout of keys and string values in the file: a 64-bit little-endian byte count, then the
// bytes with no terminator. "coins" becomes 05, seven zero bytes and the five letters, 13 bytes in
// all.
Bytes lengthPrefixed(const Bytes& bytes) {
  return littleEndian<std::uint64_t>(bytes.size()) + bytes;
}

// Gives each test a new empty folder and removes it afterwards, so the numbers of set-aside files
// start from 1 unless a test plants some itself.
class StoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "store-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so it needs the string's own writable
    // buffer, and pattern holds the real path only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path file() const { return folder_ / "settings.kv"; }

  // A small valid file holding one int, as the store writes it.
  Bytes validFile() {
    Store store(folder_);
    store.setInt("coins", 500);
    store.setString("name", "diver");
    EXPECT_TRUE(store.flush());
    Bytes bytes = readBytes(file());
    // One flush leaves no previous save, so with this file gone the folder has nothing to fall
    // back on. expectSetAside relies on that when it expects defaults.
    fs::remove(file());
    return bytes;
  }

  // Opens the store over `damaged` bytes and checks they end up, untouched, at `expectedAside`.
  void expectSetAside(const Bytes& damaged, const fs::path& expectedAside, const std::string& what) {
    writeBytes(file(), damaged);
    testing::internal::CaptureStderr();
    // The constructor does the reading and the moving aside, so the capture needs to surround only
    // this line.
    Store store(folder_);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr(expectedAside.string())) << what;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << what << ": " << err;
    // -7 and "none" differ from the 500 and "diver" of validFile(), so a store that kept part of a
    // damaged file would be noticed here.
    EXPECT_EQ(store.getInt("coins", -7), -7) << what;
    EXPECT_EQ(store.getString("name", "none"), "none") << what;
    EXPECT_FALSE(fs::exists(file())) << what;
    EXPECT_EQ(readBytes(expectedAside), damaged) << what;
    // Frees the number again, so a caller looping over many damages can expect the same path each
    // time.
    fs::remove(expectedAside);
  }

  fs::path folder_;
};

// Limits and awkward bytes for keys and values. The strings with NULs are given explicit lengths,
// 7 and 11, because building them from a plain literal would stop at the first NUL. The big value
// is 70001 bytes, more than a 16-bit length could count, and ends in a NUL.
const std::vector<Sample>& samples() {
  static const std::vector<Sample> table = {
      {"flag.on", true},
      {"flag.off", false},
      {"int.min", INT_MIN},
      {"int.max", INT_MAX},
      {"int.minus.one", -1},
      {"int.zero", 0},
      {"", "the empty key"},
      {"empty value", ""},
      {std::string("nul\0key", 7), std::string("\0nul\0value\0", 11)},
      {"new\nline\r\n", "two\nlines\r\n"},
      {"\xff\xfe not utf-8", "\x80\xc3\x28\xf5"},
      {"big", std::string(70000, 'q') + std::string(1, '\0')},
  };
  return table;
}

TEST_F(StoreTest, WritesAreVisibleAtOnceAndSurviveReopening) {
  {
    Store store(folder_);
    for (const Sample& s : samples()) put(store, s);
    // Checked before the flush, so these values can only come from memory; the same check after
    // reopening covers the disk.
    expectHolds(store, samples());
    ASSERT_TRUE(store.flush());
  }
  testing::internal::CaptureStderr();
  Store reopened(folder_);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  expectHolds(reopened, samples());
  EXPECT_EQ(reopened.getInt("never written", 42), 42);
  EXPECT_EQ(reopened.getString("never written", "dflt"), "dflt");
  EXPECT_TRUE(reopened.getBool("never written", true));
}

TEST_F(StoreTest, UnflushedWritesAreNotOnDisk) {
  Store store(folder_);
  store.setInt("coins", 1);
  ASSERT_TRUE(store.flush());
  store.setInt("coins", 2);
  store.setBool("fresh", true);
  EXPECT_EQ(store.getInt("coins"), 2);

  // Opened while the first store still holds 2 and "fresh" in memory. It must see the flushed 1
  // and no "fresh" at all, so setters alone may not touch the file.
  Store other(folder_);
  EXPECT_EQ(other.getInt("coins"), 1);
  EXPECT_FALSE(other.getBool("fresh", false));
}

TEST_F(StoreTest, ValuesFlushedByAnotherProcessAreRead) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Store store(folder_);
    for (const Sample& s : samples()) put(store, s);
    // _exit ends the child here, without running the rest of the test or the fixture's TearDown,
    // which would delete the folder under the parent. The exit status is the child's only report,
    // as a failed expectation there would not reach the parent.
    _exit(store.flush() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  expectHolds(Store(folder_), samples());
}

// Types are not converted on reading. With int 0 stored, getBool with default true must give true,
// not a false made from the 0, and getString must give its default.
TEST_F(StoreTest, ReadingAsAnotherTypeGivesTheDefaultAndRewritingChangesTheType) {
  struct Case {
    Value written;
    Value rewritten;
  };
  const std::vector<Case> cases = {
      {true, 5}, {1, std::string("1")}, {std::string("true"), false}, {0, false}, {false, std::string()}};
  for (const Case& c : cases) {
    // The folder is shared by all cases, so from the second case on this first write also replaces
    // a value left by the case before.
    Store store(folder_);
    Sample first{"k", c.written}, second{"k", c.rewritten};
    put(store, first);
    ASSERT_TRUE(store.flush());
    {
      Store s(folder_);
      const bool* b = std::get_if<bool>(&c.written);
      const int* n = std::get_if<int>(&c.written);
      const std::string* str = std::get_if<std::string>(&c.written);
      EXPECT_EQ(s.getBool("k", true), b ? *b : true);
      EXPECT_EQ(s.getInt("k", 77), n ? *n : 77);
      EXPECT_EQ(s.getString("k", "d"), str ? *str : "d");
    }
    put(store, second);
    ASSERT_TRUE(store.flush());
    Store reopened(folder_);
    EXPECT_EQ(read(reopened, second), c.rewritten);
    // read() passes a default that differs from the old value. For 0 rewritten as false, getInt
    // finds no int and returns its default 0 ^ 1 = 1, which is not 0; getting 0 would mean the old
    // entry survived.
    EXPECT_NE(read(reopened, first), c.written) << "the old value must be gone";
  }
}

// A first start is not a fault: the constructor makes the missing folders, prints nothing, and
// leaves the caller's defaults in force.
TEST_F(StoreTest, MissingFileStartsEmptyQuietlyAndTheFolderIsCreated) {
  fs::path nested = folder_ / "a" / "b";
  testing::internal::CaptureStderr();
  Store store(nested);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_EQ(store.filePath(), nested / "settings.kv");
  EXPECT_EQ(store.getInt("coins", 500), 500);
  store.setInt("coins", 9);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(Store(nested).getInt("coins"), 9);
}

TEST_F(StoreTest, EveryTruncationAndEveryFlippedBitIsSetAside) {
  const Bytes good = validFile();
  fs::path aside = folder_ / "settings.kv.damaged-1";
  // length 0 included: our writer never leaves an empty file, so one means a write was lost
  for (size_t length = 0; length < good.size(); ++length)
    expectSetAside(good.substr(0, length), aside, "cut to " + std::to_string(length));
  // Flips one bit at a time through the whole file, header included, so no byte may be left out of
  // the checks made on opening. Each flip must lose the whole file, even where the entry it hits
  // would still parse.
  for (size_t at = 0; at < good.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      Bytes damaged = good;
      damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
      expectSetAside(damaged, aside, "bit " + std::to_string(bit) + " of byte " + std::to_string(at));
    }
  }
}

TEST_F(StoreTest, DamagedFilesOfEveryKindAreSetAside) {
  const Bytes good = validFile();
  const Bytes key = lengthPrefixed("coins");
  // The cases built with storeFileWithHeader carry a header the store accepts, as
  // AHandMadeFileReadsBack shows, so they are refused for their entries. Bytes(1, '\x00') is
  // needed for the bool type because the literal "\x00" would add nothing. The length ~0 would
  // wrap if added to an offset: offset + 2^64 - 1 comes out as offset - 1, which looks in range. A
  // repeated key is refused too; the later value does not win.
  const std::vector<std::pair<std::string, Bytes>> cases = {
      {"garbage", "this is not a settings file at all\n"},
      {"a byte too many", good + "x"},
      {"newer version", "KLKV" + littleEndian<std::uint32_t>(2) + good.substr(8)},
      {"unknown entry type", storeFileWithHeader("\x07" + key + "\x01")},
      {"bool neither 0 nor 1", storeFileWithHeader(Bytes(1, '\x00') + key + "\x02")},
      {"int cut short", storeFileWithHeader("\x01" + key + "\x01\x02")},
      {"key longer than the file",
       storeFileWithHeader(Bytes(1, '\x02') + littleEndian<std::uint64_t>(1ull << 62) + "k")},
      {"string longer than the file",
       storeFileWithHeader("\x02" + key + littleEndian<std::uint64_t>(~0ull) + "abc")},
      {"key written twice", storeFileWithHeader("\x01" + key + littleEndian<std::int32_t>(1) + "\x01" + key +
                                                littleEndian<std::int32_t>(2))},
  };
  for (const auto& [what, bytes] : cases) expectSetAside(bytes, folder_ / "settings.kv.damaged-1", what);
}

TEST_F(StoreTest, AHandMadeFileReadsBack) {
  // pins the byte layout: entries of every type, little-endian, an empty key and a NUL in a value
  Bytes payload = Bytes(1, '\x00') + lengthPrefixed("music") + "\x01" +                  //
                  "\x01" + lengthPrefixed("coins") + littleEndian<std::int32_t>(-300) +  //
                  "\x02" + lengthPrefixed("") + lengthPrefixed(std::string("a\0b", 3));
  // The payload is 53 bytes: 15 for the bool entry (1 type, 8 + 5 key, 1 value), 18 for the int
  // with its 4-byte value, and 20 for the string under the empty key. -300 is stored as D4 FE FF
  // FF.
  writeBytes(file(), storeFileWithHeader(payload));
  testing::internal::CaptureStderr();
  Store store(folder_);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(store.getBool("music", false));
  EXPECT_EQ(store.getInt("coins"), -300);
  EXPECT_EQ(store.getString(""), std::string("a\0b", 3));
}

TEST_F(StoreTest, AnUnreadableFileIsSetAside) {
  // A folder at the file's path can't be read as a file even by root, whom permission bits would
  // not stop. Its content shows whether it was moved whole.
  fs::create_directories(file() / "inside");
  testing::internal::CaptureStderr();
  Store store(folder_);
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("settings.kv.damaged-1"));
  EXPECT_TRUE(fs::is_directory(folder_ / "settings.kv.damaged-1" / "inside"));
  store.setInt("coins", 3);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(Store(folder_).getInt("coins"), 3);
}

TEST_F(StoreTest, ASecondDamagedFileNeverReplacesTheFirst) {
  // The lowest free number is taken: the first damage gets 1 although 2 exists, and the second
  // then finds 1 and 2 taken and gets 3.
  writeBytes(folder_ / "settings.kv.damaged-2", "someone else's");
  writeBytes(file(), "first damage");
  testing::internal::CaptureStderr();
  { Store first(folder_); }
  // Ends this capture before expectSetAside starts its own, as only one stderr capture can be
  // active at a time.
  testing::internal::GetCapturedStderr();
  expectSetAside("second damage", folder_ / "settings.kv.damaged-3", "second");
  EXPECT_EQ(readBytes(folder_ / "settings.kv.damaged-1"), "first damage");
  EXPECT_EQ(readBytes(folder_ / "settings.kv.damaged-2"), "someone else's");
}

TEST_F(StoreTest, AFailedFlushReportsAndLeavesNoFileBehind) {
  Store store(folder_);
  store.setInt("coins", 5);
  // The store must already be open here; a store opened afterwards would move the folder aside, as
  // in AnUnreadableFileIsSetAside, and the flush would succeed.
  fs::create_directories(file() / "blocker");  // the real name is taken by a folder that can't be replaced
  testing::internal::CaptureStderr();
  EXPECT_FALSE(store.flush());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_THAT(err, HasSubstr(file().string()));
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_FALSE(fs::exists(folder_ / "settings.kv.tmp"));
  EXPECT_TRUE(fs::is_directory(file() / "blocker"));

  fs::remove_all(file());
  // No setter runs between the two flushes, so the store must remember by itself that 5 is still
  // unsaved. The reopening below tells a real write from a flush that merely returned true.
  EXPECT_TRUE(store.flush()) << "the failed write must be retried";
  EXPECT_EQ(Store(folder_).getInt("coins"), 5);
}

TEST_F(StoreTest, AFolderThatCannotBeMadeFailsTheFlush) {
  // A plain file as parent makes creating the folder fail for any user. The constructor stays
  // quiet about it, and the first flush reports it while the value stays readable in memory.
  writeBytes(folder_ / "plain-file", "x");
  testing::internal::CaptureStderr();
  Store store(folder_ / "plain-file" / "data");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing is damaged yet";
  store.setBool("music", true);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(store.flush());
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("plain-file"));
  EXPECT_TRUE(store.getBool("music", false));
}

// Two generations on disk: "coins" 1 in the previous save, 2 in the current one.
void writeTwoGenerations(const fs::path& folder) {
  Store store(folder);
  store.setInt("coins", 1);
  ASSERT_TRUE(store.flush());
  store.setInt("coins", 2);
  // The second flush turns the first file into settings.kv.prev. Both go through one store, so the
  // two generations differ only in "coins".
  ASSERT_TRUE(store.flush());
}

TEST_F(StoreTest, ADamagedFileFallsBackToThePreviousSave) {
  writeTwoGenerations(folder_);
  const Bytes current = readBytes(file());
  const std::vector<std::pair<std::string, Bytes>> damages = {
      {"cut in half", current.substr(0, current.size() / 2)},
      {"a byte changed in the middle", Bytes(current).replace(current.size() / 2, 1, "\x5a")},
      {"emptied", ""},
  };
  for (const auto& [what, damaged] : damages) {
    // Clears the files set aside by the case before, so damaged-1 is free again. The folder itself
    // goes too and is made anew by the next store.
    fs::remove_all(folder_);
    writeTwoGenerations(folder_);
    writeBytes(file(), damaged);
    testing::internal::CaptureStderr();
    Store store(folder_);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.getInt("coins"), 1) << what;
    EXPECT_THAT(err, HasSubstr("restored the previous save")) << what;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << what << ": " << err;
    EXPECT_EQ(readBytes(folder_ / "settings.kv.damaged-1"), damaged) << what;

    // the restored values are saved as the current file, and the fallback is still there after it
    store.setInt("coins", 3);
    ASSERT_TRUE(store.flush()) << what;
    EXPECT_EQ(Store(folder_).getInt("coins"), 3) << what;
    writeBytes(file(), "damaged again");
    testing::internal::CaptureStderr();
    // The previous save still holds 1 and the current file held 3 until it was damaged. Getting 1
    // shows that the flush after a restore kept the good fallback and did not put the damaged file
    // in its place.
    EXPECT_EQ(Store(folder_).getInt("coins"), 1) << what;
    testing::internal::GetCapturedStderr();
  }
}

// Each generation is set aside under its own name with its own numbering, so both end in
// damaged-1, yet the user still gets a single line.
TEST_F(StoreTest, BothGenerationsDamagedStartsWithDefaultsAndKeepsBoth) {
  writeTwoGenerations(folder_);
  writeBytes(file(), "current damage");
  writeBytes(folder_ / "settings.kv.prev", "previous damage");
  testing::internal::CaptureStderr();
  Store store(folder_);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(store.getInt("coins", -1), -1);
  EXPECT_THAT(err, HasSubstr("starting with defaults"));
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(readBytes(folder_ / "settings.kv.damaged-1"), "current damage");
  EXPECT_EQ(readBytes(folder_ / "settings.kv.prev.damaged-1"), "previous damage");
}

// A flush uses both temporary paths, so a folder on either would block it. Because the folders are
// not empty, they can't simply be replaced by a file.
TEST_F(StoreTest, AFolderLeftAtATemporaryPathIsMovedAsideAndSavingGoesOn) {
  writeTwoGenerations(folder_);
  Store store(folder_);
  for (const char* leftover : {"settings.kv.tmp", "settings.kv.prev.tmp"}) {
    fs::create_directories(folder_ / leftover / "inside");
    // Changes the value each round, 2 to 3 and then to 4, so that both flushes have something to
    // save.
    store.setInt("coins", store.getInt("coins") + 1);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.flush()) << leftover;
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(std::string(leftover) + ".damaged-1"));
    EXPECT_TRUE(fs::is_directory(folder_ / (std::string(leftover) + ".damaged-1") / "inside")) << leftover;
  }
  store.setInt("coins", 10);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(store.flush());
  // Silence shows that both paths are clear again and the move aside is not repeated.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Store(folder_).getInt("coins"), 10);
}

using kelp::test::ScopedEnv;

TEST_F(StoreTest, DefaultFolderIsTheDataDirSettingElseTheUserPreferenceFolder) {
  // Points the user's data folder into the test's own, so looking up the preference folder leaves
  // nothing in the real home.
  ScopedEnv xdg("XDG_DATA_HOME", folder_.string());
  fs::path preference = folder_ / "zentoq" / "pelavo";
  {
    ScopedEnv data("PELAVO_DATA_DIR", "/somewhere/else");
    EXPECT_EQ(Store::defaultFolder(), fs::path("/somewhere/else"));
  }
  // An empty setting must count as no setting at all, otherwise the store would work in an empty
  // path.
  for (std::optional<std::string> setting : {std::optional<std::string>(""), std::optional<std::string>()}) {
    ScopedEnv data("PELAVO_DATA_DIR", setting);
    fs::path chosen = Store::defaultFolder();
    ASSERT_TRUE(fs::exists(chosen)) << chosen;
    // equivalent compares the folders themselves, so a different spelling such as a trailing slash
    // still passes. It fails on paths that don't exist, hence the check before it.
    EXPECT_TRUE(fs::equivalent(chosen, preference)) << chosen;
  }
}

// The content a writer alternates between: every key carries the same letter, so a file mixing two
// versions shows up as keys that disagree.
void writeContent(Store& store, char letter) {
  for (int k = 0; k < 64; ++k) {
    std::string key = "key" + std::to_string(k);
    store.setString(key, std::string(300, letter) + key);
    // k stays below 1000, so the number ranges of the letters can't overlap: 'A' (65) gives 65000
    // to 65063 and 'B' (66) gives 66000 to 66063.
    store.setInt(key + ".n", letter * 1000 + k);
  }
}

// Gives the letter that all 128 entries agree on. One missing, old or foreign entry rules a letter
// out, so a mixed file matches none and gives nullopt.
std::optional<char> contentLetter(const Store& store) {
  for (char letter : {'I', 'A', 'B'}) {
    bool all = true;
    for (int k = 0; k < 64 && all; ++k) {
      std::string key = "key" + std::to_string(k);
      all = store.getString(key) == std::string(300, letter) + key &&
            store.getInt(key + ".n") == letter * 1000 + k;
    }
    if (all) return letter;
  }
  return std::nullopt;
}

TEST_F(StoreTest, AWriterKilledAtAnyMomentLeavesAWholeVersion) {
  {
    Store initial(folder_);
    writeContent(initial, 'I');
    ASSERT_TRUE(initial.flush());
    initial.setBool("second flush", true);  // so a previous generation exists from the start
    ASSERT_TRUE(initial.flush());
  }
  std::mt19937 rng(20240611);
  // Up to 4 ms, so some writers may die before their first flush. The files then still hold the
  // version from an earlier round, or 'I', which is why any whole letter is accepted below.
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  fs::path probe = folder_ / "probe";
  for (int round = 0; round < 1000; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The loop below ends only by a signal, so a child whose parent died first would otherwise
      // write on for ever.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      Store store(folder_);
      for (char letter = 'A';; letter = letter == 'A' ? 'B' : 'A') {
        writeContent(store, letter);
        store.flush();
      }
    }
    // the harness waits real time here on purpose: the point is to kill the writer mid-flush
    usleep(static_cast<useconds_t>(delayMicros(rng)));
    kill(child, SIGKILL);
    // Reaps the child and makes sure it is gone, so nothing writes to the folder while it is
    // checked.
    waitpid(child, nullptr, 0);

    testing::internal::CaptureStderr();
    Store store(folder_);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "round " << round;
    ASSERT_TRUE(contentLetter(store).has_value()) << "round " << round << " found a mixed or lost file";
    // Checked apart from the content, because a fallback to the previous save would also give a
    // whole letter and hide a broken current file.
    ASSERT_TRUE(damagedFiles(folder_).empty()) << "round " << round;
    // the fallback must be whole as well, read on its own as if it were the current file
    fs::create_directories(probe);
    // The probe folder never gets a previous save of its own, so a damaged copy can't be covered
    // by a fallback. copy_file throws if settings.kv.prev is missing, so a moment without a
    // previous save fails the test as well.
    fs::copy_file(folder_ / "settings.kv.prev", probe / "settings.kv", fs::copy_options::overwrite_existing);
    testing::internal::CaptureStderr();
    Store previous(probe);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "round " << round;
    ASSERT_TRUE(contentLetter(previous).has_value()) << "round " << round << " found a mixed previous save";
  }
}

}  // namespace
