/*
 * Writes a whole catalog to disk in three passes: packed sheets, then single images as PNG, then
 * backgrounds as JPEG. Each sheet is packed, saved and released before the next, so one packed
 * texture is held at a time. The returned reports cover the sheets alone, in catalog order. An
 * exception stops the run and leaves earlier files in place.
 */
#include "tools/assetgen/OutputWriter.h"

#include <filesystem>

#include "tools/assetgen/JpegWriter.h"
#include "tools/assetgen/PlistWriter.h"
#include "tools/assetgen/SheetPacker.h"

namespace assetgen {

namespace fs = std::filesystem;

std::vector<OutputWriter::SheetReport> OutputWriter::writeAll(const AssetCatalog& catalog,
                                                              const std::string& dir) {
  std::vector<SheetReport> reports;
  for (const SheetPlan& plan : catalog.sheets) {
    // A plan name such as image/cannon includes a folder, so the parent is created before the
    // files.
    fs::path base = fs::path(dir) / plan.name;
    fs::create_directories(base.parent_path());
    PackedSheet sheet = SheetPacker::pack(plan.frames);
    sheet.texture.writePng(base.string() + ".png");
    // The game loads a sheet's texture under its scrambled name; the frame list names it so.
    PlistWriter::write(base.string() + ".plist", sheet, plan.name + ".data");
    reports.push_back({plan.name, sheet.texture.width(), sheet.texture.height(), sheet.frames.size()});
  }
  fs::path singles = fs::path(dir) / "image" / "noPackingImages";
  fs::create_directories(singles);
  for (const Frame& single : catalog.singles)
    single.image.writePng((singles / (single.name + ".png")).string());
  fs::path backgrounds = fs::path(dir) / "background";
  fs::create_directories(backgrounds);
  for (const Frame& background : catalog.backgrounds) {
    JpegWriter::write((backgrounds / (background.name + ".jpg")).string(), background.image);
  }
  return reports;
}

}  // namespace assetgen
