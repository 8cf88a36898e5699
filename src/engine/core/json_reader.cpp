#include "engine/core/json_reader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/excerpt.h"
#include "engine/core/json_scan.h"

namespace {

// The browser toolchain's library has no floating-point from_chars; strtod reads the same
// grammar there (the game never changes the C locale).
std::from_chars_result floatFromChars(const char* first, const char* last, double& out) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, out);
#else
  std::string token(first, last);
  char* end = nullptr;
  errno = 0;
  out = std::strtod(token.c_str(), &end);
  std::from_chars_result r{first + (end - token.c_str()), std::errc()};
  if (end == token.c_str()) r.ec = std::errc::invalid_argument;
  else if (errno == ERANGE) r.ec = std::errc::result_out_of_range;
  return r;
#endif
}

}  // namespace

namespace gw {

// Reads the text once, front to back. Each step takes the place to read from and returns the
// place after what it read, or null once it failed: the place stays in a register instead of a
// member that every store through a char pointer would force back to memory. Each value is
// written straight into its slot on a scratch stack, where it waits until its container closes;
// then the container's values move, as one block, into the tree's arrays. (A value written to a
// local and copied at once would be read back before its stores have settled, which stalls.)
class JsonBuilder {
 public:
  JsonBuilder(std::string_view text, int maxDepth, JsonTree& tree)
      : begin_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth), tree_(tree) {}

  bool run() {
    reserve();
    const char* p = begin_;
    if (end_ - p >= 3 && std::string_view(p, 3) == "\xEF\xBB\xBF") p += 3;  // byte order mark
    if (!(p = space(p))) return false;
    if (p == end_) return failed(p, "unexpected end of input; expected a value");
    scratch_.emplace_back();
    if (!(p = value(p, 0))) return false;
    if (!(p = space(p))) return false;
    if (p != end_) return failed(p, "unexpected " + found(p) + "; expected end of input");
    tree_.root_ = scratch_[0].value;
    return true;
  }

  std::string error;
  std::size_t errorAt = 0;
  std::size_t values = 0;

