#include "engine/core/json_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/excerpt.h"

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

// What a byte means to the reader's fast loops: blanks are skipped between tokens, and a
// plain run of a string ends at a stop (a quote, a backslash, a control or non-ASCII byte).
constexpr unsigned char kBlank = 1, kStop = 2;
constexpr std::array<unsigned char, 256> kCharClass = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[static_cast<std::size_t>(c)] = kStop;
  for (int c = 0x80; c < 0x100; ++c) t[static_cast<std::size_t>(c)] = kStop;
  t['"'] = kStop;
  t['\\'] = kStop;
  t[' '] = kBlank;
  t['\n'] = kBlank | kStop;
  t['\r'] = kBlank | kStop;
  t['\t'] = kBlank | kStop;
  return t;
}();

}  // namespace

namespace gw {

// Reads the text once, front to back. Finished values wait on a scratch stack until their
// container closes; then they move, as one block, into the tree's arrays.
class JsonBuilder {
 public:
  JsonBuilder(std::string_view text, int maxDepth, JsonTree& tree)
      : p_(text.data()), begin_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth),
        tree_(tree) {}

  bool run() {
    // Room for what the text can hold at most, so the arrays grow once: every member has a
    // ':' and every element but the first of a list a ','.
    std::size_t colons = 0, separators = 0;
    // Counted in blocks into byte-sized sums, which the compiler turns into vector code.
    for (const char* q = p_; q != end_;) {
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
    if (end_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") p_ += 3;  // byte order mark
    if (!skipSpace()) return false;
    if (p_ == end_) return fail("unexpected end of input; expected a value");
    JsonValue root;
    if (!parseValue(root)) return false;
    if (!skipSpace()) return false;
    if (p_ != end_) return fail("unexpected " + found() + "; expected end of input");
    tree_.root_ = root;
    link();
    return true;
  }

  std::string error;
  std::size_t errorAt = 0;
  std::size_t values = 0;

 private:
  bool fail(std::string message) {
    error = std::move(message);
    errorAt = static_cast<std::size_t>(p_ - begin_);
    return false;
  }
  // What stands at the current place, for an error.
  std::string found() const {
    if (p_ == end_) return "end of input";
    auto c = static_cast<unsigned char>(*p_);
    if (c < 0x20 || c >= 0x7f) return "byte " + std::to_string(c);
    return "'" + std::string(1, *p_) + "'";
  }

  // Scene files are indented: about half their bytes are runs of spaces after a line break.
  // Eight bytes at a time through those; a local pointer, as the member would be stored back
  // after every byte read (a char may alias it).
  static const char* skipBlanks(const char* p, const char* end) {
    while (p != end) {
      if constexpr (std::endian::native == std::endian::little) {
        if (end - p >= 8) {
          std::uint64_t w;
          std::memcpy(&w, p, 8);
          const std::uint64_t other = w ^ 0x2020202020202020ull;  // non-zero bytes: not a space
          if (other == 0) {
            p += 8;
            continue;
          }
          p += std::countr_zero(other) / 8;
        }
      }
      if (!(kCharClass[static_cast<unsigned char>(*p)] & kBlank)) break;
      ++p;
    }
    return p;
  }

  // Between tokens there is mostly nothing or a single space: settled here, inline.
  bool skipSpace() {
    const char* p = p_;
    if (p != end_ && *p == ' ') ++p;
    if (p == end_ || (!(kCharClass[static_cast<unsigned char>(*p)] & kBlank) && *p != '/')) {
      p_ = p;
      return true;
    }
    return skipSpaceAndComments();
  }

  bool skipSpaceAndComments() {
    for (;;) {
      p_ = skipBlanks(p_, end_);
      if (p_ == end_ || *p_ != '/') return true;
      if (end_ - p_ < 2) return fail("unexpected '/'; expected a comment");
      if (p_[1] == '/') {
        p_ += 2;
        while (p_ != end_ && *p_ != '\n' && *p_ != '\r') ++p_;
      } else if (p_[1] == '*') {
        const char* close = nullptr;
        for (const char* q = p_ + 2; q + 1 < end_; ++q)
          if (q[0] == '*' && q[1] == '/') {
            close = q;
            break;
          }
        if (!close) return fail("comment not closed; expected '*/'");
        p_ = close + 2;
      } else {
        return fail("unexpected '/'; expected a comment");
      }
    }
  }

  bool parseValue(JsonValue& out) {
    ++values;
    switch (*p_) {
      case '{':
        return parseObject(out);
      case '[':
        return parseArray(out);
      case '"': {
        std::string_view s;
        if (!parseString(s)) return false;
        out.kind_ = JsonValue::Kind::String;
        out.str_ = s.data();
        out.size_ = static_cast<std::uint32_t>(s.size());
        return true;
      }
      case 't':
        return literal("true", out, JsonValue::Kind::Bool, true);
      case 'f':
        return literal("false", out, JsonValue::Kind::Bool, false);
      case 'n':
        return literal("null", out, JsonValue::Kind::Null, false);
      default:
        if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return parseNumber(out);
        return fail("unexpected " + found() + "; expected a value");
    }
  }

  bool literal(std::string_view word, JsonValue& out, JsonValue::Kind kind, bool b) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
      return fail("invalid literal; expected a value");
    p_ += word.size();
    out.kind_ = kind;
    out.bool_ = b;
    return true;
  }

  bool enter() {
    if (++depth_ <= maxDepth_) return true;
    return fail("values nested deeper than " + std::to_string(maxDepth_) + " levels");
  }

  bool parseArray(JsonValue& out) {
    if (!enter()) return false;
    ++p_;
    const std::size_t start = elementScratch_.size();
    if (!skipSpace()) return false;
    if (p_ != end_ && *p_ == ']') {
      ++p_;
    } else {
      for (;;) {
        if (p_ == end_) return fail("unexpected end of input; expected a value");
        JsonValue v;
        if (!parseValue(v)) return false;
        elementScratch_.push_back(v);
        if (!skipSpace()) return false;
        if (p_ != end_ && *p_ == ',') {
          ++p_;
          if (!skipSpace()) return false;
          continue;
        }
        if (p_ != end_ && *p_ == ']') {
          ++p_;
          break;
        }
        return fail("unexpected " + found() + "; expected ',' or ']'");
      }
    }
    const std::size_t n = elementScratch_.size() - start;
    out.kind_ = JsonValue::Kind::Array;
    out.size_ = static_cast<std::uint32_t>(n);
    out.index_ = tree_.elements_.size();
    tree_.elements_.insert(tree_.elements_.end(), elementScratch_.begin() + static_cast<std::ptrdiff_t>(start),
                           elementScratch_.end());
    elementScratch_.resize(start);
    --depth_;
    return true;
  }

  bool parseObject(JsonValue& out) {
    if (!enter()) return false;
    ++p_;
    const std::size_t start = memberScratch_.size();
    if (!skipSpace()) return false;
    if (p_ != end_ && *p_ == '}') {
      ++p_;
    } else {
      for (;;) {
        if (p_ == end_ || *p_ != '"') return fail("unexpected " + found() + "; expected a key");
        std::string_view key;
        if (!parseString(key)) return false;
        if (!skipSpace()) return false;
        if (p_ == end_ || *p_ != ':') return fail("unexpected " + found() + "; expected ':'");
        ++p_;
        if (!skipSpace()) return false;
        if (p_ == end_) return fail("unexpected end of input; expected a value");
        JsonValue v;
        if (!parseValue(v)) return false;
        memberScratch_.push_back(JsonMember{key, v});
        if (!skipSpace()) return false;
        if (p_ != end_ && *p_ == ',') {
          ++p_;
          if (!skipSpace()) return false;
          continue;
        }
        if (p_ != end_ && *p_ == '}') {
          ++p_;
          break;
        }
        return fail("unexpected " + found() + "; expected ',' or '}'");
      }
    }
    const std::size_t n = sortMembers(start);
    out.kind_ = JsonValue::Kind::Object;
    out.size_ = static_cast<std::uint32_t>(n);
    out.index_ = tree_.members_.size();
    auto first = memberScratch_.begin() + static_cast<std::ptrdiff_t>(start);
    tree_.members_.insert(tree_.members_.end(), std::make_move_iterator(first),
                          std::make_move_iterator(first + static_cast<std::ptrdiff_t>(n)));
    memberScratch_.resize(start);
    --depth_;
    return true;
  }

  // Sorts the members from `start` by key, keeping only the last of equal keys; returns how
  // many are left.
  std::size_t sortMembers(std::size_t start) {
    auto first = memberScratch_.begin() + static_cast<std::ptrdiff_t>(start);
    auto last = memberScratch_.end();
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
      while (runEnd != last && runEnd->key == it->key) ++runEnd;
      if (out != runEnd - 1) *out = std::move(*(runEnd - 1));
      ++out;
      it = runEnd;
    }
    return static_cast<std::size_t>(out - first);
  }

