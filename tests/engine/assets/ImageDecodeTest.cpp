// Decoding PNG and JPEG bytes into RGBA8 and choosing the decoder from a path.
// The test pictures are encoded here with libpng and libjpeg, so every colour layout is at hand.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/ImageKindRegistry.h"
#include "engine/assets/JpegDecoder.h"
#include "engine/assets/PngDecoder.h"

// The case tables name only the fields that differ from the defaults; GCC would warn about the rest.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using kelp::Bytes;
using kelp::ImageResult;

// ---- PNG encoding ----

struct PngRecipe {
  // The defaults describe one 8-bit RGBA pixel, so a case names only what makes its layout
  // special.
  int width = 1;
  int height = 1;
  int colorType = PNG_COLOR_TYPE_RGBA;
  int bitDepth = 8;
  bool interlaced = false;
  Bytes rows;  // packed exactly as PNG stores them, 16-bit samples big-endian
  std::vector<png_color> palette;
  // One alpha value per palette entry, from entry 0 on. It may be shorter than the palette; PNG
  // treats the entries left over as opaque.
  Bytes paletteAlpha;
  // Pixels of exactly this colour become fully transparent. Grey pictures use its gray field, RGB
  // pictures its red, green and blue.
  std::optional<png_color_16> transparentColor;
};

// The write callback libpng calls with each piece of output. The io pointer is the Bytes that
// encodePng handed to png_set_write_fn, so the pieces collect there in order.
void appendToBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Test pictures are always valid, so libpng's default error handling (abort) is fine here.
Bytes encodePng(const PngRecipe& recipe) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, appendToBytes, nullptr);
  png_set_IHDR(png, info, recipe.width, recipe.height, recipe.bitDepth, recipe.colorType,
               recipe.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // The palette and the transparency must be set before png_write_info, which writes their chunks
  // ahead of the picture data.
  if (!recipe.palette.empty())
    png_set_PLTE(png, info, recipe.palette.data(), static_cast<int>(recipe.palette.size()));
  // One tRNS call serves both forms of transparency: the alpha list for palette pictures, or the
  // single colour for grey and RGB. The form not in use is passed as null.
  if (!recipe.paletteAlpha.empty() || recipe.transparentColor) {
    png_color_16 color = recipe.transparentColor.value_or(png_color_16{});
    png_set_tRNS(png, info, recipe.paletteAlpha.empty() ? nullptr : recipe.paletteAlpha.data(),
                 static_cast<int>(recipe.paletteAlpha.size()), recipe.transparentColor ? &color : nullptr);
  }
  png_write_info(png, info);
  // Taken from the byte count and not from width and depth, so packed rows work too: the 3-pixel
  // 1-bit row is 1 byte. rows must therefore hold height rows of equal length.
  size_t stride = recipe.rows.size() / recipe.height;
  std::vector<png_bytep> rowPointers;
  for (int y = 0; y < recipe.height; ++y)
    rowPointers.push_back(const_cast<png_bytep>(recipe.rows.data() + y * stride));
  // Takes whole rows even for an interlaced picture; libpng picks the pixels for the seven Adam7
  // passes itself.
  png_write_image(png, rowPointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// A picture whose every pixel differs, so a wrong row order or interlace pass shows.
Bytes patternRgba(int width, int height) {
  Bytes rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The casts keep the low 8 bits, so larger coordinates wrap round. Pixel (1, 1) is 38, 54,
      // 11, 253.
      rgba.insert(rgba.end(),
                  {static_cast<unsigned char>(x * 37 + y), static_cast<unsigned char>(y * 53 + x),
                   static_cast<unsigned char>(x * y * 11), static_cast<unsigned char>(255 - x - y)});
    }
  }
  return rgba;
}

// The recipe's default layout is already RGBA8, so the pattern goes in without conversion.
Bytes patternPng(int width, int height) {
  return encodePng({.width = width, .height = height, .rows = patternRgba(width, height)});
}

struct PngCase {
  const char* name;
  PngRecipe recipe;
  Bytes expected;  // RGBA8, rows top to bottom
};

