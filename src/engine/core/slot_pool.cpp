/*
 * Hands out equal slots from a growing row of chunks, with one bit per slot telling whether it is
 * taken. A small header just before each object names its chunk and slot, so giving it back needs
 * no search. firstOpen_ and firstOpenWord let the scan skip full chunks and words: allocate moves
 * them up, deallocate pulls them back. Chunk memory is released only with the pool.
 */
#include "engine/core/slot_pool.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <stdexcept>

namespace gw::detail {
namespace {
// Small first chunks keep a class with a handful of components cheap; later ones are large so
// a walk over many meets few chunk ends.
constexpr uint32_t kFirstChunkSlots = 16;
constexpr uint32_t kLargestChunkSlots = 1024;

struct SlotHeader {
  uint32_t chunk;
  uint32_t slot;
};

std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }
}  // namespace

SlotPool::Lock::Lock(std::atomic_flag& f) : flag(f) {
  // Spins until the holder clears the flag. Acquire here pairs with the release in the destructor,
  // so the next holder sees the pool as the last one left it.
  while (flag.test_and_set(std::memory_order_acquire)) {
  }
}
SlotPool::Lock::~Lock() { flag.clear(std::memory_order_release); }

bool SlotPool::serves(std::size_t size, std::size_t align) {
  if (size_ == 0) {
    Lock lock(busy_);
    if (size_ == 0) {
      size_ = size;
      align_ = std::max(align, alignof(SlotHeader));
      // A 40-byte object aligned to 16 gets 16 bytes of header room and a stride of 64.
      header_ = roundUp(sizeof(SlotHeader), align_);
      stride_ = roundUp(header_ + size_, align_);
    }
  }
  return size == size_ && std::max(align, alignof(SlotHeader)) == align_;
}

std::align_val_t SlotPool::chunkAlign() const {
  return std::align_val_t(std::max(align_, alignof(std::max_align_t)));
}

SlotPool::~SlotPool() {
  for (Chunk& c : chunks_) ::operator delete(c.memory, chunkAlign());
}

void SlotPool::addChunk() {
  // Chunks double from 16 slots; the shift stops at 6, so the seventh and later ones have 1024.
  const uint32_t slots =
      std::min(kLargestChunkSlots, kFirstChunkSlots << std::min<std::size_t>(chunks_.size(), 6));
  Chunk c;
  c.capacity = slots;
  // A 16-slot chunk uses part of its one word. The spare bits are not reached, because allocate
  // skips a chunk whose used count equals its capacity.
  c.taken.assign((slots + 63) / 64, 0);
  c.memory = static_cast<std::byte*>(::operator new(stride_* slots, chunkAlign()));
  chunks_.push_back(std::move(c));
}

void* SlotPool::allocate(std::size_t size, std::size_t align) {
  if (!serves(size, align)) throw std::logic_error("slot pool: a request of another size");
  Lock lock(busy_);
  while (firstOpen_ < chunks_.size() && chunks_[firstOpen_].used == chunks_[firstOpen_].capacity)
    ++firstOpen_;
  if (firstOpen_ == chunks_.size()) addChunk();
  Chunk& c = chunks_[firstOpen_];
  // A whole scene is made in a row: the scan starts where the last one found room.
  uint32_t w = c.firstOpenWord;
  while (~c.taken[w] == 0) ++w;
  c.firstOpenWord = w;
  // The lowest clear bit: a word ending in 0111 gives bit 3, which in word 1 is slot 67.
  const int bit = std::countr_one(c.taken[w]);
  c.taken[w] |= uint64_t{1} << bit;
  const uint32_t slot = w * 64 + static_cast<uint32_t>(bit);
  ++c.used;
  std::byte* at = c.memory + stride_ * slot;
  SlotHeader h{static_cast<uint32_t>(firstOpen_), slot};
  // Written right against the object, not at the slot's start, so deallocate finds it from the
  // pointer alone.
  std::memcpy(at + header_ - sizeof(SlotHeader), &h, sizeof h);
  lastPlace_ = (static_cast<uint64_t>(firstOpen_) << 32) | slot;
  return at + header_;
}

void SlotPool::deallocate(void* p) {
  SlotHeader h;
  std::memcpy(&h, static_cast<std::byte*>(p) - sizeof(SlotHeader), sizeof h);
  Lock lock(busy_);
  Chunk& c = chunks_[h.chunk];
  --c.used;
  c.taken[h.slot / 64] &= ~(uint64_t{1} << (h.slot % 64));
  c.firstOpenWord = std::min(c.firstOpenWord, h.slot / 64);
  firstOpen_ = std::min<std::size_t>(firstOpen_, h.chunk);
}

std::size_t SlotPool::slotsInUse() const {
  Lock lock(busy_);
  std::size_t n = 0;
  for (const Chunk& c : chunks_) n += c.used;
  return n;
}

std::size_t SlotPool::chunkCount() const {
  Lock lock(busy_);
  return chunks_.size();
}

}  // namespace gw::detail
