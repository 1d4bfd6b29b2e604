#include "engine/base/HugePageAllocator.h"

#include <cstdint>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define KELP_HUGE_PAGES 1
#endif

namespace kelp::hugepages {

namespace {

#ifdef KELP_HUGE_PAGES
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t mappedSize(std::size_t bytes) {
  constexpr std::size_t kPage = 4096;
  return (bytes + kPage - 1) & ~(kPage - 1);
}

// Maps a huge page more than asked for and gives back what lies before the first huge-page boundary
// and after the block, so that the block starts on one: the kernel only backs whole, aligned 2 MB
// ranges with huge pages. A tail shorter than that stays in ordinary pages.
void* mapAligned(std::size_t bytes) {
  std::size_t size = mappedSize(bytes);
  void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  auto start = reinterpret_cast<std::uintptr_t>(mapped);
  std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1};
  if (aligned > start) munmap(mapped, aligned - start);
  std::uintptr_t end = start + size + kHugePage;
  if (end > aligned + size) munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
  void* block = reinterpret_cast<void*>(aligned);
  // Only a hint: with huge pages switched off the block is simply ordinary pages.
  madvise(block, size, MADV_HUGEPAGE);
  return block;
}
#endif

}  // namespace

void* allocate(std::size_t bytes) {
#ifdef KELP_HUGE_PAGES
  if (bytes >= kThreshold) {
    if (void* block = mapAligned(bytes)) return block;
    throw std::bad_alloc();
  }
#endif
  return ::operator new(bytes);
}

void deallocate(void* block, std::size_t bytes) noexcept {
#ifdef KELP_HUGE_PAGES
  if (bytes >= kThreshold) {
    munmap(block, mappedSize(bytes));
    return;
  }
#endif
  ::operator delete(block, bytes);
}

}  // namespace kelp::hugepages
