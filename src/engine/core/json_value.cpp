/*
 * Looks things up in a parsed value and turns it back into compact JSON text. A lookup that
 * misses, or is made on the wrong kind, yields a shared null value or the caller's fallback, so
 * chains such as v["a"]["b"] need no check between steps. For output, dump() hands one string down
 * through dumpValue, which appends to it and calls itself for each element or member. That
 * recursion goes as deep as the tree is nested, so it relies on the depth limit applied at
 * reading.
 */
#include "engine/core/json_value.h"

#include <charconv>
#include <cstdio>
#include <type_traits>
#include <version>

namespace gw {

// One static instance serves all misses, so the reference returned stays valid whichever tree was
// asked.
const JsonValue& JsonValue::null() {
  static const JsonValue value{};
  return value;
}

std::size_t JsonValue::size() const {
  switch (kind_) {
    case Kind::Null:
      return 0;
    case Kind::Array:
    case Kind::Object:
      return size_;
    default:
      return 1;
  }
}

const JsonValue* JsonValue::find(std::string_view key) const {
  if (kind_ != Kind::Object) return nullptr;
  const JsonMember* lo = members_;
  std::size_t n = size_;
  // Most objects have a handful of members: a scan that compares lengths first beats a
  // binary search of full compares.
  if (n <= 8) {
    for (const JsonMember* m = lo; m != lo + n; ++m)
      if (m->key.size() == key.size() && m->key == key) return &m->value;
    return nullptr;
  }
  // Finds the first member whose key is not less than the one sought, which needs the members
  // sorted by jsonKeyLess. With 9 members, half is 4: a smaller key there leaves the 4 after it,
  // otherwise the 4 before it.
  while (n > 0) {
    std::size_t half = n / 2;
    if (jsonKeyLess(lo[half].key, key)) {
      lo += half + 1;
      n -= half + 1;
    } else {
      n = half;
    }
  }
  // When every key is smaller, lo ends one past the last member and must not be read.
  if (lo != members_ + size_ && lo->key == key) return &lo->value;
  return nullptr;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
  const JsonValue* v = find(key);
  return v ? *v : null();
}

const JsonValue& JsonValue::operator[](std::size_t i) const {
  return kind_ == Kind::Array && i < size_ ? elems_[i] : null();
}

std::string JsonValue::value(std::string_view key, const std::string& fallback) const {
  const JsonValue* v = find(key);
  // A member of another kind gives the fallback too: a number under the key is not converted.
  return v && v->is_string() ? std::string(v->text()) : fallback;
}

JsonValue::Members JsonValue::items() const {
  if (kind_ != Kind::Object) return {};
  return {members_, members_ + size_};
}

namespace {

void dumpString(std::string_view s, std::string& out) {
  static const char* const kHex = "0123456789abcdef";
  out += '"';
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

template <class N>
void dumpNumber(N n, std::string& out) {
  // Ample for the longest results, about 24 characters for a double and 20 for a 64-bit integer,
  // so neither branch checks for overflow.
  char buf[64];
#if !defined(__cpp_lib_to_chars)
  // The browser toolchain's library has no floating-point to_chars: 17 digits round-trip.
  if constexpr (std::is_floating_point_v<N>) {
    int len = std::snprintf(buf, sizeof buf, "%.17g", n);
    out.append(buf, static_cast<std::size_t>(len));
  } else
#endif
  {
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, r.ptr);
  }
}

void dumpValue(const JsonValue& v, std::string& out) {
  switch (v.kind()) {
    case JsonValue::Kind::Null:
      out += "null";
      break;
    case JsonValue::Kind::Bool:
      out += v.get<bool>() ? "true" : "false";
      break;
    case JsonValue::Kind::Int:
      dumpNumber(v.get<std::int64_t>(), out);
      break;
    case JsonValue::Kind::Uint:
      dumpNumber(v.get<std::uint64_t>(), out);
      break;
    case JsonValue::Kind::Float: {
      // The search below must skip text already in the output, where an earlier "true" holds an e.
      // So 3.0 prints as "3" and gains ".0", while "1e+20" stays.
      const std::size_t start = out.size();
      dumpNumber(v.get<double>(), out);
      // Keep it reading as a float, as the source did.
      if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
      break;
    }
    case JsonValue::Kind::String:
      dumpString(v.text(), out);
      break;
    case JsonValue::Kind::Array: {
      out += '[';
      bool first = true;
      for (const JsonValue& e : v) {
        if (!first) out += ',';
        first = false;
        dumpValue(e, out);
      }
      out += ']';
      break;
    }
    case JsonValue::Kind::Object: {
      out += '{';
      bool first = true;
      for (const auto& [key, member] : v.items()) {
        if (!first) out += ',';
        first = false;
        dumpString(key, out);
        out += ':';
        dumpValue(member, out);
      }
      out += '}';
      break;
    }
  }
}

}  // namespace

std::string JsonValue::dump() const {
  std::string out;
  dumpValue(*this, out);
  return out;
}

}  // namespace gw
