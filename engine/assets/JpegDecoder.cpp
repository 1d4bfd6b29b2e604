#include "engine/assets/JpegDecoder.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <string>

namespace kelp {

namespace {

struct JpegErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

JpegErrorManager& managerOf(j_common_ptr cinfo) {
  return *reinterpret_cast<JpegErrorManager*>(cinfo->err);
}

[[noreturn]] void onError(j_common_ptr cinfo) {
  JpegErrorManager& manager = managerOf(cinfo);
  (*cinfo->err->format_message)(cinfo, manager.message);
  std::longjmp(manager.jump, 1);
}

// libjpeg only warns about a stream that ends early or has bad entropy-coded data, then fills
// the rest with grey. Such a file is broken, so those warnings fail the decode; trace messages
// and the harmless warnings about unknown header revisions stay silent.
void onMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;
  int code = cinfo->err->msg_code;
  if (code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM) return;
  onError(cinfo);
}

struct JpegOutput {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;
};

// Only trivially destructible locals here: libjpeg leaves this frame by longjmp on any error.
bool readJpeg(jpeg_decompress_struct& cinfo, JpegErrorManager& manager, ByteView bytes, JpegOutput& out) {
  if (setjmp(manager.jump)) return false;
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  if (cinfo.image_width > static_cast<JDIMENSION>(kMaxImageSide) ||
      cinfo.image_height > static_cast<JDIMENSION>(kMaxImageSide)) {
    std::snprintf(manager.message, sizeof manager.message, "image is %ux%u, larger than the %dx%d limit",
                  cinfo.image_width, cinfo.image_height, kMaxImageSide, kMaxImageSide);
    return false;
  }
  if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
    std::snprintf(manager.message, sizeof manager.message, "CMYK images are not supported");
    return false;
  }
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  out.width = static_cast<int>(cinfo.output_width);
  out.height = static_cast<int>(cinfo.output_height);
  size_t stride = static_cast<size_t>(out.width) * 4;
  out.pixels.resize(stride * out.height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.pixels.data() + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  return true;
}

}  // namespace

bool JpegDecoder::matchesSignature(ByteView bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

ImageResult JpegDecoder::decode(ByteView bytes) {
  if (bytes.empty()) return ImageResult::failure("JPEG: empty file");
  JpegErrorManager manager{};
  jpeg_decompress_struct cinfo{};
  cinfo.err = jpeg_std_error(&manager.pub);
  manager.pub.error_exit = onError;
  manager.pub.emit_message = onMessage;
  JpegOutput out;
  bool ok = readJpeg(cinfo, manager, bytes, out);
  jpeg_destroy_decompress(&cinfo);
  if (!ok) return ImageResult::failure(std::string("JPEG: ") + manager.message);
  return ImageResult::success(Image(out.width, out.height, std::move(out.pixels)));
}

}  // namespace kelp
