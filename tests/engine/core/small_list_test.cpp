// The list that keeps its first entries in place: past its room it moves to the heap and keeps
// order, values and the entries' own lifetimes, like a vector.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/small_list.h"

namespace gw::test {
namespace {

using Strings = SmallList<std::string, 2>;

std::vector<std::string> items(const Strings& l) { return {l.begin(), l.end()}; }

TEST(SmallList, GrowsPastItsRoomKeepingOrder) {
  Strings l;
  EXPECT_TRUE(l.empty());
  for (int i = 0; i < 5; ++i) l.push_back("entry number " + std::to_string(i));
  ASSERT_EQ(l.size(), 5u);
  EXPECT_GE(l.capacity(), 5u);
  EXPECT_EQ(l.front(), "entry number 0");
  EXPECT_EQ(l.back(), "entry number 4");
  // An entry of the list itself pushed at the moment it has to grow.
  Strings full;
  full.push_back("a long first entry, past any short-string room");
  full.push_back("b");
  full.push_back(full[0]);
  EXPECT_EQ(items(full), (std::vector<std::string>{full[0], "b", full[0]}));
}

TEST(SmallList, ErasesRangesAndCopies) {
  Strings l;
  for (const char* s : {"a", "b", "c", "d", "e"}) l.push_back(s);
  l.erase(std::remove_if(l.begin(), l.end(), [](const std::string& s) { return s == "b" || s == "d"; }),
          l.end());
  EXPECT_EQ(items(l), (std::vector<std::string>{"a", "c", "e"}));
  l.erase(l.begin(), l.begin());
  EXPECT_EQ(l.size(), 3u);

  Strings copy = l;  // on the heap
  copy.push_back("f");
  EXPECT_EQ(items(l), (std::vector<std::string>{"a", "c", "e"}));
  Strings small;
  small.push_back("x");
  copy = small;  // back to one entry
  EXPECT_EQ(items(copy), std::vector<std::string>{"x"});
  const Strings& same = copy;
  copy = same;
  EXPECT_EQ(items(copy), std::vector<std::string>{"x"});
}

TEST(SmallList, EntriesLiveExactlyAsLongAsTheyAreListed) {
  auto held = std::make_shared<int>(7);
  {
    SmallList<std::shared_ptr<int>, 2> l;
    for (int i = 0; i < 4; ++i) l.push_back(held);  // moved to the heap on the way
    EXPECT_EQ(held.use_count(), 5);
    l.erase(l.begin() + 1, l.end());
    EXPECT_EQ(held.use_count(), 2);
    l.clear();
    EXPECT_EQ(held.use_count(), 1);
    l.push_back(held);
  }
  EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
}  // namespace gw::test
