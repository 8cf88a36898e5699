#include "app/heap_setup.h"

#include <cstdint>
#include <cstdlib>  // first: it says whether this is glibc

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace gw {
#if defined(__linux__) && defined(__GLIBC__)
namespace {
// Never freed (see below); volatile, so the compiler keeps the allocation that nothing reads.
void* volatile heldBelowReserve = nullptr;
}  // namespace
#endif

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
  if (last <= first) return;
  madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  // The heap's free top starts below the first huge page, and a run would fill that stretch
  // page by page before it reaches the reserve. Hold it instead: a held block is never touched
  // but for its header, so it costs address space, not memory.
  const std::uintptr_t topStart = to - mallinfo2().keepcost;
  constexpr std::uintptr_t kChunkHeader = 2 * sizeof(void*);
  if (topStart + 2 * kChunkHeader >= first) return;
  heldBelowReserve = std::malloc(first - topStart - 2 * kChunkHeader);
  // Growing wrote a boundary tag into the reserve's first huge page before the advice, which
  // leaves that page to small pages. Everything there is free top now: drop it.
  if (first + kHugePage <= last) madvise(reinterpret_cast<void*>(first), kHugePage, MADV_DONTNEED);
#endif
}

}  // namespace gw
