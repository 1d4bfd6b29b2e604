// Every frame and single image the game's code names by a plain string literal exists in the
// built assets: a typo in a frame name fails here rather than as a blank sprite at run time.
// (Names put together with formats, such as the fish frames, are checked in BuiltAssetsTest.)

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Every match of the first group of `pattern` in the game's sources.
std::set<std::string> namedInSources(const std::regex& pattern) {
  std::set<std::string> names;
  for (const char* folder : {"app", "core", "fish", "combat", "scene", "frontend"}) {
    fs::path root = fs::path(PELAVO_SOURCE_DIR) / folder;
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
      std::string text = readAll(entry.path());
      for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        names.insert((*it)[1]);
    }
  }
  return names;
}

TEST(NamedAssets, EveryLiteralFrameNameIsInSomeSheet) {
  std::string sheets;
  for (const auto& entry : fs::recursive_directory_iterator(PELAVO_BUILT_ASSETS)) {
    if (entry.path().extension() == ".plist") sheets += readAll(entry.path());
  }
  std::set<std::string> frames = namedInSources(std::regex("\"([A-Za-z][A-Za-z0-9_]*\\.png)\""));
  EXPECT_GT(frames.size(), 20u);
  for (const std::string& frame : frames) {
    EXPECT_NE(sheets.find("<key>" + frame + "</key>"), std::string::npos) << frame << " is in no sheet";
  }
}

TEST(NamedAssets, EveryLiteralSingleImageIsBuilt) {
  std::set<std::string> images =
      namedInSources(std::regex("(?:NoPackingPathWithFileName|loadSingleImage|createBtnWithFilePath\\([^,]+,)"
                                "\\s*\\(?\"([A-Za-z0-9_]+)\""));
  EXPECT_GT(images.size(), 5u);
  for (const std::string& image : images) {
    fs::path file = fs::path(PELAVO_BUILT_ASSETS) / "image/noPackingImages" / (image + ".data");
    EXPECT_TRUE(fs::exists(file)) << file;
  }
}

}  // namespace