// The expected bytes follow from PNG's sample rules. Low depths are stretched to the full range:
// the 4-bit samples 3 and 15 in 0x3F become 3 * 17 = 0x33 and 15 * 17 = 0xFF. Samples of 16 bits
// keep only their high byte: 0xFF00 must give 0xFF, where rounding 65280 / 257 would give 0xFE.
// Layouts without alpha get 255.
std::vector<PngCase> pngCases() {
  png_color red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0}, white{255, 255, 255};
  // Packed samples start at the high bit: 0b101 is white, black, white, and 0b00011011 is palette
  // entries 0, 1, 2, 3. In the palette case with alpha only entry 0 has a value, so red turns
  // transparent and blue stays opaque. A pixel matching the transparent colour keeps its colour
  // and loses only its alpha.
  return {
      {"rgba8", {.width = 2, .rows = {10, 20, 30, 40, 50, 60, 70, 80}}, {10, 20, 30, 40, 50, 60, 70, 80}},
      {"rgb8",
       {.width = 2, .colorType = PNG_COLOR_TYPE_RGB, .rows = {1, 2, 3, 4, 5, 6}},
       {1, 2, 3, 255, 4, 5, 6, 255}},
      {"gray8",
       {.width = 2, .colorType = PNG_COLOR_TYPE_GRAY, .rows = {0, 200}},
       {0, 0, 0, 255, 200, 200, 200, 255}},
      {"gray1",
       {.width = 3, .colorType = PNG_COLOR_TYPE_GRAY, .bitDepth = 1, .rows = {0b10100000}},
       {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
      {"gray4",
       {.width = 2, .colorType = PNG_COLOR_TYPE_GRAY, .bitDepth = 4, .rows = {0x3F}},
       {0x33, 0x33, 0x33, 255, 255, 255, 255, 255}},
      {"gray16",
       {.colorType = PNG_COLOR_TYPE_GRAY, .bitDepth = 16, .rows = {0x80, 0x7F}},
       {0x80, 0x80, 0x80, 255}},
      {"grayAlpha8", {.colorType = PNG_COLOR_TYPE_GRAY_ALPHA, .rows = {90, 128}}, {90, 90, 90, 128}},
      {"rgb16",
       {.colorType = PNG_COLOR_TYPE_RGB, .bitDepth = 16, .rows = {0xAB, 0xCD, 0x12, 0x34, 0xFF, 0x00}},
       {0xAB, 0x12, 0xFF, 255}},
      {"rgba16", {.bitDepth = 16, .rows = {1, 2, 3, 4, 5, 6, 7, 8}}, {1, 3, 5, 7}},
      {"palette8WithAlpha",
       {.width = 2,
        .colorType = PNG_COLOR_TYPE_PALETTE,
        .rows = {1, 0},
        .palette = {red, blue},
        .paletteAlpha = {0}},
       {0, 0, 255, 255, 255, 0, 0, 0}},
      {"palette2",
       {.width = 4,
        .colorType = PNG_COLOR_TYPE_PALETTE,
        .bitDepth = 2,
        .rows = {0b00011011},
        .palette = {red, green, blue, white}},
       {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}},
      {"grayWithTransparentValue",
       {.width = 2,
        .colorType = PNG_COLOR_TYPE_GRAY,
        .rows = {7, 8},
        .transparentColor = png_color_16{0, 0, 0, 0, 7}},
       {7, 7, 7, 0, 8, 8, 8, 255}},
      {"rgbWithTransparentColour",
       {.width = 2,
        .colorType = PNG_COLOR_TYPE_RGB,
        .rows = {1, 2, 3, 4, 5, 6},
        .transparentColor = png_color_16{0, 1, 2, 3, 0}},
       {1, 2, 3, 0, 4, 5, 6, 255}},
      {"interlacedRgba",
       {.width = 9, .height = 7, .interlaced = true, .rows = patternRgba(9, 7)},
       patternRgba(9, 7)},
  };
}

TEST(PngDecoder, ExpandsEveryColourLayoutToRgba8) {
  for (const PngCase& c : pngCases()) {
    SCOPED_TRACE(c.name);
    ImageResult result = kelp::PngDecoder::decode(encodePng(c.recipe));
    // ASSERT ends the test here, so image() is not asked of a failed result.
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result.image().width(), c.recipe.width);
    EXPECT_EQ(result.image().height(), c.recipe.height);
    EXPECT_EQ(result.image().pixels(), c.expected);
  }
}

