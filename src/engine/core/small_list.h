#pragma once
// A list that keeps its first few entries inside its owner. Most scene objects hold one or two
// components and a few children, so building and tearing down a level makes and frees no
// separate list for them. Otherwise it behaves as a vector: entries in order, pointers to them
// stay valid until the list grows, erases move the later entries down.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace gw {

template <class T, std::size_t N>
class SmallList {
  static_assert(N > 0);

 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  SmallList() = default;
  SmallList(const SmallList& other) { append(other); }
  SmallList& operator=(const SmallList& other) {
    if (this != &other) {
      clear();
      append(other);
    }
    return *this;
  }
  ~SmallList() {
    clear();
    if (!inPlace()) ::operator delete(data_);
  }

  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& front() { return data_[0]; }
  const T& front() const { return data_[0]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }
  iterator begin() { return data_; }
  iterator end() { return data_ + size_; }
  const_iterator begin() const { return data_; }
  const_iterator end() const { return data_ + size_; }

  void reserve(std::size_t n) {
    if (n > capacity_) moveTo(n);
  }
  void push_back(const T& v) { emplace_back(v); }
  void push_back(T&& v) { emplace_back(std::move(v)); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size_ == capacity_) {
      // Made before the move: the value may be read from an entry of this very list.
      T made(std::forward<Args>(args)...);
      moveTo(capacity_ * 2);
      return *new (data_ + size_++) T(std::move(made));
    }
    return *new (data_ + size_++) T(std::forward<Args>(args)...);
  }
  iterator erase(const_iterator first, const_iterator last) {
    T* from = data_ + (first - data_);
    T* to = data_ + (last - data_);
    if (from == to) return from;
    T* newEnd = std::move(to, end(), from);
    std::destroy(newEnd, end());
    size_ -= static_cast<std::uint32_t>(to - from);
    return from;
  }
  void clear() {
    std::destroy(begin(), end());
    size_ = 0;
  }

 private:
  bool inPlace() const { return data_ == reinterpret_cast<const T*>(inPlace_); }
  void append(const SmallList& other) {
    reserve(other.size_);
    for (const T& v : other) new (data_ + size_++) T(v);
  }
  void moveTo(std::size_t capacity) {
    T* fresh = static_cast<T*>(::operator new(capacity * sizeof(T)));
    std::uninitialized_move(begin(), end(), fresh);
    std::destroy(begin(), end());
    if (!inPlace()) ::operator delete(data_);
    data_ = fresh;
    capacity_ = static_cast<std::uint32_t>(capacity);
  }

  T* data_ = reinterpret_cast<T*>(inPlace_);
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = N;
  alignas(T) std::byte inPlace_[N * sizeof(T)];
};

}  // namespace gw
