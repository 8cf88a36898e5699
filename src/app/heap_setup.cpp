#include "app/heap_setup.h"

#include <cstdint>
#include <cstdlib>  // first: it says whether this is glibc

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace gw {

void prepareHeap() {
#if defined(__linux__) && defined(__GLIBC__)
  constexpr std::uintptr_t kHugePage = 2u << 20;
  constexpr int kReserve = 64 << 20;  // more than the busiest level needs with its predecessor
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 2 * kReserve);
  mallopt(M_TOP_PAD, kReserve);
  // Grow the heap now, so that the reserve is one stretch of untouched address space.
  const auto from = reinterpret_cast<std::uintptr_t>(sbrk(0));
  void* volatile grow = std::malloc(kHugePage);  // volatile: the pair must not be optimised out
  std::free(grow);
  const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t first = (from + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = to & ~(kHugePage - 1);
  // Only advice: without huge pages (or under a sanitizer's own allocator) nothing changes.
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

}  // namespace gw
