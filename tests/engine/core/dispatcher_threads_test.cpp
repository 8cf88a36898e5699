#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/dispatcher.h"

namespace gw::test {
namespace {

// Posters on other threads race the main thread's drains: nothing is lost, nothing runs
// twice, each thread's work runs in its order, and once the posters are done one drain empties
// the queue (a post that lands between a drain's look and its swap must not be left behind).
TEST(MainThreadDispatcherThreads, PostsRacingDrainsAllRunOnceInOrder) {
  MainThreadDispatcher d;
  constexpr int kThreads = 4, kPosts = 2000;
  std::vector<int> last(kThreads, -1);
  int ran = 0;
  bool inOrder = true;
  std::atomic<int> done{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i)
        d.post([&, t, i] {
          inOrder = inOrder && last[static_cast<size_t>(t)] == i - 1;
          last[static_cast<size_t>(t)] = i;
          ++ran;
        });
      done.fetch_add(1);
    });
  while (done.load() < kThreads) d.drain();
  for (auto& p : posters) p.join();
  d.drain();
  EXPECT_EQ(ran, kThreads * kPosts);
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(d.pending(), 0u);
  EXPECT_EQ(d.drain(), 0u);
}

TEST(MainThreadDispatcherThreads, ClearedWorkNeverRunsAndLaterWorkDoes) {
  MainThreadDispatcher d;
  int ran = 0;
  d.post([&] { ran += 1; });
  d.clear();
  EXPECT_EQ(d.drain(), 0u);
  d.post([&] { ran += 10; });
  EXPECT_EQ(d.drain(), 1u);
  EXPECT_EQ(ran, 10);
}

}  // namespace
}  // namespace gw::test
