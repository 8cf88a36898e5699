#pragma once
// A parsed JSON document held in a few flat arrays: a load makes one allocation per few hundred
// values instead of one or more per value, and frees the whole document at once. Strings without
// escapes point into the source text, which must outlive the tree.
//
// The accessors are named like the JSON library's own (is_string, get<T>, items, contains), so
// field readers read as they would against that library. Object members are kept sorted by
// key, the last of duplicate keys winning, so they come out of items() in the same order, and
// with the same winner, as from a map.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace gw {

struct JsonMember;

class JsonValue {
 public:
  enum class Kind : std::uint8_t { Null, Bool, Int, Uint, Float, String, Array, Object };

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::Null; }
  bool is_boolean() const { return kind_ == Kind::Bool; }
  bool is_number() const { return kind_ == Kind::Int || kind_ == Kind::Uint || kind_ == Kind::Float; }
  bool is_number_integer() const { return kind_ == Kind::Int || kind_ == Kind::Uint; }
  bool is_number_unsigned() const { return kind_ == Kind::Uint; }
  bool is_number_float() const { return kind_ == Kind::Float; }
  bool is_string() const { return kind_ == Kind::String; }
  bool is_array() const { return kind_ == Kind::Array; }
  bool is_object() const { return kind_ == Kind::Object; }

  // Members of an object, elements of an array; 0 for null, 1 for any other value.
  std::size_t size() const;
  // The text of a string, empty for anything else.
  std::string_view text() const { return kind_ == Kind::String ? std::string_view(str_, size_) : std::string_view(); }

  // bool, std::string, or a number type; a number converts as the library's does, any other
  // mismatch gives the type's empty value (callers check the kind first).
  template <class T>
  T get() const;

  // An object's member, or null when missing or not an object.
  const JsonValue* find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  const JsonValue& operator[](std::string_view key) const;
  const JsonValue& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
  // An array's element; null past the end.
  const JsonValue& operator[](std::size_t i) const;
  const JsonValue& operator[](int i) const {
    return i < 0 ? null() : (*this)[static_cast<std::size_t>(i)];
  }
  std::string value(std::string_view key, const std::string& fallback) const;

  // An array's elements (nothing for any other value).
  const JsonValue* begin() const { return kind_ == Kind::Array ? elems_ : nullptr; }
  const JsonValue* end() const { return kind_ == Kind::Array ? elems_ + size_ : nullptr; }
  struct Members {
    const JsonMember* first = nullptr;
    const JsonMember* last = nullptr;
    const JsonMember* begin() const { return first; }
    const JsonMember* end() const { return last; }
  };
  // An object's members in key order (nothing for any other value).
  Members items() const;

  // Compact JSON text of the value, for error messages.
  std::string dump() const;

 private:
  friend class JsonBuilder;
  static const JsonValue& null();

  Kind kind_ = Kind::Null;
  std::uint32_t size_ = 0;  // string bytes, array elements or object members
  union {
    std::uint64_t uint_ = 0;
    bool bool_;
    std::int64_t int_;
    double float_;
    const char* str_;
    const JsonValue* elems_;
    const JsonMember* members_;
  };
};

// The order of an object's members: bytes compared as unsigned, as std::string_view does.
// Most keys differ in their first byte, which settles them without a call to compare.
inline bool jsonKeyLess(std::string_view a, std::string_view b) {
  if (!a.empty() && !b.empty() && a[0] != b[0])
    return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]);
  return a < b;
}

struct JsonMember {
  std::string_view key;  // into the source text, or into the tree's decoded strings
  JsonValue value;
};

// Owns a parsed document: its values and the strings that had escapes (a deque, so the views
// of them stay put while it grows and when the tree moves).
class JsonTree {
 public:
  JsonTree() = default;
  JsonTree(JsonTree&&) = default;
  JsonTree& operator=(JsonTree&&) = default;
  JsonTree(const JsonTree&) = delete;
  JsonTree& operator=(const JsonTree&) = delete;

  const JsonValue& root() const { return root_; }

 private:
  friend class JsonBuilder;
  JsonValue root_;
  std::vector<JsonValue> elements_;
  std::vector<JsonMember> members_;
  std::deque<std::string> decoded_;
};

template <class T>
T JsonValue::get() const {
  if constexpr (std::is_same_v<T, bool>) {
    return kind_ == Kind::Bool && bool_;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return std::string(text());
  } else {
    static_assert(std::is_arithmetic_v<T>, "get<T> reads bool, std::string or a number");
    switch (kind_) {
      case Kind::Int:
        return static_cast<T>(int_);
      case Kind::Uint:
        return static_cast<T>(uint_);
      case Kind::Float:
        if constexpr (std::is_integral_v<T>) {
          // Out of range would be undefined; callers check is_number_integer first anyway.
          if (!(float_ >= static_cast<double>(std::numeric_limits<T>::min()) &&
                float_ <= static_cast<double>(std::numeric_limits<T>::max())))
            return T{};
        }
        return static_cast<T>(float_);
      default:
        return T{};
    }
  }
}

}  // namespace gw
