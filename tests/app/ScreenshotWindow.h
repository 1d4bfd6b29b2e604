#pragma once
// The real GL driver in an offscreen window, for the tests that look at what was drawn: the frame
// read back by design point, and the pictures kept in the artifacts folder for people to review.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/platform/Context.h"
#include "engine/platform/DesktopShell.h"
#include "engine/scene/Director.h"

namespace app_test {

/// The window on the live context, which must exist before it and outlive it.
class ScreenshotWindow {
 public:
  ScreenshotWindow() : shell_(offscreen()) { std::filesystem::create_directories(PELAVO_ARTIFACTS_DIR); }

  kelp::DesktopShell& shell() { return shell_; }
  /// Draws the running scene into the back buffer.
  void draw() { shell_.drawFrame(); }
  /// Reads the back buffer, for at() and pixels().
  void read() { pixels_ = shell_.readFrame(width_, height_); }
  /// The RGBA pixels of the frame read last, rows from the top.
  const std::vector<unsigned char>& pixels() const { return pixels_; }
  /// The colour (RGBA) of the frame read last at design point `point`, y up.
  const unsigned char* at(kelp::Vec2 point) const {
    const kelp::Size visible = kelp::Context::current().director().getVisibleSize();
    const int x = static_cast<int>(point.x * static_cast<float>(width_) / visible.width);
    const int y = static_cast<int>(point.y * static_cast<float>(height_) / visible.height);
    return &pixels_[(static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) + x) * 4];
  }
  /// Keeps the back buffer as the PNG `file` in the artifacts folder.
  void keep(const std::string& file) {
    EXPECT_TRUE(shell_.writeScreenshot(std::string(PELAVO_ARTIFACTS_DIR) + "/" + file)) << file;
  }

 private:
  /// The SDL driver is chosen when the window opens, so it is set just before.
  static kelp::DesktopShell::Options offscreen() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    kelp::DesktopShell::Options options;
    options.window.vsync = false;
    return options;
  }

  kelp::DesktopShell shell_;
  std::vector<unsigned char> pixels_;
  int width_ = 0, height_ = 0;
};

}  // namespace app_test
