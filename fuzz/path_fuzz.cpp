// Arbitrary bytes as both path files: each load reads them whole or refuses them with an AssetError,
// and what it keeps stays inside the library's limits.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ScratchAssets.h"
#include "engine/assets/FileUtils.h"
#include "fish/FishPath.h"

// A load that throws skips the limit checks below; those apply only to a library that loaded
// normally.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzzing::ScratchAssets& assets = fuzzing::ScratchAssets::get();
  // Both files get the same bytes, so one input exercises the normal and the tide set alike.
  assets.write(FishPath::kNormalFile, bytes);
  assets.write(FishPath::kTideFile, bytes);
  FishPath* library = FishPath::getInstance();
  try {
    library->loadPath();
  } catch (const kelp::AssetError&) {
    return 0;
  }
  for (bool tide : {false, true}) {
    int bezier = library->getBezierSize(tide);
    int direct = library->getDirectSize(tide);
    if (bezier > static_cast<int>(FishPath::kMaxPaths) || direct > static_cast<int>(FishPath::kMaxPaths))
      __builtin_trap();
    for (int i = 0; i < bezier; ++i) {
      const _BezierPath* path = library->getBezierPath(i, tide);
      // Counts of 0 and of kMaxSegments itself pass; a null path at an index below the reported
      // size traps.
      if (!path || path->segmentCount < 0 || path->segmentCount > _BezierPath::kMaxSegments) __builtin_trap();
    }
    for (int i = 0; i < direct; ++i) {
      if (!library->getDirectPath(i, tide)) __builtin_trap();
    }
    // Indices run from 0 to size - 1: with three bezier paths, 0 to 2 must give a path, while 3
    // and -1 must give null.
    if (library->getBezierPath(bezier, tide) || library->getDirectPath(direct, tide) ||
        library->getBezierPath(-1, tide))
      __builtin_trap();
  }
  return 0;
}