  // Most numbers in a scene are short: an integer of up to 18 digits, or a decimal of up to 15
  // digits without an exponent. Those are read here, exactly: the digits fit a 64-bit integer,
  // and a decimal is one division of two doubles that hold their values exactly, which rounds
  // as correctly as the general reader. Anything else is left to it.
  static bool readShortNumber(const char* first, const char* last, bool isFloat, JsonValue& out) {
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = *first == '-';
    std::uint64_t digits = 0;
    int count = 0, decimals = 0;
    bool afterPoint = false;
    for (const char* c = first + negative; c != last; ++c) {
      if (*c == '.') {
        afterPoint = true;
        continue;
      }
      if (*c < '0' || *c > '9') return false;  // an exponent
      digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
      ++count;
      decimals += afterPoint;
    }
    if (!isFloat) {
      if (count > 18) return false;
      if (negative) {
        out.kind_ = JsonValue::Kind::Int;
        out.int_ = -static_cast<std::int64_t>(digits);
      } else {
        out.kind_ = JsonValue::Kind::Uint;
        out.uint_ = digits;
      }
      return true;
    }
    if (count > 15) return false;
    const double d = static_cast<double>(digits) / kPow10[decimals];
    out.kind_ = JsonValue::Kind::Float;
    out.float_ = negative ? -d : d;
    return true;
  }

