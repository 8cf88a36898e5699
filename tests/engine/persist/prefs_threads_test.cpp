/*
 * Runs setters against the background writer at a 1 ms interval, with flushSoon() and flushNow()
 * mixed in, then reopens the store to see that the last values won.
 */
#include <chrono>
#include <thread>

#include "engine/persist/prefs.h"
#include "engine/persist/prefs_fixture.h"

namespace gw::test {
namespace {

// The main thread keeps writing while the writer thread snapshots and writes the file.
TEST_F(PrefsTest, MainThreadWritesRaceFreeWithTheWriter) {
  {
    Prefs p(dir.path(), Prefs::Options{std::chrono::milliseconds(1)});
    for (int i = 0; i < 3000; ++i) {
      p.setInt("i" + std::to_string(i % 50), i);
      p.setFloat("MusicVolume", static_cast<float>(i) / 3000.f);
      p.setString("s", std::string(static_cast<size_t>(i % 97), 'x'));
      if (i % 100 == 0) p.flushSoon();
      if (i % 700 == 0) {
        EXPECT_TRUE(p.flushNow());
        EXPECT_FALSE(p.dirty());
      }
      (void)p.writeCount();
    }
  }
  Prefs again(dir.path());
  // Keys repeat every 50 rounds, so the final pass, 2950 to 2999, decides them: i0 ends at 2950
  // and i49 at 2999.
  for (int j = 0; j < 50; ++j) EXPECT_EQ(again.getInt("i" + std::to_string(j)), 2950 + j);
  EXPECT_EQ(again.getFloat("MusicVolume"), 2999.f / 3000.f);
  EXPECT_EQ(again.getString("s"), std::string(2999 % 97, 'x'));
}

}  // namespace
}  // namespace gw::test
