#pragma once
// Storage for the components of one class: equal slots in chunks, so that the components of a
// class sit side by side and the frame walk, which goes in slot order, reads memory front to
// back instead of wherever the heap happened to put each one.
//
// A slot's place (chunk, then slot in the chunk) orders the frame walk within a class. The pool
// always hands out its lowest free place, so components made one after another, with nothing
// given back in between (a scene being loaded), take places in the order they are made.
//
// Threads: components are made on the main thread, but the last handle to one may be dropped
// on another (a task holding a handle), so taking and giving back a slot hold a short lock.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace gw::detail {

class SlotPool {
 public:
  SlotPool() = default;
  ~SlotPool();
  SlotPool(const SlotPool&) = delete;
  SlotPool& operator=(const SlotPool&) = delete;

  // The first request sets the slot size; a request of another size is not the pool's.
  bool serves(std::size_t size, std::size_t align);
  void* allocate(std::size_t size, std::size_t align);
  void deallocate(void* p);
  // The place of the slot handed out last (for the thread that asked for it).
  uint64_t lastPlace() const { return lastPlace_; }

  std::size_t slotsInUse() const;
  std::size_t chunkCount() const;

 private:
  struct Chunk {
    std::byte* memory = nullptr;
    uint32_t capacity = 0;
    uint32_t used = 0;
    uint32_t firstOpenWord = 0;   // no word of `taken` before this one has a free bit
    std::vector<uint64_t> taken;  // a bit per slot
  };
  struct Lock {
    explicit Lock(std::atomic_flag& f);
    ~Lock();
    std::atomic_flag& flag;
  };
  void addChunk();
  std::align_val_t chunkAlign() const;

  mutable std::atomic_flag busy_ = ATOMIC_FLAG_INIT;
  std::size_t size_ = 0;
  std::size_t align_ = 0;
  std::size_t header_ = 0;  // room before each object for its place
  std::size_t stride_ = 0;
  std::vector<Chunk> chunks_;
  std::size_t firstOpen_ = 0;  // no chunk before this one has a free slot
  uint64_t lastPlace_ = 0;
};

// One pool per class: Tag is the component class, whatever type the shared pointer's control
// block rebinds the allocator to.
template <class Tag>
SlotPool& slotPoolOf() {
  // Never destroyed: a handle may free its slot during the program's exit.
  static SlotPool& pool = *new SlotPool;
  return pool;
}

template <class T, class Tag>
struct PooledAllocator {
  using value_type = T;
  template <class U>
  struct rebind {
    using other = PooledAllocator<U, Tag>;
  };
  PooledAllocator() = default;
  template <class U>
  PooledAllocator(const PooledAllocator<U, Tag>&) {}

  T* allocate(std::size_t n) {
    if (n == 1 && slotPoolOf<Tag>().serves(sizeof(T), alignof(T)))
      return static_cast<T*>(slotPoolOf<Tag>().allocate(sizeof(T), alignof(T)));
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) {
    if (n == 1 && slotPoolOf<Tag>().serves(sizeof(T), alignof(T)))
      slotPoolOf<Tag>().deallocate(p);
    else
      std::allocator<T>().deallocate(p, n);
  }
  template <class U>
  bool operator==(const PooledAllocator<U, Tag>&) const {
    return true;
  }
};

}  // namespace gw::detail