  bool parseNumber(JsonValue& out) {
    const char* start = p_;
    const char* q = p_;
    if (*q == '-') ++q;
    if (q == end_ || !(*q >= '0' && *q <= '9')) {
      p_ = q;
      return fail("invalid number; expected a digit after '-'");
    }
    if (*q == '0') {
      ++q;
    } else {
      while (q != end_ && *q >= '0' && *q <= '9') ++q;
    }
    bool isFloat = false;
    if (q != end_ && *q == '.') {
      isFloat = true;
      ++q;
      if (q == end_ || !(*q >= '0' && *q <= '9')) {
        p_ = q;
        return fail("invalid number; expected a digit after '.'");
      }
      while (q != end_ && *q >= '0' && *q <= '9') ++q;
    }
    if (q != end_ && (*q == 'e' || *q == 'E')) {
      isFloat = true;
      ++q;
      if (q != end_ && (*q == '+' || *q == '-')) ++q;
      if (q == end_ || !(*q >= '0' && *q <= '9')) {
        p_ = q;
        return fail("invalid number; expected a digit in the exponent");
      }
      while (q != end_ && *q >= '0' && *q <= '9') ++q;
    }
    if (readShortNumber(start, q, isFloat, out)) {
      p_ = q;
      return true;
    }
    if (!isFloat) {
      // An integer too large for 64 bits is read as a float, as the library does.
      if (*start == '-') {
        std::int64_t v = 0;
        auto r = std::from_chars(start, q, v);
        if (r.ec == std::errc() && r.ptr == q) {
          out.kind_ = JsonValue::Kind::Int;
          out.int_ = v;
          p_ = q;
          return true;
        }
      } else {
        std::uint64_t v = 0;
        auto r = std::from_chars(start, q, v);
        if (r.ec == std::errc() && r.ptr == q) {
          out.kind_ = JsonValue::Kind::Uint;
          out.uint_ = v;
          p_ = q;
          return true;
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
      return fail("invalid number");
    }
    if (!std::isfinite(d)) return fail("number overflow parsing '" + excerpt(std::string_view(start, static_cast<std::size_t>(q - start))) + "'");
    out.kind_ = JsonValue::Kind::Float;
    out.float_ = d;
    p_ = q;
    return true;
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

  // A string at p_ (on its opening quote). Without escapes it stays in the source text;
  // otherwise its decoded form is kept by the tree.
  bool parseString(std::string_view& out) {
    const char* first = ++p_;
    const char* q = first;
    std::string* decoded = nullptr;
    for (;;) {
      // Most strings are plain ASCII without escapes: skip those bytes in one tight loop.
      if (!decoded)
        while (q != end_ && !(kCharClass[static_cast<unsigned char>(*q)] & kStop)) ++q;
      if (q == end_) {
        p_ = q;
        return fail("string not closed; expected '\"'");
      }
      auto c = static_cast<unsigned char>(*q);
      if (c == '"') break;
      if (c < 0x20) {
        p_ = q;
        return fail("control character in a string; write it as an escape");
      }
      if (c >= 0x80) {
        std::size_t n = utf8Length(q);
        if (n == 0) {
          p_ = q;
          return fail("invalid UTF-8 in a string");
        }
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
      if (q + 1 == end_) {
        p_ = q + 1;
        return fail("string not closed; expected '\"'");
      }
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
          if (!hex4(q, cp)) {
            p_ = q;
            return fail("'\\u' must be followed by 4 hex digits");
          }
          q += 4;
          if (cp >= 0xDC00 && cp <= 0xDFFF) {
            p_ = q;
            return fail("a low surrogate '\\u' escape without a high one before it");
          }
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned low = 0;
            if (end_ - q < 6 || q[0] != '\\' || q[1] != 'u' || !hex4(q + 2, low) || low < 0xDC00 ||
                low > 0xDFFF) {
              p_ = q;
              return fail("a high surrogate '\\u' escape must be followed by a low one");
            }
            q += 6;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          appendUtf8(cp, *decoded);
          break;
        }
        default:
          p_ = q - 1;
          return fail("invalid escape in a string");
      }
    }
    if (static_cast<std::size_t>(q - first) > std::numeric_limits<std::uint32_t>::max()) {
      p_ = first;
      return fail("string too long");
    }
    out = decoded ? std::string_view(*decoded) : std::string_view(first, static_cast<std::size_t>(q - first));
    p_ = q + 1;
    return true;
  }

  // Containers found their children by index while the arrays grew; now the arrays stand
  // still, so the indexes become pointers.
  void link() {
    auto fix = [this](JsonValue& v) {
      if (v.kind_ == JsonValue::Kind::Array)
        v.elems_ = tree_.elements_.data() + v.index_;
      else if (v.kind_ == JsonValue::Kind::Object)
        v.members_ = tree_.members_.data() + v.index_;
    };
    fix(tree_.root_);
    for (auto& e : tree_.elements_) fix(e);
    for (auto& m : tree_.members_) fix(m.value);
  }

  const char* p_;
  const char* begin_;
  const char* end_;
  int maxDepth_;
  int depth_ = 0;
  JsonTree& tree_;
  std::vector<JsonValue> elementScratch_;
  std::vector<JsonMember> memberScratch_;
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
