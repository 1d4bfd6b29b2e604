#pragma once
// The picture in the phone shell's surface, for tests that compare it across a lost GL context.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "app/PhoneApp.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace app_test {

/// The frame as it stands, drawn again without advancing the game and read back as RGBA rows.
inline std::vector<unsigned char> redrawnPicture(PhoneApp& app) {
  app.frame(0);
  const kelp::Size frame = app.context().director().getFrameSize();
  const int width = static_cast<int>(frame.width), height = static_cast<int>(frame.height);
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
  EXPECT_TRUE(app.context().renderer().readPixels(0, 0, width, height, pixels.data()));
  return pixels;
}

}  // namespace app_test
