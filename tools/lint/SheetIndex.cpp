/*
 * Walks the asset folder, reads the frame list and texture of each sheet, and compares names
 * between sheets once all are in. readSheet fills frames_, which maps a sheet to its set of frame
 * names; reportSharedNames and the lookups work from that map. A sheet whose list cannot be read
 * or parsed gets no entry, while one with a bad texture keeps its frames and only misses the
 * bounds check.
 */
#include "tools/lint/SheetIndex.h"

#include <optional>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/FrameList.h"
#include "engine/assets/Image.h"
#include "engine/assets/ImageKindRegistry.h"
#include "engine/platform/Context.h"

namespace fs = std::filesystem;

namespace {

// The texture's size in pixels, or nothing (with the reason) when it cannot be read or decoded.
std::optional<std::pair<int, int>> textureSize(const std::string& name, std::string& error) {
  kelp::Context& context = kelp::Context::current();
  std::optional<kelp::Bytes> bytes = context.files().getFileData(name);
  if (!bytes) {
    error = "is missing or unreadable";
    return std::nullopt;
  }
  kelp::ImageResult image = context.imageKinds().decode(name, kelp::ByteView(bytes->data(), bytes->size()));
  if (!image) {
    error = "does not decode: " + image.error();
    return std::nullopt;
  }
  return std::make_pair(image.image().width(), image.image().height());
}

bool fitsInside(const kelp::FrameListEntry& frame, std::pair<int, int> size) {
  // A rotated frame lies on its side in the texture, so its width and height change places. A
  // rotated 40 x 20 frame at x = 70 needs 20 pixels across and fits a texture 100 wide; unrotated
  // it would reach 110. Touching the far edge is allowed.
  float w = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
  float h = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
  return frame.rect.origin.x >= 0 && frame.rect.origin.y >= 0 &&
         frame.rect.origin.x + w <= static_cast<float>(size.first) &&
         frame.rect.origin.y + h <= static_cast<float>(size.second);
}

}  // namespace

SheetIndex::SheetIndex(const fs::path& assetDir, LintReport& report) : report_(report) {
  std::error_code ec;
  // The error-code overloads set ec instead of throwing, and the loop ends once it is set.
  for (fs::recursive_directory_iterator it(assetDir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".plist") continue;
    fs::path relative = it->path().lexically_relative(assetDir);
    // Turns "fishes/fish_frame.plist" below the folder into the key "fishes/fish_frame".
    // generic_string() writes forward slashes on every platform, so keys match the names callers
    // ask for.
    readSheet(relative.replace_extension().generic_string());
  }
  reportSharedNames();
}

void SheetIndex::readSheet(const std::string& sheet) {
  const std::string listName = sheet + ".plist";
  std::optional<kelp::Bytes> bytes = kelp::Context::current().files().getFileData(listName);
  // Stands as the reason when there are no bytes to parse.
  std::string error = "cannot be read";
  std::optional<kelp::FrameList> list;
  if (bytes)
    list = kelp::FrameList::parse(reinterpret_cast<const char*>(bytes->data()), bytes->size(), error);
  if (!list) {
    report_.add(listName, 0, "", "is not a frame list the engine reads: " + error);
    return;
  }
  // Creates the entry even for a list without frames, so hasSheet is true for it.
  std::set<std::string>& names = frames_[sheet];
  const std::string textureName = sheet + ".data";
  std::optional<std::pair<int, int>> size = textureSize(textureName, error);
  if (!size) report_.add(textureName, 0, "", "the texture of " + listName + " " + error);
  for (const kelp::FrameListEntry& frame : list->frames) {
    if (!names.insert(frame.name).second) {
      report_.add(listName, 0, "frame " + frame.name, "is listed twice");
    }
    if (size && !fitsInside(frame, *size)) {
      report_.add(listName, 0, "frame " + frame.name,
                  "reaches outside its " + std::to_string(size->first) + " x " +
                      std::to_string(size->second) + " texture");
    }
  }
}

void SheetIndex::reportSharedNames() {
  std::map<std::string, std::string> owner;
  for (const auto& [sheet, names] : frames_) {
    for (const std::string& name : names) {
      // emplace leaves an existing owner in place. The map is walked in name order, so a frame in
      // sheets a, b and c is reported for b and for c, both times against a.
      auto [it, fresh] = owner.emplace(name, sheet);
      if (!fresh) {
        report_.add(sheet + ".plist", 0, "frame " + name,
                    "is also in " + it->second + ".plist: the frame cache keeps only the one loaded last");
      }
    }
  }
}

bool SheetIndex::hasFrame(const std::string& sheet, const std::string& frame) const {
  auto it = frames_.find(sheet);
  return it != frames_.end() && it->second.count(frame) != 0;
}
