/*
 * Exercises the store in normal use: typed values across a restart, defaults, skipped and
 * rate-limited writes, an unusable directory and the process-wide accessor. Setters change the
 * store in memory and mark it dirty; the file is written later in the background, at once by
 * flushNow(), or on destruction. Tests that wait for the background write poll dirty() with an
 * upper bound, so a write that never comes fails the test instead of hanging it.
 */
#include "engine/persist/prefs.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/persist/prefs_fixture.h"

namespace gw::test {
namespace {

using namespace std::chrono_literals;

struct Stored {
  std::string key;
  PrefValue value;
};

// Values that a line-based text file could easily spoil: the integer limits, a negative zero, a
// float below the normal range, line breaks, backslashes, and an empty key.
const std::vector<Stored>& awkwardValues() {
  static const std::vector<Stored> values = {
      {"CashWin", std::int32_t{1000}},
      {"min", std::int32_t{INT_MIN}},
      {"max", std::int32_t{INT_MAX}},
      {"MusicVolume", 0.75f},
      {"negzero", -0.0f},
      {"tiny", 1e-42f},
      {"SetTruckTex", std::string("TruckTex01")},
      {"empty", std::string()},
      {"spaces and\\slashes", std::string("a b\\c \\s")},
      {"lines", std::string("one\ntwo\r\nthree\tend\x01\x7f")},
      {"utf8", std::string("gr\xc3\xbc\xc3\x9f")},
      {"", std::string("empty key")},
  };
  return values;
}

void store(Prefs& p, const Stored& s) {
  // The variant holds one alternative, so exactly one of these three branches runs.
  if (auto* i = std::get_if<std::int32_t>(&s.value)) p.setInt(s.key, *i);
  if (auto* f = std::get_if<float>(&s.value)) p.setFloat(s.key, *f);
  if (auto* str = std::get_if<std::string>(&s.value)) p.setString(s.key, *str);
}

void expectStored(const Prefs& p, const Stored& s) {
  SCOPED_TRACE("key '" + s.key + "'");
  EXPECT_TRUE(p.hasKey(s.key));
  if (auto* i = std::get_if<std::int32_t>(&s.value)) {
    // The defaults -7 and "?" differ from the stored values, so a lost entry cannot pass as a
    // stored one, not even the empty string.
    EXPECT_EQ(p.getInt(s.key, -7), *i);
  }
  if (auto* f = std::get_if<float>(&s.value)) {
    float got = p.getFloat(s.key, -7);
    // Compares the bits because -0.0f == 0.0f is true and would hide a lost sign.
    EXPECT_EQ(std::memcmp(&got, f, sizeof got), 0) << got << " vs " << *f;
  }
  if (auto* str = std::get_if<std::string>(&s.value)) {
    EXPECT_EQ(p.getString(s.key, "?"), *str);
  }
}

TEST_F(PrefsTest, ValuesSurviveARestart) {
  {
    Prefs p(dir.path());
    ASSERT_TRUE(p.writable()) << p.error();
    for (const auto& s : awkwardValues()) store(p, s);
  }  // the destructor writes what is pending
  Prefs again(dir.path());
  for (const auto& s : awkwardValues()) expectStored(again, s);
  EXPECT_EQ(newLog(), "");
}

TEST_F(PrefsTest, MissingKeysAndOtherTypesReadAsTheDefault) {
  Prefs p;  // in memory
  EXPECT_FALSE(p.hasKey("Sound"));
  EXPECT_EQ(p.getInt("Sound"), 0);
  EXPECT_EQ(p.getInt("Sound", 5), 5);
  EXPECT_EQ(p.getFloat("MusicVolume", 0.5f), 0.5f);
  EXPECT_EQ(p.getString("SetCarryTex"), "");

  p.setString("k", "text");
  EXPECT_EQ(p.getInt("k", 3), 3);
  EXPECT_EQ(p.getFloat("k", 2.f), 2.f);
  // The replaced text must not linger under the same key: reading it as a string afterwards yields
  // the default.
  p.setInt("k", 4);  // another type replaces the entry
  EXPECT_EQ(p.getInt("k"), 4);
  EXPECT_EQ(p.getString("k", "none"), "none");
}

TEST_F(PrefsTest, WritingTheHeldValueChangesNothing) {
  Prefs p(dir.path());
  p.setInt("CashWin", 200);
  p.setFloat("ClickVolume", 0.25f);
  p.setString("SetCarryTex", "CarryTex01");
  ASSERT_TRUE(p.flushNow());
  auto writes = p.writeCount();
  auto before = readText(p.file());

  p.setInt("CashWin", 200);
  p.setFloat("ClickVolume", 0.25f);
  p.setString("SetCarryTex", "CarryTex01");
  EXPECT_FALSE(p.dirty());
  p.flushSoon();
  // With nothing pending, flushNow() still reports success, and the unchanged write count shows
  // that it left the file alone.
  EXPECT_TRUE(p.flushNow());
  EXPECT_EQ(p.writeCount(), writes);
  EXPECT_EQ(readText(p.file()), before);

  p.setInt("CashWin", 201);
  EXPECT_TRUE(p.dirty());
}

TEST_F(PrefsTest, WritesReachDiskByThemselvesAtALimitedRate) {
  Prefs p(dir.path(), Prefs::Options{100ms});
  auto start = std::chrono::steady_clock::now();
  for (int i = 1; i <= 60; ++i) {  // a write every frame for about 300 ms
    p.setInt("Check_Race", i);
    std::this_thread::sleep_for(5ms);
  }
  auto elapsed = std::chrono::steady_clock::now() - start;
  // Allows up to two seconds for the last change to reach the disk.
  for (int i = 0; i < 200 && p.dirty(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(p.dirty()) << "nothing wrote the pending change";
  // One write at the first change, then at most one per interval.
  auto limit = static_cast<std::uint64_t>(elapsed / 100ms) + 2;
  // The limit uses the measured time because sleeps can overrun: 300 ms gives 3 + 2 = 5 writes,
  // while 420 ms gives 6.
  EXPECT_LE(p.writeCount(), limit);
  EXPECT_GE(p.writeCount(), 2u);
  Prefs reread(dir.path());
  EXPECT_EQ(reread.getInt("Check_Race"), 60);
}

TEST_F(PrefsTest, FlushSoonWritesWithoutWaitingForTheInterval) {
  Prefs p(dir.path(), Prefs::Options{std::chrono::hours(1)});
  p.setInt("a", 1);
  ASSERT_TRUE(p.flushNow());
  p.setInt("a", 2);  // the interval would hold this back for an hour
  p.flushSoon();
  for (int i = 0; i < 200 && p.dirty(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(p.dirty());
  EXPECT_EQ(Prefs(dir.path()).getInt("a"), 2);
}

TEST_F(PrefsTest, UnwritableDirectoryIsReported) {
  // A plain file stands where a parent directory is needed, so the data directory cannot be
  // created whatever the user's permissions.
  writeText(dir.path() / "plainfile", "x");
  Prefs p(dir.path() / "plainfile" / "data");
  // persistent() tells that a directory was asked for, writable() whether it can be used; here
  // they differ.
  EXPECT_TRUE(p.persistent());
  EXPECT_FALSE(p.writable());
  EXPECT_NE(p.error().find("plainfile"), std::string::npos) << p.error();
  EXPECT_NE(newLog().find("plainfile"), std::string::npos);
  p.setInt("CashWin", 5);  // still usable for this run
  EXPECT_EQ(p.getInt("CashWin"), 5);
  EXPECT_FALSE(p.flushNow());
  EXPECT_FALSE(p.writable());
}

TEST_F(PrefsTest, ProcessAccessorFallsBackToMemory) {
  Prefs& fallback = prefs();
  EXPECT_FALSE(fallback.persistent());
  {
    Prefs mine(dir.path());
    setPrefs(&mine);
    EXPECT_EQ(&prefs(), &mine);
  }  // destroying the installed store must not leave a dangling accessor
  EXPECT_EQ(&prefs(), &fallback);
  // Leaves no installed store behind for the tests that follow in this process.
  setPrefs(nullptr);
}

}  // namespace
}  // namespace gw::test
