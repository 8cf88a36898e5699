#pragma once
// The text reader's inner loops: runs of blanks between tokens, and the plain run of a string up
// to its first byte that needs a look (a quote, a backslash, a control or non-ASCII byte). Many
// bytes at a time: sixteen with SSE2 on x86-64, eight in a 64-bit word everywhere else (the
// browser build). Both ways give the same answer; the tests hold them side by side.
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gw::json_scan {

inline bool isBlank(unsigned char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
inline bool isStop(unsigned char c) { return c < 0x20 || c >= 0x80 || c == '"' || c == '\\'; }

namespace word {
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t kHigh = 0x8080808080808080ull;
constexpr std::uint64_t spread(unsigned char c) { return 0x0101010101010101ull * c; }

// The high bit of each byte set where that byte is not zero; exact per byte (no carry between
// bytes), unlike the usual borrow trick.
inline std::uint64_t nonZero(std::uint64_t x) { return (((x & kLow7) + kLow7) | x) & kHigh; }
inline std::uint64_t load(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}
// Index of the first marked byte in a word of high-bit marks, on a little-endian machine.
inline int firstMarked(std::uint64_t marks) { return std::countr_zero(marks) / 8; }
}  // namespace word

// The first byte at or after p that is not a blank, or end.
inline const char* skipBlanksPortable(const char* p, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    using namespace word;
    for (; end - p >= 8; p += 8) {
      const std::uint64_t w = load(p);
      const std::uint64_t other = nonZero(w ^ spread(' ')) & nonZero(w ^ spread('\n')) &
                                  nonZero(w ^ spread('\r')) & nonZero(w ^ spread('\t'));
      if (other) return p + firstMarked(other);
    }
  }
  while (p != end && isBlank(static_cast<unsigned char>(*p))) ++p;
  return p;
}

// The first byte at or after p that ends a string's plain run, or end.
inline const char* plainRunEndPortable(const char* p, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    using namespace word;
    for (; end - p >= 8; p += 8) {
      const std::uint64_t w = load(p);
      // Below 0x20 among the ASCII bytes: adding 0x60 to the low seven bits leaves bit 7 clear.
      const std::uint64_t control = ~((w & kLow7) + spread(0x60)) & kHigh;
      const std::uint64_t stops = (w & kHigh) | control | (~nonZero(w ^ spread('"')) & kHigh) |
                                  (~nonZero(w ^ spread('\\')) & kHigh);
      if (stops) return p + firstMarked(stops);
    }
  }
  while (p != end && !isStop(static_cast<unsigned char>(*p))) ++p;
  return p;
}

#if defined(__SSE2__)
inline const char* skipBlanks(const char* p, const char* end) {
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i blank = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))),
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))));
    const unsigned other = ~static_cast<unsigned>(_mm_movemask_epi8(blank)) & 0xFFFFu;
    if (other) return p + std::countr_zero(other);
  }
  return skipBlanksPortable(p, end);
}

inline const char* plainRunEnd(const char* p, const char* end) {
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // A signed compare: bytes from 0x80 up count as negative, so below 0x20 too.
    const __m128i stops = _mm_or_si128(
        _mm_cmplt_epi8(v, _mm_set1_epi8(0x20)),
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
    if (mask) return p + std::countr_zero(mask);
  }
  return plainRunEndPortable(p, end);
}
#else
inline const char* skipBlanks(const char* p, const char* end) { return skipBlanksPortable(p, end); }
inline const char* plainRunEnd(const char* p, const char* end) {
  return plainRunEndPortable(p, end);
}
#endif

}  // namespace gw::json_scan
