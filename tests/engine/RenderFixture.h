#pragma once
// An engine context drawing into a real offscreen GLES window, with pictures made on the fly.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Context.h"
#include "engine/platform/DesktopShell.h"
#include "engine/scene/Director.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace kelp::test {

struct Rgba {
  int r, g, b, a;
};

inline bool near(Rgba actual, Rgba expected, int tolerance) {
  return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
         std::abs(actual.b - expected.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& out, Rgba c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

/// A picture under construction: solid rectangles on transparent pixels, rows from the top.
struct Picture {
  int width, height;
  std::vector<unsigned char> rgba;
  Picture(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  /// Fills the rectangle with its top-left corner at (x, y), y down.
  Picture& fill(int x, int y, int w, int h, Rgba c) {
    for (int row = y; row < y + h; ++row) {
      for (int col = x; col < x + w; ++col) {
        unsigned char* p = rgba.data() + (static_cast<size_t>(row) * width + col) * 4;
        p[0] = static_cast<unsigned char>(c.r), p[1] = static_cast<unsigned char>(c.g);
        p[2] = static_cast<unsigned char>(c.b), p[3] = static_cast<unsigned char>(c.a);
      }
    }
    return *this;
  }
};

/// Each test gets a context, a 1136 x 640 offscreen window (one pixel per design unit), a running
/// scene and a scratch asset folder on the file search path.
class RenderTest : public ::testing::Test {
 protected:
  static constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
      kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    assets = std::filesystem::temp_directory_path() /
             ("kelp-render-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(assets);
    context.files().setSearchPath({assets});
    DesktopShell::Options options;
    options.window.vsync = false;
    shell = std::make_unique<DesktopShell>(options);
    scene = Scene::create();
    context.director().runWithScene(scene);
  }

  void TearDown() override {
    context.director().shutdown();
    shell.reset();
    std::error_code ignored;
    std::filesystem::remove_all(assets, ignored);
  }

  /// Writes a picture as a PNG file in the scratch folder.
  void writePng(const std::string& name, const Picture& picture) {
    ASSERT_TRUE(PngWriter::write((assets / name).string(), picture.width, picture.height, picture.rgba));
  }
  void writeText(const std::string& name, const std::string& text) { std::ofstream(assets / name) << text; }

  /// A frame list entry in the sheet layout.
  static std::string frameEntry(const std::string& name, int x, int y, int w, int h, float offsetX = 0,
                                float offsetY = 0, int sourceW = -1, int sourceH = -1) {
    auto i = [](int v) { return "<integer>" + std::to_string(v) + "</integer>"; };
    auto r = [](float v) { return "<real>" + std::to_string(v) + "</real>"; };
    return "<key>" + name + "</key><dict><key>x</key>" + i(x) + "<key>y</key>" + i(y) + "<key>w</key>" +
           i(w) + "<key>h</key>" + i(h) + "<key>rotated</key><false/><key>offsetX</key>" + r(offsetX) +
           "<key>offsetY</key>" + r(offsetY) + "<key>sourceW</key>" + i(sourceW < 0 ? w : sourceW) +
           "<key>sourceH</key>" + i(sourceH < 0 ? h : sourceH) + "</dict>";
  }
  static std::string frameList(const std::string& entries, const std::string& texture) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
           entries + "</dict><key>texture</key><string>" + texture + "</string></dict></plist>";
  }

  /// Draws the running scene into the back buffer.
  void render() { shell->drawFrame(); }
  Renderer& renderer() { return context.renderer(); }
  /// The pixel at design point (x, y), y up, of the frame drawn last.
  Rgba at(int x, int y) {
    unsigned char p[4] = {};
    EXPECT_TRUE(renderer().readPixels(x, y, 1, 1, p));
    return {p[0], p[1], p[2], p[3]};
  }
  void expectColor(int x, int y, Rgba expected, int tolerance = 3) {
    Rgba actual = at(x, y);
    EXPECT_TRUE(near(actual, expected, tolerance))
        << "at (" << x << ", " << y << "): " << actual << " instead of " << expected;
  }
  /// The whole frame, for comparing two drawings.
  std::vector<unsigned char> grab() {
    int w = 0, h = 0;
    return shell->readFrame(w, h);
  }
  static int largestDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    if (a.size() != b.size()) return 256;
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
  }

  Context context;
  std::filesystem::path assets;
  std::unique_ptr<DesktopShell> shell;
  Scene* scene = nullptr;
};

}  // namespace kelp::test
