/*
 * Turns a Cairo ARGB32 surface into a JPEG file by feeding libjpeg one repacked RGB row at a time.
 * The file handle closes itself when write ends, after the finish call has flushed the last bytes.
 */
#include "tools/assetgen/JpegWriter.h"

#include <jpeglib.h>
#include <cstdio>

#include <memory>
#include <stdexcept>
#include <vector>

namespace assetgen {

void JpegWriter::write(const std::string& path, const Surface& image, int quality) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path);

  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file.get());
  info.image_width = static_cast<JDIMENSION>(image.width());
  info.image_height = static_cast<JDIMENSION>(image.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first; the quality call then
  // adjusts the tables set up here.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);

  cairo_surface_flush(image.raw());
  const unsigned char* data = cairo_image_surface_get_data(image.raw());
  const int stride = cairo_image_surface_get_stride(image.raw());
  std::vector<unsigned char> row(static_cast<size_t>(image.width()) * 3);
  for (int y = 0; y < image.height(); ++y) {
    const auto* pixels = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < image.width(); ++x) {
      // Shifting the whole 32-bit word works on either byte order: 0xFF3366CC gives 0x33, 0x66,
      // 0xCC, and the alpha byte is dropped.
      row[x * 3 + 0] = static_cast<unsigned char>(pixels[x] >> 16);
      row[x * 3 + 1] = static_cast<unsigned char>(pixels[x] >> 8);
      row[x * 3 + 2] = static_cast<unsigned char>(pixels[x]);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
}

}  // namespace assetgen