// The chunk CRC as PNG defines it, so a test can damage chunk data behind a valid checksum.
uint32_t pngCrc(const unsigned char* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0u - (crc & 1u) is all ones when the bit shifted out is 1 and zero otherwise, so the
    // polynomial is mixed in only for a 1 bit, without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

// Returns where the chunk starts, which is its 4-byte length field; the type is at +4 and the data
// at +8. The search begins behind the 8-byte signature and goes byte by byte, not from chunk to
// chunk. Without a match it returns png.size().
size_t findChunk(const Bytes& png, const char* type) {
  for (size_t i = 8; i + 8 <= png.size(); ++i) {
    if (std::equal(type, type + 4, png.begin() + i + 4)) return i;
  }
  return png.size();
}

// Each byte is widened before the shift, so the top one does not run into a sign bit. The bytes 0,
// 0, 1, 12 give 268. The caller makes sure that four bytes are there.
uint32_t readBigEndian(const Bytes& bytes, size_t at) {
  return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
         bytes[at + 3];
}

// Flips a byte inside the first IDAT's compressed data and mends the CRC, so only zlib can notice.
Bytes withDamagedDeflateStream(Bytes png) {
  size_t idat = findChunk(png, "IDAT");
  uint32_t length = readBigEndian(png, idat);
  // The data starts 8 bytes into the chunk, so this is the middle of the compressed stream.
  png[idat + 8 + length / 2] ^= 0x5A;
  // A chunk's CRC covers the type and the data but not the length field, hence the start at +4 and
  // the 4 extra bytes.
  uint32_t crc = pngCrc(png.data() + idat + 4, length + 4);
  // Stored high byte first: the shifts are 24, 16, 8 and 0.
  for (int i = 0; i < 4; ++i) png[idat + 8 + length + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
  return png;
}

// Takes its bytes by value, so the caller's good picture stays whole for the next case.
Bytes cut(Bytes bytes, size_t length) {
  bytes.resize(length);
  return bytes;
}

// Changes the lowest bit only, the smallest damage a checksum has to catch. The position must lie
// inside the bytes.
Bytes flipped(Bytes bytes, size_t at) {
  bytes[at] ^= 0x01;
  return bytes;
}

TEST(PngDecoder, DamagedFilesGiveAnErrorThatSaysWhy) {
  const Bytes good = patternPng(32, 32);
  // The undamaged picture must decode, or the errors below would prove nothing about the damage.
  ASSERT_TRUE(kelp::PngDecoder::decode(good).ok());
  const size_t idat = findChunk(good, "IDAT");
  // The fixed offsets follow from the PNG layout. The signature takes 8 bytes, IHDR's length and
  // type 8 more, so the width is at 16 to 19 and byte 19 is its low end: 32 becomes 33. IHDR's 13
  // data bytes end at 28, which puts its checksum at 29 to 32. IEND has no data and takes 12
  // bytes: length, type and checksum.
  struct Case {
    const char* name;
    Bytes bytes;
    // A part of the expected error, so the rest of the wording may change.
    const char* message;
  } cases[] = {
      {"empty", {}, "signature"},
      {"cut inside the signature", cut(good, 5), "signature"},
      {"signature only", cut(good, 8), "ends before"},
      {"cut inside IHDR", cut(good, 20), "ends before"},
      {"cut after IHDR", cut(good, idat), "ends before"},
      {"cut inside IDAT", cut(good, idat + 30), "ends before"},
      {"cut before IEND", cut(good, good.size() - 12), "ends before"},
      {"last byte missing", cut(good, good.size() - 1), "ends before"},
      {"flipped width in IHDR", flipped(good, 19), "CRC"},
      {"flipped IHDR checksum", flipped(good, 30), "CRC"},
      {"flipped IDAT checksum", flipped(good, idat + 8 + readBigEndian(good, idat)), "CRC"},
      // Inflating runs ahead of the chunk's checksum, so zlib or the row filter notices first.
      {"flipped byte in IDAT", flipped(good, idat + 20), "PNG: "},
      {"damaged deflate stream", withDamagedDeflateStream(good), "PNG: "},
      {"not a PNG at all", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "signature"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageResult result = kelp::PngDecoder::decode(c.bytes);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find(c.message), std::string::npos) << result.error();
  }
}

// Width and height are limited separately, and 4096 itself is still accepted. The other side is 1
// pixel, so a limit on the pixel count could not be what refuses 4097.
TEST(PngDecoder, RefusesSidesOver4096) {
  struct Case {
    int width, height;
    bool accepted;
  } cases[] = {{4096, 1, true}, {1, 4096, true}, {4097, 1, false}, {1, 4097, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    ImageResult result = kelp::PngDecoder::decode(patternPng(c.width, c.height));
    EXPECT_EQ(result.ok(), c.accepted) << result.error();
    if (!c.accepted) {
      EXPECT_NE(result.error().find("exceeds user limit"), std::string::npos) << result.error();
    }
  }
}

// ---- JPEG encoding ----

struct JpegRecipe {
  // The defaults fit the 32 x 32 RGB picture that quadrantSamples(3) makes.
  int width = 32;
  int height = 32;
  J_COLOR_SPACE colorSpace = JCS_RGB;
  int components = 3;
  bool progressive = false;
  // Rows from top to bottom without padding, width * components bytes each; encodeJpeg reads
  // height of them.
  Bytes samples;
};

// As with PNG, the test's own pictures are valid; libjpeg's default error handling exits.
Bytes encodeJpeg(const JpegRecipe& recipe) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  // libjpeg needs the error handler in place before jpeg_create_compress, which may already report
  // through it.
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  // Starting from null and 0 makes jpeg_mem_dest allocate the buffer itself with malloc, which is
  // why it is given back with free below.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = recipe.width;
  cinfo.image_height = recipe.height;
  cinfo.input_components = recipe.components;
  cinfo.in_color_space = recipe.colorSpace;
  // Chooses the JPEG's settings from in_color_space, so that field must be set before. Quality and
  // progression come after, or the defaults would overwrite them.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  if (recipe.progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  size_t stride = static_cast<size_t>(recipe.width) * recipe.components;
  // jpeg_write_scanlines moves next_scanline on, which ends the loop and also picks the next row.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(recipe.samples.data() + stride * cinfo.next_scanline);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  // Finishing writes out what is left and sets buffer and size to their final values, so the copy
  // must come later. Destroying cinfo does not free the buffer.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

using Colour = std::array<unsigned char, 3>;
// In reading order: top left, top right, bottom left, bottom right.
constexpr std::array<Colour, 4> kQuadrantColours = {Colour{200, 30, 30}, Colour{30, 200, 30},
                                                    Colour{30, 30, 200}, Colour{220, 220, 40}};

// Four flat 16 x 16 quadrants: each is one whole block group, so chroma subsampling can't smear them.
Bytes quadrantSamples(int components) {
  Bytes samples;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Row of quadrants times 2 plus column: x = 20, y = 5 gives 0 * 2 + 1, the green one.
      const Colour& c = kQuadrantColours[(y / 16) * 2 + x / 16];
      // A greyscale picture uses the red value as its grey, so its quadrants are 200, 30, 30 and
      // 220.
      if (components == 1)
        samples.push_back(c[0]);
      else
        samples.insert(samples.end(), c.begin(), c.end());
    }
  }
  return samples;
}

Bytes quadrantJpeg() {
  return encodeJpeg({.samples = quadrantSamples(3)});
}

TEST(JpegDecoder, DecodesColourAndGreyscaleToOpaqueRgba8) {
  struct Case {
    const char* name;
    JpegRecipe recipe;
  } cases[] = {
      {"baseline colour", {.samples = quadrantSamples(3)}},
      {"progressive colour", {.progressive = true, .samples = quadrantSamples(3)}},
      {"greyscale", {.colorSpace = JCS_GRAYSCALE, .components = 1, .samples = quadrantSamples(1)}},
  };
  // JPEG is lossy, and the colour conversion rounds as well, so exact equality can't be asked.
  const int tolerance = 6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageResult result = kelp::JpegDecoder::decode(encodeJpeg(c.recipe));
    ASSERT_TRUE(result.ok()) << result.error();
    ASSERT_EQ(result.image().width(), 32);
    ASSERT_EQ(result.image().height(), 32);
    for (int q = 0; q < 4; ++q) {
      // The middle of each quadrant, away from the colour edges: q = 3 gives (24, 24).
      kelp::Image::Pixel p = result.image().pixelAt(8 + 16 * (q % 2), 8 + 16 * (q / 2));
      Colour want = kQuadrantColours[q];
      // Grey must come back with the same value in red, green and blue.
      if (c.recipe.components == 1) want = {want[0], want[0], want[0]};
      EXPECT_NEAR(p.r, want[0], tolerance) << "quadrant " << q;
      EXPECT_NEAR(p.g, want[1], tolerance) << "quadrant " << q;
      EXPECT_NEAR(p.b, want[2], tolerance) << "quadrant " << q;
    }
    // Alpha is the fourth byte of a pixel, at 3, 7, 11 and so on. ASSERT stops at the first wrong
    // one instead of printing up to 1024 failures.
    for (size_t i = 3; i < result.image().pixels().size(); i += 4) ASSERT_EQ(result.image().pixels()[i], 255);
  }
}

