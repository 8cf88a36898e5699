// The text reader's quick ways: numbers read without the general reader must be the very
// doubles it gives, and the many-bytes-at-a-time loops must stop where a byte-at-a-time one does.
#include "engine/core/json_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/json_reader.h"

namespace gw {
namespace {

TEST(JsonNumbers, HardCasesReadBitForBitAsStrtod) {
  // Near the quick way's edges (digits up to 2^53, powers of ten up to 22 either way, 19
  // digits) and the classic hard roundings.
  const char* floats[] = {
      "1e-7", "-1e-7", "9007199254740993.0", "9007199254740992.0", "9007199254740992e-22",
      "9007199254740993e-22", "2.2250738585072014e-308", "2.2250738585072011e-308",
      "4.9406564584124654e-324", "1.7976931348623157e-308", "179.76931348623157e306", "1e22",
      "1e23", "1e-22", "1e-23", "123456789012345678e-5", "0.000000000000000001",
      "0.0000000000000000001", "1234567890123456789.0", "7.0e-10", "-0e0", "0e5", "0.0e-400",
      "1.5e+3", "3E2", "8.589973e9", "2.5e-5", "0.1", "0.2", "0.30000000000000004",
      "1.0000000000000002", "4.35", "100.0", "6.02214076e23", "9999999999999999e-16",
      "0.9999999999999999", "1e0000000000000000000001", "1e-0000000000000000000001"};
  for (const char* f : floats) {
    JsonTree tree;
    ASSERT_TRUE(readJson(f, 4, tree).ok) << f;
    ASSERT_TRUE(tree.root().is_number_float()) << f;
    const double want = std::strtod(f, nullptr), got = tree.root().get<double>();
    EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0) << f << ": " << got << " != " << want;
  }
  // As integers they stay exact, where a double would not.
  JsonTree tree;
  ASSERT_TRUE(readJson("[9007199254740993, -9007199254740993]", 4, tree).ok);
  EXPECT_EQ(tree.root()[0].get<std::uint64_t>(), 9007199254740993ull);
  EXPECT_EQ(tree.root()[1].get<std::int64_t>(), -9007199254740993ll);
}

// The wide way (on this machine) and the one-word way (the browser build's) against a byte at
// a time, from every start and to ends around the word sizes.
TEST(JsonScan, BothWaysStopWhereAByteAtATimeDoes) {
  const char blanks[] = {' ', '\n', '\r', '\t'};
  const char others[] = {'x', '"', '\\', '\x1f', '\x7f', '\x80', '\xff', '\0', '/', '!', ' '};
  unsigned seed = 7;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fffu;
  };
  std::string text;
  for (int i = 0; i < 3000; ++i) text += next() % 5 ? blanks[next() % 4] : others[next() % sizeof others];
  for (int i = 0; i < 3000; ++i)
    text += next() % 6 ? static_cast<char>('a' + next() % 26) : others[next() % sizeof others];
  for (std::size_t start = 0; start < text.size(); start += 1 + start % 5) {
    for (std::size_t len : {0, 1, 7, 8, 9, 15, 16, 17, 31, 33, 200}) {
      const char* first = text.data() + start;
      const char* last = text.data() + std::min(text.size(), start + len);
      const char* blankEnd = first;
      while (blankEnd != last && json_scan::isBlank(static_cast<unsigned char>(*blankEnd))) ++blankEnd;
      const char* plainEnd = first;
      while (plainEnd != last && !json_scan::isStop(static_cast<unsigned char>(*plainEnd))) ++plainEnd;
      ASSERT_EQ(json_scan::skipBlanks(first, last), blankEnd) << start << "+" << len;
      ASSERT_EQ(json_scan::skipBlanksPortable(first, last), blankEnd) << start << "+" << len;
      ASSERT_EQ(json_scan::plainRunEnd(first, last), plainEnd) << start << "+" << len;
      ASSERT_EQ(json_scan::plainRunEndPortable(first, last), plainEnd) << start << "+" << len;
    }
  }
}

}  // namespace
}  // namespace gw
