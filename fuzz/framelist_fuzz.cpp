// Frame lists arrive as outside bytes: any input must parse or fail cleanly.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/FrameList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto list = kelp::FrameList::parse(reinterpret_cast<const char*>(data), size, error);
  if (list) {
    for (const kelp::FrameListEntry& entry : list->frames) {
      // Parsed frames never carry negative rectangles.
      if (entry.rect.size.width < 0 || entry.rect.size.height < 0) __builtin_trap();
    }
  } else if (error.empty()) {
    __builtin_trap();
  }
  return 0;
}
