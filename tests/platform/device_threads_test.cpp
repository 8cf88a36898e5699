/*
 * Three threads read Device while the main thread switches reachability 2000 times, so that a data
 * race or deadlock has a chance to show.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/log.h"
#include "platform/device.h"

namespace gw {
namespace {

// The ad networks read reachability on their own threads while the player switches it.
TEST(DeviceThreads, ReachabilityReadsWhileTheMainThreadSwitchesIt) {
  resetClassState();
  log::setQuiet(true);
  std::atomic<bool> stop{false};
  std::atomic<int> seenOffline{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < 3; ++i)
    readers.emplace_back([&] {
      while (!stop.load()) {
        if (!Device::online()) seenOffline.fetch_add(1);
        (void)Device::systemMemoryMb();
      }
    });
  for (int i = 0; i < 2000; ++i)
    Device::setReachability(i % 2 ? Reachability::NotReachable : Reachability::Carrier);
  // With the value left at NotReachable, any reader's next pass counts an offline sighting, which
  // lets the wait below end.
  Device::setReachability(Reachability::NotReachable);
  while (seenOffline.load() == 0) std::this_thread::yield();
  stop = true;
  // Joined before the reset, so no reader is still calling Device while its state is put back.
  for (auto& t : readers) t.join();
  EXPECT_EQ(Device::reachability(), Reachability::NotReachable);
  resetClassState();
  log::setQuiet(false);
}

}  // namespace
}  // namespace gw
