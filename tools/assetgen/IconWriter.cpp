/*
 * Paints the program's icon once per output: PNGs at 48, 128 and 256 pixels, then one SVG. Each
 * picture is painted afresh at its own size by the same art::paintIcon. Relative names pass
 * through prepared, which makes the folders they need, and go back to the caller as the list of
 * what was written.
 */
#include "tools/assetgen/IconWriter.h"

#include <cairo-svg.h>

#include <filesystem>
#include <stdexcept>

#include "tools/assetgen/Surface.h"
#include "tools/assetgen/art/Art.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// The size the scalable icon declares; desktops scale it to whatever they show.
constexpr int kSvgSize = 256;

std::string prepared(const std::string& dir, const std::string& relative) {
  fs::create_directories((fs::path(dir) / relative).parent_path());
  return (fs::path(dir) / relative).string();
}

void writeSvg(const std::string& path) {
  cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), kSvgSize, kSvgSize);
  // Icon themes measure in pixels; Cairo would say points.
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(surface);
  art::paintIcon(cr, kSvgSize);
  cairo_destroy(cr);
  // Finishing writes out the rest of the document, so the status read after it also covers errors
  // in writing the file. It has to be read before the surface is destroyed.
  cairo_surface_finish(surface);
  cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path);
}

}  // namespace

const std::vector<int>& IconWriter::pixelSizes() {
  static const std::vector<int> sizes = {48, 128, 256};
  return sizes;
}

std::vector<std::string> IconWriter::writeAll(const std::string& dir) {
  std::vector<std::string> written;
  for (int size : pixelSizes()) {
    std::string relative =
        "hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/" + kName + ".png";
    Surface image(size, size);
    {
      Canvas canvas(image);
      art::paintIcon(canvas, size);
    }
    image.writePng(prepared(dir, relative));
    written.push_back(relative);
  }
  std::string svg = std::string("hicolor/scalable/apps/") + kName + ".svg";
  writeSvg(prepared(dir, svg));
  written.push_back(svg);
  return written;
}

}  // namespace assetgen
