#pragma once
// An allocator for large buffers (decoded pictures) that asks the kernel for 2 MB pages.

#include <cstddef>
#include <new>

namespace kelp {

namespace hugepages {
/// Blocks of at least this size are mapped on their own, aligned to a huge page, and marked for
/// huge pages; smaller ones come from the ordinary heap.
inline constexpr std::size_t kThreshold = std::size_t{2} << 20;
void* allocate(std::size_t bytes);
void deallocate(void* block, std::size_t bytes) noexcept;
}  // namespace hugepages

/// A picture of 1024 x 2048 is 2,048 pages of 4 KB, and the kernel touches each of them when the
/// picture is first written and again when it is freed (at an upload, a scene's end and the exit);
/// in 2 MB pages it is four. Where huge pages are not to be had, the blocks are ordinary pages.
template <class T>
class HugePageAllocator {
 public:
  using value_type = T;

  HugePageAllocator() noexcept = default;
  template <class U>
  HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(hugepages::allocate(count * sizeof(T)));
  }
  void deallocate(T* block, std::size_t count) noexcept { hugepages::deallocate(block, count * sizeof(T)); }

  template <class U>
  bool operator==(const HugePageAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace kelp
