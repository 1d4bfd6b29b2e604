#include "engine/assets/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace kelp {

namespace {

constexpr size_t kSignatureSize = 8;

// Everything libpng's callbacks touch lives here, owned by decode(), so the function that
// calls setjmp keeps no locals whose values matter after a longjmp.
struct PngReadState {
  ByteView input;
  size_t offset = 0;
  std::string error;
  // libpng often gives the cause as a warning just before a generic error ("Invalid IHDR data").
  std::string lastWarning;
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;
  std::vector<png_bytep> rows;
};

PngReadState& stateOf(png_structp png) {
  return *static_cast<PngReadState*>(png_get_error_ptr(png));
}

[[noreturn]] void onError(png_structp png, png_const_charp message) {
  PngReadState& state = stateOf(png);
  state.error = message ? message : "unknown libpng error";
  if (!state.lastWarning.empty()) state.error += " (" + state.lastWarning + ")";
  png_longjmp(png, 1);
}

// Warnings alone (odd colour profiles, unknown ancillary chunks) don't stop a picture from being
// usable, so they are only kept to explain an error that may follow.
void onWarning(png_structp png, png_const_charp message) {
  if (message) stateOf(png).lastWarning = message;
}

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
  PngReadState& state = stateOf(png);
  if (length > state.input.size() - state.offset) png_error(png, "file ends before the image does");
  std::memcpy(out, state.input.data() + state.offset, length);
  state.offset += length;
}

// Asks libpng to turn whatever the file holds into 8-bit RGBA.
void requestRgba8(png_structp png, png_infop info) {
  png_byte colorType = png_get_color_type(png, info);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
    png_set_expand_gray_1_2_4_to_8(png);
  bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (hasTransparency) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !hasTransparency) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// Only trivially destructible locals here: libpng leaves this frame by longjmp on any error.
bool readPng(png_structp png, png_infop info, PngReadState& state) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_set_read_fn(png, nullptr, readFromMemory);
  png_read_info(png, info);
  requestRgba8(png, info);
  state.width = static_cast<int>(png_get_image_width(png, info));
  state.height = static_cast<int>(png_get_image_height(png, info));
  size_t stride = static_cast<size_t>(state.width) * 4;
  if (png_get_rowbytes(png, info) != stride) png_error(png, "unexpected row size after conversion to RGBA");
  state.pixels.resize(stride * state.height);
  state.rows.resize(state.height);
  for (int y = 0; y < state.height; ++y) state.rows[y] = state.pixels.data() + stride * y;
  png_read_image(png, state.rows.data());
  // Reading up to IEND makes a file cut after its last pixel row an error too.
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool PngDecoder::matchesSignature(ByteView bytes) {
  return bytes.size() >= kSignatureSize && png_sig_cmp(bytes.data(), 0, kSignatureSize) == 0;
}

ImageResult PngDecoder::decode(ByteView bytes) {
  if (!matchesSignature(bytes)) return ImageResult::failure("PNG: not a PNG file (bad signature)");
  PngReadState state;
  state.input = bytes;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
  if (!png) return ImageResult::failure("PNG: out of memory");
  png_infop info = png_create_info_struct(png);
  bool ok = info && readPng(png, info, state);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!ok)
    return ImageResult::failure("PNG: " + (state.error.empty() ? std::string("out of memory") : state.error));
  return ImageResult::success(Image(state.width, state.height, std::move(state.pixels)));
}

}  // namespace kelp