// Fills the middle of the entropy-coded scan with all-one bits, which no Huffman table may hold as a code.
Bytes withBadHuffmanData(Bytes jpeg) {
  size_t scan = 0;
  while (scan + 3 < jpeg.size() && !(jpeg[scan] == 0xFF && jpeg[scan + 1] == 0xDA)) ++scan;
  // The scan header's length counts its own two bytes but not the marker, so the coded data starts
  // at scan + 2 + length. With three components the length is 12, and the data starts 14 bytes
  // after the marker.
  size_t data = scan + 2 + (size_t(jpeg[scan + 2]) << 8 | jpeg[scan + 3]);
  // From the first coded byte up to just before the end marker.
  for (size_t i = data; i + 3 < jpeg.size(); i += 2) {
    jpeg[i] = 0xFF;
    jpeg[i + 1] = 0x00;  // a stuffed 0xFF, so the bits stay inside the scan
  }
  return jpeg;
}

// To libjpeg an early end of data or a bad Huffman code is only a warning, after which it goes on
// and makes up the pixels it lacks. The decoder must turn these into errors. Even a file that
// lacks nothing but its 2-byte end marker is refused.
TEST(JpegDecoder, DamagedFilesGiveAnErrorInsteadOfAGreyFilledPicture) {
  const Bytes good = quadrantJpeg();
  ASSERT_TRUE(kelp::JpegDecoder::decode(good).ok());
  struct Case {
    const char* name;
    Bytes bytes;
    const char* message;
  } cases[] = {
      {"empty", {}, "empty"},
      {"start marker only", cut(good, 2), "Premature end"},
      {"cut inside the headers", cut(good, 100), "Premature end"},
      {"cut inside the scan", cut(good, good.size() / 2 + 200), "Premature end"},
      {"end marker missing", cut(good, good.size() - 2), "Premature end"},
      {"bad Huffman data", withBadHuffmanData(good), "Corrupt JPEG data"},
      {"not a JPEG at all", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "Not a JPEG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageResult result = kelp::JpegDecoder::decode(c.bytes);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find(c.message), std::string::npos) << result.error();
  }
}

// The size limit matches the PNG decoder's: 4096 passes, and 4097 fails on either side. The error
// must give the size as width x height, so "4097x8" and "8x4097" also show that the two are not
// swapped.
TEST(JpegDecoder, RefusesCmykAndSidesOver4096) {
  struct Case {
    const char* name;
    JpegRecipe recipe;
    const char* message;  // nullptr when the file must decode
  } cases[] = {
      {"cmyk",
       {.width = 8, .height = 8, .colorSpace = JCS_CMYK, .components = 4, .samples = Bytes(8 * 8 * 4, 9)},
       "CMYK"},
      {"4096 wide", {.width = 4096, .height = 8, .samples = Bytes(4096 * 8 * 3, 50)}, nullptr},
      {"4097 wide", {.width = 4097, .height = 8, .samples = Bytes(4097 * 8 * 3, 50)}, "4097x8"},
      {"4097 high", {.width = 8, .height = 4097, .samples = Bytes(8 * 4097 * 3, 50)}, "8x4097"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageResult result = kelp::JpegDecoder::decode(encodeJpeg(c.recipe));
    if (!c.message) {
      EXPECT_TRUE(result.ok()) << result.error();
      continue;
    }
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find(c.message), std::string::npos) << result.error();
  }
}

// ---- choosing the kind ----

ImageResult scrambledStandIn(kelp::ByteView) {
  // Ignores the bytes and fails with a text of its own, by which a test can tell that this kind
  // was the one chosen.
  return ImageResult::failure("scrambled stand-in");
}

// The registry as the game leaves it: built-in kinds, then its two scrambled kinds.
kelp::ImageKindRegistry gameRegistry() {
  kelp::ImageKindRegistry registry;
  // Kinds are tried in the order they were added, so these two come after the built-in ones, and
  // .data comes before .d2.
  registry.addKind({".data"}, scrambledStandIn);
  registry.addKind({".d2"}, scrambledStandIn);
  return registry;
}

// The order of the kinds decides, not the place in the path: x.d2.data is .data because that kind
// was added first, and x.png.data is .png. A match in a folder name counts too, so
// sheets.png/inside.jpg is .png.
TEST(ImageKindRegistry, ChoosesTheFirstKindWithASubstringAnywhereInTheLowerCasedPath) {
  kelp::ImageKindRegistry registry = gameRegistry();
  struct Case {
    const char* path;
    const char* kind;  // first substring of the chosen kind, nullptr for none
  } cases[] = {
      {"a/B.PNG", ".png"},    {"x.data", ".data"},
      {"x.png.data", ".png"}, {"bg.d2", ".d2"},
      {"x.d2.data", ".data"}, {"photo.JPEG", ".jpg"},
      {"shot.jpg", ".jpg"},   {"tex.pvr.ccz", ".pvr"},
      {"tex.pkm", ".pvr"},    {"scan.TIF", ".tiff"},
      {"anim.webp", ".webp"}, {"sheets.png/inside.jpg", ".png"},
      {"noext", nullptr},     {"image/noPackingImages/pop_bg", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const kelp::ImageKind* kind = registry.kindForPath(c.path);
    if (!c.kind) {
      EXPECT_EQ(kind, nullptr);
      continue;
    }
    ASSERT_NE(kind, nullptr);
    // A kind may have several substrings. The first one identifies it here, so tex.pkm is expected
    // as .pvr and scan.TIF as .tiff.
    EXPECT_EQ(kind->substrings.front(), c.kind);
  }
}

// The content is looked at only when the path names no kind: noext decodes as PNG or JPEG by its
// first bytes. Once a kind matches, its decoder alone answers, so pic.png holding a JPEG fails.
// The expected errors begin with the path.
TEST(ImageKindRegistry, DecodesByKindOrBySignatureAndNamesThePathOnError) {
  kelp::ImageKindRegistry registry = gameRegistry();
  const Bytes png = patternPng(3, 2);
  const Bytes jpeg = quadrantJpeg();
  const Bytes junk = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  struct Case {
    const char* path;
    // A reference, so the pictures must be locals that outlive the table, as they are here.
    const Bytes& bytes;
    const char* message;  // nullptr when decoding must succeed
  } cases[] = {
      {"x.png.data", png, nullptr},
      {"a/B.PNG", png, nullptr},
      {"bg.jpeg", jpeg, nullptr},
      {"noext", png, nullptr},
      {"noext", jpeg, nullptr},
      {"noext", junk, "noext: unknown image format"},
      {"x.data", png, "x.data: scrambled stand-in"},
      {"pic.png", jpeg, "pic.png: PNG: not a PNG file"},
      {"tex.pvr", png, "tex.pvr: compressed texture (PVR, PKM) images are not supported"},
      {"a.tiff", png, "a.tiff: TIFF images are not supported"},
      {"a.webp", png, "a.webp: WebP images are not supported"},
  };
  for (const Case& c : cases) {
    // The path alone would not tell the three noext cases apart, so the expected outcome is added.
    SCOPED_TRACE(std::string(c.path) + " / " + (c.message ? c.message : "ok"));
    ImageResult result = registry.decode(c.path, c.bytes);
    if (!c.message) {
      EXPECT_TRUE(result.ok()) << result.error();
      continue;
    }
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find(c.message), std::string::npos) << result.error();
  }
}

}  // namespace
