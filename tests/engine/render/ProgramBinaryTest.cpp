/*
 * Checks the store of linked GL programs on disk, first with made-up bytes, then with the driver's
 * own binaries in a real context. ProgramBinaryCache keeps a record in a file named from its key,
 * and find() gives a binary back only if that file is intact and was written under exactly this
 * key; otherwise the optional is empty. The renderer tests set up several GlesRenderers over one
 * folder, so that what one compiled and kept is what the next one finds.
 */
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/ProgramBinaryCache.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/RenderFixture.h"

namespace kelp::test {
namespace {

namespace fs = std::filesystem;

// Gives a path where nothing exists: leftovers are removed and no folder is made, so the cache has
// to create it. The process id keeps test runs side by side apart.
fs::path scratchFolder(const std::string& name) {
  fs::path folder = fs::temp_directory_path() / ("kelp-binaries-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(folder);
  return folder;
}

Bytes readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Opening the file cuts it to nothing first, so it ends up with exactly these bytes. The stream is
// a temporary that closes with the statement, so the file can be read right after.
void writeAll(const fs::path& file, const Bytes& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file put in another's place has its own inode number, while one left alone keeps it. 0 stands
// for a file that cannot be examined.
ino_t inodeOf(const fs::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// No driver ever sees these bytes; they only have to come back unchanged.
const ProgramBinaryCache::Binary kBinary{7, {1, 2, 3, 4, 5, 6, 7, 8, 9}};

TEST(ProgramBinaryCache, GivesABinaryBackOnlyForExactlyTheKeyItWasKeptUnder) {
  const fs::path folder = scratchFolder("keys");
  ProgramBinaryCache cache(folder);
  ASSERT_TRUE(cache.store("driver\nsources A", kBinary));
  std::optional<ProgramBinaryCache::Binary> found = cache.find("driver\nsources A");
  // A driver's name with bytes above 127 in it.
  ASSERT_TRUE(cache.store("Pilote\xc2\xae 3D\nsources", kBinary));
  EXPECT_TRUE(cache.find("Pilote\xc2\xae 3D\nsources"));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->format, kBinary.format);
  EXPECT_EQ(found->bytes, kBinary.bytes);
  EXPECT_FALSE(cache.find("driver\nsources B"));
  // Another key's record under this key's name (two keys whose names collide) is not taken.
  fs::copy_file(cache.fileFor("driver\nsources A"), cache.fileFor("driver\nsources B"));
  EXPECT_FALSE(cache.find("driver\nsources B"));
  // Kept again, the binary replaces the earlier one and nothing is left beside it.
  ASSERT_TRUE(cache.store("driver\nsources A", {9, {42}}));
  EXPECT_EQ(cache.find("driver\nsources A")->bytes, Bytes{42});
  // The files of "sources A" and of the "Pilote" key, and the copy made for "sources B". A
  // temporary file left over by store() would make it four.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
  fs::remove_all(folder);
}

TEST(ProgramBinaryCache, RefusesFilesThatAreCutShortLengthenedOrDamaged) {
  const fs::path folder = scratchFolder("damage");
  ProgramBinaryCache cache(folder);
  ASSERT_TRUE(cache.store("key", kBinary));
  const fs::path file = cache.fileFor("key");
  const Bytes whole = readAll(file);
  struct Damage {
    const char* what;
    Bytes bytes;
  };
  // A record ends with the binary and a check of 4 bytes. Cutting 8 bytes thus takes the check and
  // the last 4 of the binary's 9 bytes.
  std::vector<Damage> damages = {{"empty", {}},
                                 {"cut after the first line", Bytes(whole.begin(), whole.begin() + 22)},
                                 {"cut in the binary", Bytes(whole.begin(), whole.end() - 8)},
                                 {"without its check", Bytes(whole.begin(), whole.end() - 4)},
                                 {"with bytes after its check", whole},
                                 {"a byte of the binary changed", whole},
                                 {"another first line", whole}};
  // The indexes follow the list above, so a case put in between shifts them. Case 5 flips one bit
  // at size - 6, the last but one byte of the binary, just ahead of the check.
  damages[4].bytes.push_back(0);
  damages[5].bytes[whole.size() - 6] ^= 0x40;
  damages[6].bytes[5] = 'X';
  // The whole file is written anew each time, so no case builds on the one before.
  for (const Damage& damage : damages) {
    writeAll(file, damage.bytes);
    EXPECT_FALSE(cache.find("key")) << damage.what;
  }
  fs::remove_all(folder);
}

TEST(ProgramBinaryCache, SaysSoWhenTheFolderCannotBeWritten) {
  // A plain file stands where the folder's parent should be. Creating the folder then fails
  // whatever rights the user has, while permission bits would not stop root.
  const fs::path blocker = scratchFolder("blocked");
  std::ofstream(blocker) << "a file where the folder would be";
  EXPECT_FALSE(ProgramBinaryCache(blocker / "binaries").store("key", kBinary));
  fs::remove(blocker);
}

// The driver's own binaries, through a real GL context.
class ProgramBinaries : public RenderTest {
 protected:
  // Runs after skipped and failed tests as well, so the folder does not stay behind.
  void TearDown() override {
    RenderTest::TearDown();
    fs::remove_all(folder);
  }

  // Each call makes a new renderer with its own cache object over the same folder, so one
  // renderer's programs reach the next through the files alone.
  std::unique_ptr<GlesRenderer> keepingBinaries() {
    auto renderer = std::make_unique<GlesRenderer>();
    renderer->keepProgramBinaries(ProgramBinaryCache(folder), SDL_GL_GetProcAddress);
    return renderer;
  }

  // A folder that was never made counts as empty; the tests take that as a driver without program
  // binaries.
  std::vector<fs::path> kept() const {
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
      for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    return files;
  }

  // Location 3 leaves a gap after 0, so finding a_color there in a loaded program shows that the
  // binding came with the binary. u_gain goes into the final colour, so the linker has to keep it.
  static ShaderSource source() {
    ShaderSource source;
    source.vertex =
        "attribute vec4 a_position; attribute vec4 a_color; varying lowp vec4 v_color;\n"
        "void main() { gl_Position = a_position; v_color = a_color; }\n";
    source.fragment =
        "varying lowp vec4 v_color; uniform lowp float u_gain;\n"
        "void main() { gl_FragColor = v_color * u_gain; }\n";
    source.attributes = {{"a_position", 0}, {"a_color", 3}};
    source.label = "test";
    return source;
  }

  // Asks GL itself about the program; a uniform that is not there would have location -1.
  static void expectUsable(GpuHandle program) {
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_TRUE(linked);
    EXPECT_EQ(glGetAttribLocation(program, "a_color"), 3);
    EXPECT_GE(glGetUniformLocation(program, "u_gain"), 0);
  }

  fs::path folder = scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(ProgramBinaries, ALaterRendererTakesTheKeptBinaryWithItsBindings) {
  auto first = keepingBinaries();
  std::string error;
  GpuHandle compiled = first->createProgram(source(), error);
  ASSERT_NE(compiled, 0u) << error;
  if (kept().empty()) GTEST_SKIP() << "this driver offers no program binaries";
  ASSERT_EQ(kept().size(), 1u);
  // The test relies on store() putting a new file in the old one's place: an unchanged inode then
  // means that the second renderer wrote nothing.
  const ino_t written = inodeOf(kept()[0]);

  auto second = keepingBinaries();
  GpuHandle loaded = second->createProgram(source(), error);
  ASSERT_NE(loaded, 0u) << error;
  expectUsable(loaded);
  // Taken back, not compiled and kept again.
  EXPECT_EQ(inodeOf(kept()[0]), written);
  first->deleteProgram(compiled);
  second->deleteProgram(loaded);
}

TEST_F(ProgramBinaries, ABinaryTheDriverRefusesIsCompiledAgainAndReplaced) {
  auto first = keepingBinaries();
  std::string error;
  GpuHandle compiled = first->createProgram(source(), error);
  ASSERT_NE(compiled, 0u) << error;
  if (kept().empty()) GTEST_SKIP() << "this driver offers no program binaries";
  ProgramBinaryCache cache(folder);
  const std::string key = first->programBinaryKey(source());
  // The false record below is stored through the cache and so carries a valid check. It gets past
  // find(), and only the driver can turn it down.
  std::optional<ProgramBinaryCache::Binary> genuine = cache.find(key);
  ASSERT_TRUE(genuine);
  // As an older build of the driver would have left it: its format, bytes this one cannot read.
  ASSERT_TRUE(cache.store(key, {genuine->format, Bytes(genuine->bytes.size(), 0x5a)}));

  auto second = keepingBinaries();
  GpuHandle rebuilt = second->createProgram(source(), error);
  ASSERT_NE(rebuilt, 0u) << error;
  expectUsable(rebuilt);
  // The compile that followed the refusal must have been stored over the bad bytes, and it gives
  // the same binary as the first.
  EXPECT_EQ(cache.find(key)->bytes, genuine->bytes);
  first->deleteProgram(compiled);
  second->deleteProgram(rebuilt);
}

TEST_F(ProgramBinaries, ASceneDrawnWithKeptProgramsLooksTheSame) {
  Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithPixels(1, 1, {255, 128, 0, 255}));
  sprite->setScale(40);
  sprite->setPosition(200, 200);
  scene->addChild(sprite);
  render();
  // The fixture's own renderer gives the picture that both later ones are held against.
  const std::vector<unsigned char> compiled = grab();
  // Each new renderer rebuilds every GPU object: first compiling and keeping, then from the binaries.
  context.setRenderer(keepingBinaries());
  render();
  EXPECT_EQ(largestDifference(grab(), compiled), 0);
  context.setRenderer(keepingBinaries());
  render();
  EXPECT_EQ(largestDifference(grab(), compiled), 0);
  // Three equally empty pictures would match as well, so the colour is checked once by itself.
  expectColor(200, 200, {255, 128, 0, 255});
}

}  // namespace
}  // namespace kelp::test