 private:
  // Room for what the text can hold at most, so the arrays never grow and a container can point
  // at its children as soon as it closes: every member has a ':' and every element but the
  // first of a list a ','.
  void reserve() {
    std::size_t colons = 0, separators = 0;
    // Counted in blocks into byte-sized sums, which the compiler turns into vector code.
    for (const char* q = begin_; q != end_;) {
      const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(end_ - q), 255);
      std::uint8_t c = 0, s = 0;
      for (std::size_t i = 0; i < n; ++i) {
        c = static_cast<std::uint8_t>(c + (q[i] == ':'));
        s = static_cast<std::uint8_t>(s + ((q[i] == ',') | (q[i] == '[')));
      }
      colons += c;
      separators += s;
      q += n;
    }
    tree_.members_.reserve(colons);
    tree_.elements_.reserve(separators);
  }

  std::nullptr_t fail(const char* at, std::string message) {
    error = std::move(message);
    errorAt = static_cast<std::size_t>(at - begin_);
    return nullptr;
  }
  bool failed(const char* at, std::string message) {
    fail(at, std::move(message));
    return false;
  }
  // What stands at p, for an error.
  std::string found(const char* p) const {
    if (p == end_) return "end of input";
    auto c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c >= 0x7f) return "byte " + std::to_string(c);
    return "'" + std::string(1, *p) + "'";
  }

  // Between tokens there is mostly nothing or a single space: settled here, inline.
  const char* space(const char* p) {
    if (p != end_ && *p == ' ') ++p;
    if (p == end_ || (static_cast<unsigned char>(*p) > ' ' && *p != '/')) return p;
    return spaceAndComments(p);
  }

  [[gnu::noinline]] const char* spaceAndComments(const char* p) {
    for (;;) {
      p = json_scan::skipBlanks(p, end_);
      if (p == end_ || *p != '/') return p;
      if (end_ - p < 2) return fail(p, "unexpected '/'; expected a comment");
      if (p[1] == '/') {
        p += 2;
        while (p != end_ && *p != '\n' && *p != '\r') ++p;
      } else if (p[1] == '*') {
        const char* close = nullptr;
        for (const char* q = p + 2; q + 1 < end_; ++q)
          if (q[0] == '*' && q[1] == '/') {
            close = q;
            break;
          }
        if (!close) return fail(p, "comment not closed; expected '*/'");
        p = close + 2;
      } else {
        return fail(p, "unexpected '/'; expected a comment");
      }
    }
  }

  // A value at p into the scratch slot `slot`; the caller has checked that p is not the end.
  // Inlined into the containers' loops, so a string or a number costs no call of its own.
  [[gnu::always_inline]] const char* value(const char* p, std::size_t slot) {
    ++values;
    switch (*p) {
      case '{':
        return object(p, slot);
      case '[':
        return array(p, slot);
      case '"': {
        std::string_view s;
        if (!(p = string(p, s))) return nullptr;
        JsonValue& out = scratch_[slot].value;
        out.kind_ = JsonValue::Kind::String;
        out.str_ = s.data();
        out.size_ = static_cast<std::uint32_t>(s.size());
        return p;
      }
      case 't':
        return literal(p, "true", scratch_[slot].value, JsonValue::Kind::Bool, true);
      case 'f':
        return literal(p, "false", scratch_[slot].value, JsonValue::Kind::Bool, false);
      case 'n':
        return literal(p, "null", scratch_[slot].value, JsonValue::Kind::Null, false);
      default:
        if (*p == '-' || (*p >= '0' && *p <= '9')) return number(p, scratch_[slot].value);
        return fail(p, "unexpected " + found(p) + "; expected a value");
    }
  }

  const char* literal(const char* p, std::string_view word, JsonValue& out, JsonValue::Kind kind,
                      bool b) {
    if (static_cast<std::size_t>(end_ - p) < word.size() || std::string_view(p, word.size()) != word)
      return fail(p, "invalid literal; expected a value");
    out.kind_ = kind;
    out.bool_ = b;
    return p + word.size();
  }

  bool enter(const char* p) {
    if (++depth_ <= maxDepth_) return true;
    return failed(p, "values nested deeper than " + std::to_string(maxDepth_) + " levels");
  }

  const char* array(const char* p, std::size_t slot) {
    if (!enter(p)) return nullptr;
    const std::size_t start = scratch_.size();
    if (!(p = space(p + 1))) return nullptr;
    if (p != end_ && *p == ']') {
      ++p;
    } else {
      for (;;) {
        if (p == end_) return fail(p, "unexpected end of input; expected a value");
        const std::size_t at = scratch_.size();
        scratch_.emplace_back();
        if (!(p = value(p, at))) return nullptr;
        if (!(p = space(p))) return nullptr;
        if (p != end_ && *p == ',') {
          if (!(p = space(p + 1))) return nullptr;
          continue;
        }
        if (p != end_ && *p == ']') {
          ++p;
          break;
        }
        return fail(p, "unexpected " + found(p) + "; expected ',' or ']'");
      }
    }
    std::vector<JsonValue>& into = tree_.elements_;
    const std::size_t n = scratch_.size() - start;
    if (!roomFor(into, n)) return fail(p, "more values than the text can hold");
    JsonValue& out = scratch_[slot].value;
    out.kind_ = JsonValue::Kind::Array;
    out.size_ = static_cast<std::uint32_t>(n);
    out.elems_ = into.data() + into.size();
    for (std::size_t i = start; i != scratch_.size(); ++i) into.push_back(scratch_[i].value);
    scratch_.resize(start);
    --depth_;
    return p;
  }

  const char* object(const char* p, std::size_t slot) {
    if (!enter(p)) return nullptr;
    const std::size_t start = scratch_.size();
    if (!(p = space(p + 1))) return nullptr;
    if (p != end_ && *p == '}') {
      ++p;
    } else {
      for (;;) {
        if (p == end_ || *p != '"') return fail(p, "unexpected " + found(p) + "; expected a key");
        const std::size_t at = scratch_.size();
        scratch_.emplace_back();
        if (!(p = string(p, scratch_[at].key))) return nullptr;
        if (!(p = space(p))) return nullptr;
        if (p == end_ || *p != ':') return fail(p, "unexpected " + found(p) + "; expected ':'");
        if (!(p = space(p + 1))) return nullptr;
        if (p == end_) return fail(p, "unexpected end of input; expected a value");
        if (!(p = value(p, at))) return nullptr;
        if (!(p = space(p))) return nullptr;
        if (p != end_ && *p == ',') {
          if (!(p = space(p + 1))) return nullptr;
          continue;
        }
        if (p != end_ && *p == '}') {
          ++p;
          break;
        }
        return fail(p, "unexpected " + found(p) + "; expected ',' or '}'");
      }
    }
    const std::size_t n = sortMembers(start);
    std::vector<JsonMember>& into = tree_.members_;
    if (!roomFor(into, n)) return fail(p, "more values than the text can hold");
    JsonValue& out = scratch_[slot].value;
    out.kind_ = JsonValue::Kind::Object;
    out.size_ = static_cast<std::uint32_t>(n);
    out.members_ = into.data() + into.size();
    auto first = scratch_.begin() + static_cast<std::ptrdiff_t>(start);
    into.insert(into.end(), first, first + static_cast<std::ptrdiff_t>(n));
    scratch_.resize(start);
    --depth_;
    return p;
  }

  // Sorts the members from `start` by key, keeping only the last of equal keys; returns how
  // many are left.
  std::size_t sortMembers(std::size_t start) {
    auto first = scratch_.begin() + static_cast<std::ptrdiff_t>(start);
    auto last = scratch_.end();
    auto less = [](const JsonMember& a, const JsonMember& b) { return jsonKeyLess(a.key, b.key); };
    if (last - first > 24) {
      std::stable_sort(first, last, less);
    } else {
      // Most objects are small: an insertion sort, stable and without a buffer.
      for (auto it = first + (first != last); it < last; ++it) {
        if (!less(*it, *(it - 1))) continue;
        JsonMember m = std::move(*it);
        auto hole = it;
        for (; hole != first && less(m, *(hole - 1)); --hole) *hole = std::move(*(hole - 1));
        *hole = std::move(m);
      }
    }
    // Of a run of equal keys the last one read stands.
    auto out = first;
    for (auto it = first; it != last;) {
      auto runEnd = it + 1;
      while (runEnd != last && sameKey(runEnd->key, it->key)) ++runEnd;
      if (out != runEnd - 1) *out = std::move(*(runEnd - 1));
      ++out;
      it = runEnd;
    }
    return static_cast<std::size_t>(out - first);
  }

  // Sorted neighbours mostly differ in length or first byte: settled without a call to compare.
  static bool sameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
  }

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  // One pass checks the grammar and gathers the digits. Most numbers in a scene are short, and
  // those are settled here, exactly: an integer of up to 18 digits; a decimal whose digits make
  // an integer of at most 2^53 and whose power of ten is at most 22 either way. Both then are
  // doubles that hold their values exactly, and one multiplication or division of the two
  // rounds as correctly as the general reader. Anything else is left to it.
  const char* number(const char* p, JsonValue& out) {
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int kMaxPow10 = 22;
    constexpr int kMaxDigits = 19;  // a 64-bit integer holds any 19 of them
    const char* start = p;
    const char* q = p;
    const bool negative = *q == '-';
    if (negative) ++q;
    if (q == end_ || !isDigit(*q)) return fail(q, "invalid number; expected a digit after '-'");
    std::uint64_t digits = 0;
    int count = 0;  // digits read, leading zeros included
    auto gather = [&](char c) {
      if (count < kMaxDigits) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      ++count;
    };
    if (*q == '0') {
      ++q;
      count = 1;
    } else {
      while (q != end_ && isDigit(*q)) gather(*q++);
    }
    bool isFloat = false;
    int decimals = 0;
    if (q != end_ && *q == '.') {
      isFloat = true;
      ++q;
      if (q == end_ || !isDigit(*q)) return fail(q, "invalid number; expected a digit after '.'");
      for (; q != end_ && isDigit(*q); ++q, ++decimals) gather(*q);
    }
    int exponent = 0;
    bool hugeExponent = false;
    if (q != end_ && (*q == 'e' || *q == 'E')) {
      isFloat = true;
      ++q;
      bool negativeExponent = false;
      if (q != end_ && (*q == '+' || *q == '-')) negativeExponent = *q++ == '-';
      if (q == end_ || !isDigit(*q))
        return fail(q, "invalid number; expected a digit in the exponent");
      for (; q != end_ && isDigit(*q); ++q) {
        if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
        else hugeExponent = true;
      }
      if (negativeExponent) exponent = -exponent;
    }
    if (!isFloat) {
      if (count <= 18) {
        if (negative) {
          out.kind_ = JsonValue::Kind::Int;
          out.int_ = -static_cast<std::int64_t>(digits);
        } else {
          out.kind_ = JsonValue::Kind::Uint;
          out.uint_ = digits;
        }
        return q;
      }
    } else if (!hugeExponent && count <= kMaxDigits && digits <= (std::uint64_t{1} << 53)) {
      const int power = exponent - decimals;
      if (power >= -kMaxPow10 && power <= kMaxPow10) {
        const double d = power < 0 ? static_cast<double>(digits) / kPow10[-power]
                                   : static_cast<double>(digits) * kPow10[power];
        out.kind_ = JsonValue::Kind::Float;
        out.float_ = negative ? -d : d;
        return q;
      }
    }
    return longNumber(start, q, isFloat, out);
  }

  const char* longNumber(const char* start, const char* q, bool isFloat, JsonValue& out) {
    if (!isFloat) {
      // An integer too large for 64 bits is read as a float, as the library does.
      if (*start == '-') {
        std::int64_t v = 0;
        auto r = std::from_chars(start, q, v);
        if (r.ec == std::errc() && r.ptr == q) {
          out.kind_ = JsonValue::Kind::Int;
          out.int_ = v;
          return q;
        }
      } else {
        std::uint64_t v = 0;
        auto r = std::from_chars(start, q, v);
        if (r.ec == std::errc() && r.ptr == q) {
          out.kind_ = JsonValue::Kind::Uint;
          out.uint_ = v;
          return q;
        }
      }
    }
    double d = 0;
    auto r = floatFromChars(start, q, d);
    if (r.ec == std::errc::result_out_of_range) {
      // Too small rounds to zero as strtod does; too large is an error.
      std::string token(start, q);
      d = std::strtod(token.c_str(), nullptr);
    } else if (r.ec != std::errc() || r.ptr != q) {
      return fail(start, "invalid number");
    }
    if (!std::isfinite(d))
      return fail(start, "number overflow parsing '" +
                             excerpt(std::string_view(start, static_cast<std::size_t>(q - start))) + "'");
    out.kind_ = JsonValue::Kind::Float;
    out.float_ = d;
    return q;
  }

  static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  bool hex4(const char* q, unsigned& out) {
    if (end_ - q < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
      int h = hexDigit(q[i]);
      if (h < 0) return false;
      out = out * 16 + static_cast<unsigned>(h);
    }
    return true;
  }
  // Length of the well-formed UTF-8 sequence at q, 0 if there is none.
  std::size_t utf8Length(const char* q) const {
    auto at = [&](std::ptrdiff_t i) { return q + i < end_ ? static_cast<unsigned char>(q[i]) : 0u; };
    unsigned c = at(0);
    auto cont = [&](std::ptrdiff_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
      unsigned b = at(i);
      return b >= lo && b <= hi;
    };
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
    if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
  }
  static void appendUtf8(unsigned cp, std::string& s) {
    if (cp < 0x80) {
      s += static_cast<char>(cp);
    } else if (cp < 0x800) {
      s += static_cast<char>(0xC0 | (cp >> 6));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += static_cast<char>(0xE0 | (cp >> 12));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (cp >> 18));
      s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // A string at p (on its opening quote). Without escapes it stays in the source text; most
  // strings are plain ASCII, settled here in one scan.
  const char* string(const char* p, std::string_view& out) {
    const char* first = p + 1;
    const char* q = json_scan::plainRunEnd(first, end_);
    if (q != end_ && *q == '"') {
      out = std::string_view(first, static_cast<std::size_t>(q - first));
      return q + 1;
    }
    return stringRest(first, q, out);
  }

  // The rest of a string from q, the first byte of it that needs a look.
  [[gnu::noinline]] const char* stringRest(const char* first, const char* q, std::string_view& out) {
    std::string* decoded = nullptr;
    for (;;) {
      if (!decoded) q = json_scan::plainRunEnd(q, end_);
      if (q == end_) return fail(q, "string not closed; expected '\"'");
      auto c = static_cast<unsigned char>(*q);
      if (c == '"') break;
      if (c < 0x20) return fail(q, "control character in a string; write it as an escape");
      if (c >= 0x80) {
        std::size_t n = utf8Length(q);
        if (n == 0) return fail(q, "invalid UTF-8 in a string");
        if (decoded) decoded->append(q, n);
        q += n;
        continue;
      }
      if (c != '\\') {
        if (decoded) *decoded += static_cast<char>(c);
        ++q;
        continue;
      }
      if (!decoded) {
        decoded = &tree_.decoded_.emplace_back(first, q);
      }
      if (q + 1 == end_) return fail(q + 1, "string not closed; expected '\"'");
      char e = q[1];
      q += 2;
      switch (e) {
        case '"':
        case '\\':
        case '/':
          *decoded += e;
          break;
        case 'b':
          *decoded += '\b';
          break;
        case 'f':
          *decoded += '\f';
          break;
        case 'n':
          *decoded += '\n';
          break;
        case 'r':
          *decoded += '\r';
          break;
        case 't':
          *decoded += '\t';
          break;
        case 'u': {
          unsigned cp = 0;
          if (!hex4(q, cp)) return fail(q, "'\\u' must be followed by 4 hex digits");
          q += 4;
          if (cp >= 0xDC00 && cp <= 0xDFFF)
            return fail(q, "a low surrogate '\\u' escape without a high one before it");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned low = 0;
            if (end_ - q < 6 || q[0] != '\\' || q[1] != 'u' || !hex4(q + 2, low) || low < 0xDC00 ||
                low > 0xDFFF)
              return fail(q, "a high surrogate '\\u' escape must be followed by a low one");
            q += 6;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          appendUtf8(cp, *decoded);
          break;
        }
        default:
          return fail(q - 1, "invalid escape in a string");
      }
    }
    if (static_cast<std::size_t>(q - first) > std::numeric_limits<std::uint32_t>::max())
      return fail(first, "string too long");
    out = decoded ? std::string_view(*decoded) : std::string_view(first, static_cast<std::size_t>(q - first));
    return q + 1;
  }

  // Whether n more fit without moving what the closed containers point at. reserve() made room
  // for all a text can hold, so this never fails; it keeps a miscount from leaving pointers
  // into freed memory.
  template <class T>
  static bool roomFor(const std::vector<T>& v, std::size_t n) {
    return v.capacity() - v.size() >= n;
  }

  const char* begin_;
  const char* end_;
  int maxDepth_;
  int depth_ = 0;
  JsonTree& tree_;
  std::vector<JsonMember> scratch_;  // open containers' values; an array's have no key
};

namespace {

std::string placeOf(std::string_view text, std::size_t offset) {
  if (offset > text.size()) offset = text.size();
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

JsonReadResult readJson(std::string_view text, int maxDepth, JsonTree& out) {
  JsonReadResult r;
  out = JsonTree();
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
    r.error = "text too large";
    return r;
  }
  JsonBuilder builder(text, maxDepth, out);
  bool ok = builder.run();
  r.values = builder.values;
  if (ok) {
    r.ok = true;
    return r;
  }
  out = JsonTree();
  r.error = placeOf(text, builder.errorAt) + ": " + excerpt(builder.error, 200);
  return r;
}

}  // namespace gw
