// Arbitrary bytes as both formation files: each load reads them whole or refuses them with an
// AssetError, and no formation holds more members than it has room for.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ScratchAssets.h"
#include "engine/assets/FileUtils.h"
#include "fish/FishGroup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzzing::ScratchAssets& assets = fuzzing::ScratchAssets::get();
  assets.write(FishGroup::kNormalFile, bytes);
  assets.write(FishGroup::kTideFile, bytes);
  FishGroup* library = FishGroup::getInstance();
  try {
    library->loadFishGroup();
  } catch (const kelp::AssetError&) {
    return 0;
  }
  for (bool tide : {false, true}) {
    library->setIsTideGroup(tide);
    int count = library->getSize();
    for (int i = 0; i < count; ++i) {
      const _Group* group = library->getGroup(i, tide);
      if (!group || group->memberCount < 0 || group->memberCount > _Group::kMaxMembers) __builtin_trap();
    }
    if (library->getGroup(count, tide) || library->getGroup(-1, tide)) __builtin_trap();
  }
  return 0;
}
