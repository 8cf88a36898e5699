#pragma once
// One stored key of the game: its name and typed accessors over the process-wide store.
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

using IntKey = StoreKey<int>;
using FloatKey = StoreKey<float>;
using StringKey = StoreKey<std::string>;

}  // namespace gw::store
