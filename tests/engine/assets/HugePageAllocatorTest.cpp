#include "engine/base/HugePageAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/Image.h"

namespace {

using kelp::PixelBytes;
using kelp::hugepages::kThreshold;

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

unsigned char patternAt(size_t i) {
  return static_cast<unsigned char>(i * 131 + (i >> 12));
}

void fill(PixelBytes& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = patternAt(i);
}

size_t firstDifference(const PixelBytes& bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (bytes[i] != patternAt(i)) return i;
  }
  return count;
}

bool startsOnAHugePage(const PixelBytes& bytes) {
  return reinterpret_cast<std::uintptr_t>(bytes.data()) % kHugePage == 0;
}

bool hugePagesOffered() {
  std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string text((std::istreambuf_iterator<char>(setting)), std::istreambuf_iterator<char>());
  return !text.empty() && text.find("[never]") == std::string::npos;
}

// The kilobytes of huge pages backing the mapping that holds `address`, from /proc/self/smaps.
long hugeKilobytesAround(const void* address) {
  auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t start = 0, end = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> start >> dash >> end && dash == '-') {
      inside = start <= at && at < end;
    } else if (inside && line.rfind("AnonHugePages:", 0) == 0) {
      return std::stol(line.substr(14));
    }
  }
  return -1;
}

TEST(HugePageAllocator, BlocksOfEverySizeKeepTheirBytesAsTheyGrowAndLargeOnesStartOnAHugePage) {
  const size_t sizes[] = {100, kThreshold - 1, kThreshold, kThreshold + 4095, (size_t{8} << 20) + 12345};
  for (size_t size : sizes) {
    SCOPED_TRACE(size);
    PixelBytes bytes(size);
    fill(bytes);
    EXPECT_EQ(startsOnAHugePage(bytes), size >= kThreshold);
    // Growing moves the bytes into a new block (small to large, large to larger); the old one is
    // given back with the size it was mapped with.
    bytes.resize(size * 2 + 1);
    EXPECT_EQ(firstDifference(bytes, size), size);
    EXPECT_EQ(startsOnAHugePage(bytes), bytes.capacity() >= kThreshold);
    bytes.resize(size);
    bytes.shrink_to_fit();
    EXPECT_EQ(firstDifference(bytes, size), size);
  }
}

TEST(HugePageAllocator, ALargePictureIsBackedByHugePagesWhereTheSystemOffersThem) {
  if (!hugePagesOffered()) GTEST_SKIP() << "this system offers no transparent huge pages";
  PixelBytes sheet(size_t{1024} * 2048 * 4);
  fill(sheet);
  // The kernel may fall back to small pages when it has no free 2 MB page at hand; the four
  // aligned ranges of the block rarely all miss.
  EXPECT_GE(hugeKilobytesAround(sheet.data()), 2048);
}

}  // namespace
