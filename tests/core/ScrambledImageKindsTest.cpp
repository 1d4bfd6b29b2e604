/*
 * Checks that registered image kinds turn a scrambled ".data" file into its picture. A tiny PNG is
 * made in memory, scrambled, and decoded through the registry, which picks the kind by file name.
 */
#include "core/ScrambledImageKinds.h"

#include <gtest/gtest.h>
#include <png.h>

#include "core/ImageDescrambler.h"
#include "engine/assets/ImageKindRegistry.h"

namespace {

// A 3 x 2 RGBA picture encoded as PNG in memory.
kelp::Bytes tinyPng() {
  kelp::Bytes out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 3;
  image.height = 2;
  image.format = PNG_FORMAT_RGBA;
  const unsigned char pixels[24] = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,   255, 255,
                                    10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};
  png_alloc_size_t size = 0;
  // Without a buffer libpng only reports the size needed; the second call writes the data and
  // updates the size, to which the vector is then cut.
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr);
  out.resize(size);
  png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr);
  out.resize(size);
  return out;
}

TEST(ScrambledImageKinds, DataFilesDescrambleIntoTheirPictureAndDamageNamesTheFile) {
  kelp::ImageKindRegistry registry;
  registerScrambledImageKinds(registry);
  const std::string& key = scrambleKey();
  kelp::Bytes header(scrambleHeaderLength(key), 0xA5), filler(scrambleHeaderLength(key), 0x5A);
  kelp::Bytes file = encodeImageData(tinyPng(), key, header, filler);

  kelp::ImageResult decoded = registry.decode("image/common_ui.data", file);
  ASSERT_TRUE(decoded.ok()) << decoded.error();
  EXPECT_EQ(decoded.image().width(), 3);
  // Pixel (2, 1) is the last of the six, bytes 20 to 23, holding 90, 100, 110, 120; its blue is
  // 110.
  EXPECT_EQ(decoded.image().pixelAt(2, 1).b, 110);

  // The same bytes as a ".d2" are no JPEG, and a cut file is refused before any read.
  EXPECT_FALSE(registry.decode("background/t_bg_1.d2", file).ok());
  // 40 bytes do not even hold the header and filler, 24 each.
  kelp::Bytes cut(file.begin(), file.begin() + 40);
  kelp::ImageResult refused = registry.decode("image/gold.data", cut);
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("image/gold.data"), std::string::npos) << refused.error();
}

}  // namespace
