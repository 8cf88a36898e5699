#pragma once
// One stored key of the game: its name and typed accessors over the process-wide store.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/persist/prefs.h"

namespace gw::store {

template <class T>
struct StoreKey {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> ||
                std::is_same_v<T, std::string>);
  std::string_view name;

  T get(T def = T{}) const {
    if constexpr (std::is_same_v<T, int>) {
      return prefs().getInt(name, def);
    } else if constexpr (std::is_same_v<T, float>) {
      return prefs().getFloat(name, def);
    } else {
      return prefs().getString(name, std::move(def));
    }
  }
  void set(const T& value) const {
    if constexpr (std::is_same_v<T, int>) {
      prefs().setInt(name, value);
    } else if constexpr (std::is_same_v<T, float>) {
      prefs().setFloat(name, value);
    } else {
      prefs().setString(name, value);
    }
  }
  bool has() const { return prefs().hasKey(name); }
};

// For a key set every frame with what is mostly the same value: the store is asked again only
// when the value differs from the last one written here or the store changed since.
template <class T>
class RepeatedWrite {
 public:
  void set(const StoreKey<T>& key, const T& value) {
    Prefs& p = prefs();
    if (written_ && p.changeStamp() == stamp_ && value == last_ && key.name == name_) return;
    key.set(value);
    written_ = true;
    last_ = value;
    name_ = key.name;
    stamp_ = p.changeStamp();
  }

 private:
  bool written_ = false;
  T last_{};
  std::string_view name_;
  std::uint64_t stamp_ = 0;
};

using IntKey = StoreKey<int>;
using FloatKey = StoreKey<float>;
using StringKey = StoreKey<std::string>;

}  // namespace gw::store
