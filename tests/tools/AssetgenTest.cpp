/*
 * Runs the asset generator into temporary folders and judges what it wrote: the frame lists
 * against their layout and textures, the files against the asset list, and one run against a
 * second. The fixture generates the output once for its whole suite, and its tests only read that
 * shared folder. The remaining tests call the packer and the icon writer directly, on small drawn
 * images whose trim, offsets and gaps can be worked out by hand.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/assetgen/AssetCatalog.h"
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/IconWriter.h"
#include "tools/assetgen/OutputWriter.h"
#include "tools/assetgen/SheetPacker.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// A pixel rectangle with y pointing down; x + w and y + h are the first column and row outside it.
struct Rect {
  int x, y, w, h;
};

// A file that can't be opened reads as an empty string, so callers see a mismatch or a zero size
// instead of an error.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Width and height from a PNG's header chunk.
std::pair<int, int> pngSize(const fs::path& path) {
  std::string bytes = readFile(path);
  // Joins four bytes, highest first. Each goes through unsigned char because a plain char may be
  // signed, and a byte of 0x80 or more would then spread its sign over the higher bits.
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  // The signature, chunk length and chunk type take 16 bytes, then come four of width and four of
  // height, so 24 bytes are needed. The lambda above reads nothing until it is called, so this
  // check comes in time.
  if (bytes.size() < 24) return {0, 0};
  return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

class AssetgenOutput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test programs that run at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("assetgen-test-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    OutputWriter::writeAll(AssetCatalog::build(), dir_.string());
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  // The order of the paths is whatever the directory walk gives, so callers must not rely on it.
  static std::vector<fs::path> plists() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      if (entry.path().extension() == ".plist") found.push_back(entry.path());
    }
    return found;
  }

  // Frame name to its rectangle, read from one frame list.
  static std::map<std::string, Rect> framesOf(const fs::path& plist) {
    std::map<std::string, Rect> frames;
    tinyxml2::XMLDocument doc;
    // An unreadable list gives an empty map, so the caller reports its frames as missing.
    if (doc.LoadFile(plist.string().c_str()) != tinyxml2::XML_SUCCESS) return frames;
    auto* dict = doc.FirstChildElement("plist")->FirstChildElement("dict")->FirstChildElement("dict");
    // Only keys at this level are siblings; those inside a frame's own dict are not visited.
    for (auto* key = dict->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
      auto* entry = key->NextSiblingElement("dict");
      // An entry alternates key and value elements, so value n is child 2n + 1: for the width,
      // index 2, it takes five steps from the first child. This relies on x, y, w and h coming
      // first, which the layout test below checks.
      auto value = [&](int index) {
        auto* e = entry->FirstChildElement();
        for (int i = 0; i < index * 2 + 1; ++i) e = e->NextSiblingElement();
        return e->IntText();
      };
      frames[key->GetText()] = Rect{value(0), value(1), value(2), value(3)};
    }
    return frames;
  }

  // Static because the suite's set-up fills it before any fixture object exists.
  static fs::path dir_;
};

fs::path AssetgenOutput::dir_;

// Lettering fills Cairo's and fontconfig's caches; drop them at exit so the leak checker sees none.
class FontCaches : public ::testing::Environment {
 public:
  void TearDown() override { draw::releaseFontCaches(); }
};
// Registered during static initialisation, before the tests start; the framework takes ownership
// of the object and deletes it.
const auto* const kFontCaches = ::testing::AddGlobalTestEnvironment(new FontCaches);

TEST_F(AssetgenOutput, FrameListsFollowTheLayoutAndFitTheirTextures) {
  // The keys in their required order, each with the element name its value must have. A rotated
  // value must be the element "false", so a turned frame fails here.
  const std::vector<std::pair<const char*, const char*>> fields = {
      {"x", "integer"},    {"y", "integer"},       {"w", "integer"},
      {"h", "integer"},    {"rotated", "false"},   {"offsetX", "real"},
      {"offsetY", "real"}, {"sourceW", "integer"}, {"sourceH", "integer"}};
  ASSERT_EQ(plists().size(), 12u);
  for (const fs::path& plist : plists()) {
    SCOPED_TRACE(plist.string());
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(plist.string().c_str()), tinyxml2::XML_SUCCESS);
    auto* root = doc.FirstChildElement("plist");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Attribute("version"), "1.0");
    auto* top = root->FirstChildElement("dict");
    ASSERT_NE(top, nullptr);
    auto* framesKey = top->FirstChildElement();
    ASSERT_STREQ(framesKey->Name(), "key");
    ASSERT_STREQ(framesKey->GetText(), "frames");
    auto* frames = framesKey->NextSiblingElement();
    ASSERT_STREQ(frames->Name(), "dict");
    auto* textureKey = frames->NextSiblingElement();
    ASSERT_STREQ(textureKey->GetText(), "texture");
    auto* texture = textureKey->NextSiblingElement();
    ASSERT_STREQ(texture->Name(), "string");
    // The list names its texture by the path below the output folder, with the extension .data: a
    // list at image/gold.plist must say image/gold.data. The size is then read from the .png
    // beside the list.
    fs::path stem = fs::relative(plist, dir_).replace_extension();
    EXPECT_EQ(std::string(texture->GetText()), stem.generic_string() + ".data");

    auto [texW, texH] = pngSize(fs::path(plist).replace_extension(".png"));
    std::vector<Rect> rects;
    // Steps over two elements at a time, from a key past its dict to the next key.
    for (auto* key = frames->FirstChildElement(); key;
         key = key->NextSiblingElement()->NextSiblingElement()) {
      ASSERT_STREQ(key->Name(), "key");
      auto* entry = key->NextSiblingElement();
      ASSERT_STREQ(entry->Name(), "dict");
      std::map<std::string, const tinyxml2::XMLElement*> values;
      auto* e = entry->FirstChildElement();
      for (const auto& [name, type] : fields) {
        ASSERT_NE(e, nullptr) << key->GetText();
        EXPECT_STREQ(e->GetText(), name) << key->GetText();
        e = e->NextSiblingElement();
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->Name(), type) << key->GetText() << " " << name;
        values[name] = e;
        e = e->NextSiblingElement();
      }
      // Nothing may follow the ninth field.
      EXPECT_EQ(e, nullptr) << key->GetText();
      Rect r{values["x"]->IntText(), values["y"]->IntText(), values["w"]->IntText(), values["h"]->IntText()};
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= texW && r.y + r.h <= texH)
          << key->GetText();
      int sourceW = values["sourceW"]->IntText(), sourceH = values["sourceH"]->IntText();
      EXPECT_LE(r.w, sourceW);
      EXPECT_LE(r.h, sourceH);
      // The trimmed part has to stay inside its source image, so its centre can move by at most
      // half of what was trimmed: a part 4 wide from a source 10 wide may be off by 3 either way.
      EXPECT_LE(std::abs(values["offsetX"]->DoubleText()), (sourceW - r.w) / 2.0) << key->GetText();
      EXPECT_LE(std::abs(values["offsetY"]->DoubleText()), (sourceH - r.h) / 2.0) << key->GetText();
      rects.push_back(r);
    }
    for (size_t i = 0; i < rects.size(); ++i) {
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const Rect &a = rects[i], &b = rects[j];
        // Two frames are apart when one ends at or before the start of the other on either axis,
        // so touching edges pass.
        bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
        EXPECT_TRUE(apart) << "frames " << i << " and " << j << " overlap";
      }
    }
  }
}

// Expands "{0..17}_{01..13}.png" into every name, padding numbers to the width of the bounds.
std::vector<std::string> expand(const std::string& pattern) {
  static const std::regex range(R"(\{(\d+)\.\.(\d+)\})");
  std::smatch m;
  // With no range left the text is a plain name, which also ends the recursion.
  if (!std::regex_search(pattern, m, range)) return {pattern};
  std::vector<std::string> names;
  // The lower bound sets the padding: {01..13} gives 01, 02 and so on, while {0..17} pads nothing.
  int width = static_cast<int>(m[1].length());
  for (int v = std::stoi(m[1]); v <= std::stoi(m[2]); ++v) {
    std::string number = std::to_string(v);
    number.insert(0, std::max(0, width - static_cast<int>(number.size())), '0');
    // The search finds the first range, so the prefix is already plain and only the rest needs
    // expanding. The pattern above gives 18 times 13, or 234 names, with the last number changing
    // fastest.
    for (const std::string& rest : expand(m.suffix().str()))
      names.push_back(m.prefix().str() + number + rest);
  }
  return names;
}

TEST_F(AssetgenOutput, EveryAssetOfTheListExists) {
  std::istringstream readme(readFile(ASSETGEN_README));
  std::map<std::string, std::map<std::string, Rect>> sheets;
  size_t checked = 0;
  for (std::string line; std::getline(readme, line);) {
    // Matches a table row whose first cell is a sheet path. The dashes of a separator row don't
    // match, and a row without names in backquotes adds nothing to check.
    static const std::regex row(R"(^\| ([\w/]+) \| (.*?) \| .*)");
    std::smatch m;
    if (!std::regex_match(line, m, row)) continue;
    std::string sheet = m[1];
    // Copied into a named string because the regex iterator below keeps pointing into it.
    std::string names = m[2];
    static const std::regex quoted("`([^`]+)`");
    for (auto it = std::sregex_iterator(names.begin(), names.end(), quoted); it != std::sregex_iterator();
         ++it) {
      for (const std::string& name : expand((*it)[1])) {
        ++checked;
        // These two folders hold loose image files, so a name is looked up on disk and not in a
        // frame list.
        if (sheet == "image/noPackingImages" || sheet == "background") {
          EXPECT_TRUE(fs::exists(dir_ / sheet / name)) << sheet << "/" << name;
          continue;
        }
        // Each frame list is parsed once, when its sheet first comes up.
        if (!sheets.count(sheet)) sheets[sheet] = framesOf(dir_ / (sheet + ".plist"));
        EXPECT_TRUE(sheets[sheet].count(name)) << name << " is not in " << sheet;
      }
    }
  }
  EXPECT_GT(checked, 0u) << "the asset list names no frame";
}

TEST_F(AssetgenOutput, TwoRunsWriteTheSameBytes) {
  fs::path again = dir_.string() + "-again";
  // The catalog is built again too, so the drawing has to repeat itself as well as the writing.
  OutputWriter::writeAll(AssetCatalog::build(), again.string());
  for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
    if (!entry.is_regular_file()) continue;
    fs::path twin = again / fs::relative(entry.path(), dir_);
    // A file the second run didn't write reads as empty and so differs from any twin with content.
    EXPECT_EQ(readFile(entry.path()), readFile(twin)) << entry.path();
  }
  fs::remove_all(again);
}

TEST(SheetPacker, TrimOffsetsPointFromTheSourceCentreToTheOpaquePart) {
  struct Case {
    Rect opaque;  // in a 10 x 8 image, y down
    double offsetX, offsetY;
  };
  // The offset runs from the image's centre to that of the opaque part, with y turned upwards. For
  // the second case the part's centre is (2, 1) and the image's is (5, 4), which gives 2 - 5 = -3
  // and 4 - 1 = 3.
  const Case cases[] = {
      {{0, 0, 10, 8}, 0, 0},  // nothing to trim
      {{0, 0, 4, 2}, -3, 3},  // top-left: left of centre and above it (y up)
      {{6, 5, 4, 3}, 3, -2.5},
      {{3, 2, 3, 3}, -0.5, 0.5},
  };
  for (const Case& c : cases) {
    Surface image = draw::paint(10, 8, [&](cairo_t* cr) {
      cairo_rectangle(cr, c.opaque.x, c.opaque.y, c.opaque.w, c.opaque.h);
      cairo_set_source_rgba(cr, 1, 0, 0, 1);
      cairo_fill(cr);
    });
    TrimRect trim = SheetPacker::trimOf(image);
    EXPECT_EQ(trim.x, c.opaque.x);
    EXPECT_EQ(trim.y, c.opaque.y);
    EXPECT_EQ(trim.w, c.opaque.w);
    EXPECT_EQ(trim.h, c.opaque.h);
    PlacedFrame placed = SheetPacker::describe("f", image, trim);
    EXPECT_DOUBLE_EQ(placed.offsetX, c.offsetX);
    EXPECT_DOUBLE_EQ(placed.offsetY, c.offsetY);
    EXPECT_EQ(placed.sourceW, 10);
    EXPECT_EQ(placed.sourceH, 8);
  }
}

TEST(SheetPacker, CopiesEachTrimmedFrameToItsPlace) {
  std::vector<Frame> frames;
  for (int i = 0; i < 3; ++i) {
    frames.push_back({"f" + std::to_string(i), draw::paint(20, 20, [&](cairo_t* cr) {
                        // Each frame has its own width, 8, 9 or 10, so a swapped frame would show.
                        cairo_rectangle(cr, 5, 6, 8 + i, 4);
                        cairo_set_source_rgba(cr, 0, 1, 0, 1);
                        cairo_fill(cr);
                      })});
  }
  PackedSheet sheet = SheetPacker::pack(frames);
  ASSERT_EQ(sheet.frames.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const PlacedFrame& f = sheet.frames[i];
    EXPECT_EQ(f.name, "f" + std::to_string(i));
    EXPECT_EQ(f.w, 8 + i);
    EXPECT_EQ(f.h, 4);
    // The first and last pixels of the placed frame must be opaque, and the one diagonally past
    // its corner clear, which pins down both the position and the size of the copy.
    EXPECT_EQ(sheet.texture.alphaAt(f.x, f.y), 255u);
    EXPECT_EQ(sheet.texture.alphaAt(f.x + f.w - 1, f.y + f.h - 1), 255u);
    EXPECT_EQ(sheet.texture.alphaAt(f.x + f.w, f.y + f.h), 0u) << "the gap after a frame stays clear";
  }
}

TEST(SheetPacker, CutsTheSheetToItsFramesAndKeepsAClearPixelAtEachEdge) {
  // Odd sizes that no power-of-two sheet fits closely: 5 frames of 45 x 37 need 47 x 39 each with the gap.
  std::vector<Frame> frames;
  for (int i = 0; i < 5; ++i) {
    frames.push_back({"f" + std::to_string(i), draw::paint(45, 37, [](cairo_t* cr) {
                        cairo_set_source_rgba(cr, 0, 0, 1, 1);
                        cairo_paint(cr);
                      })});
  }
  PackedSheet sheet = SheetPacker::pack(frames);
  // The left and top start at the sheet's far edges so that the first frame always lowers them.
  int right = 0, bottom = 0, left = sheet.texture.width(), top = sheet.texture.height();
  for (const PlacedFrame& f : sheet.frames) {
    right = std::max(right, f.x + f.w);
    bottom = std::max(bottom, f.y + f.h);
    left = std::min(left, f.x);
    top = std::min(top, f.y);
  }
  EXPECT_EQ(left, 1);
  EXPECT_EQ(top, 1);
  EXPECT_EQ(sheet.texture.width(), right + 1) << "one clear column after the rightmost frame, no more";
  EXPECT_EQ(sheet.texture.height(), bottom + 1) << "one clear row under the lowest frame, no more";
  // Allows half as much again as the frames need with their gaps: 5 * 47 * 39 is 9165, so the
  // limit is 13747. A 128 x 128 sheet would hold them but has 16384 pixels and fails.
  EXPECT_LE(sheet.texture.width() * sheet.texture.height(), 5 * 47 * 39 * 3 / 2) << "packed closely";
}

TEST(IconWriter, WritesEachPixelSizeAndAVectorOnlyScalableIconInAThemeTree) {
  fs::path dir = fs::temp_directory_path() / ("assetgen-icons-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  std::vector<std::string> written = IconWriter::writeAll(dir.string());
  // One PNG for each pixel size, plus the scalable icon.
  EXPECT_EQ(written.size(), IconWriter::pixelSizes().size() + 1);
  for (int size : IconWriter::pixelSizes()) {
    std::string n = std::to_string(size);
    fs::path png = dir / ("hicolor/" + n + "x" + n + "/apps/pelavo.png");
    EXPECT_EQ(pngSize(png), std::make_pair(size, size)) << png;
  }
  std::string svg = readFile(dir / "hicolor/scalable/apps/pelavo.svg");
  EXPECT_NE(svg.find("width=\"256px\" height=\"256px\""), std::string::npos) << svg.substr(0, 300);
  // A raster fallback inside would make the scalable icon blur when a desktop scales it.
  EXPECT_EQ(svg.find("<image"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
