/*
 * Checks the device layer: opening links, sharing text, starting programs, reachability, memory
 * size and the settings a run can change. The fixture swaps the process launcher for a recorder,
 * so its tests inspect the requests that would have been started. Device state is shared by the
 * whole process, so the fixture resets it around each test, and several tests reset it midway to
 * see what falls back. The Spawn test stands outside the fixture and calls the launcher itself.
 */
#include "platform/device.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/class_state.h"
#include "engine/core/log.h"

namespace gw {
namespace {

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetClassState();
    log::setQuiet(true);
    // The recorder captures this fixture by pointer, so it must not be called after the test
    // object is gone.
    Device::setSpawner([this](const SpawnRequest& r) {
      spawned.push_back(r);
      return spawnResult;
    });
  }
  void TearDown() override {
    resetClassState();
    log::setQuiet(false);
  }
  std::vector<SpawnRequest> spawned;
  // The recorder's answer to the caller; false plays a machine where the program cannot be
  // started.
  bool spawnResult = true;
};

TEST_F(DeviceTest, OpenUrlRefusesAnythingButWebPages) {
  struct Case {
    const char* url;
    bool opens;
  };
  // The refused rows cover other schemes, a leading space, a missing host, and a space or newline
  // inside the address. The accepted rows show that the scheme may be in capitals and that shell
  // characters pass through unchanged.
  const Case cases[] = {
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com/file", false},
      {" http://x", false},
      {"http://", false},
      {"https://a.b/c d", false},
      {"http://x\n--help", false},
      {"mailto:someone@example.com", false},
      {"", false},
      {"HTTP://ok", true},
      {"http://example.com/p?q=1&r=$(rm${IFS}-rf);x`id`", true},
      {"https://example.com/store/app?id=a.b.c", true},
  };
  for (const auto& c : cases) {
    // Cleared for each row, or a request from an earlier accepted URL would be counted for this
    // one.
    spawned.clear();
    EXPECT_EQ(Device::openUrl(c.url), c.opens) << c.url;
    if (!c.opens) {
      EXPECT_TRUE(spawned.empty()) << c.url;
      continue;
    }
    // The whole URL is one argument of the opener, never part of a command line.
    ASSERT_EQ(spawned.size(), 1u) << c.url;
    EXPECT_EQ(spawned[0].argv, (std::vector<std::string>{"xdg-open", c.url}));
  }
}

TEST_F(DeviceTest, OpenUrlWithoutAnOpenerReportsFailure) {
  spawnResult = false;
  // Only lines logged from here on are searched, so older log text cannot satisfy the check.
  size_t cursor = log::lineCount();
  EXPECT_FALSE(Device::openUrl("https://example.com"));
  bool logged = false;
  for (auto& l : log::linesSince(cursor))
    logged = logged || l.find("https://example.com") != std::string::npos;
  EXPECT_TRUE(logged);
}

// The share text reaches the clipboard tool on its standard input, never on a command line.
TEST_F(DeviceTest, ShareCopiesThroughStandardInput) {
  namespace fs = std::filesystem;
  // This folder becomes the whole PATH. The stub in it only has to be found: the recorder takes
  // the request, so it is not run.
  fs::path bin = fs::temp_directory_path() / "gw_share_test_bin";
  fs::create_directories(bin);
  { std::ofstream(bin / "xclip") << "#!/bin/sh\n"; }
  fs::permissions(bin / "xclip", fs::perms::owner_all);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  const char* oldDisplay = std::getenv("DISPLAY");
  // Copied because a later setenv or unsetenv may invalidate the pointer from getenv. Afterwards
  // the raw pointer only tells whether the variable existed.
  std::string keptDisplay = oldDisplay ? oldDisplay : "";
  const char* oldWayland = std::getenv("WAYLAND_DISPLAY");
  std::string keptWayland = oldWayland ? oldWayland : "";
  setenv("PATH", bin.c_str(), 1);
  setenv("DISPLAY", ":99", 1);
  // A Wayland session on the test machine could otherwise lead to a different clipboard tool than
  // the expected xclip.
  unsetenv("WAYLAND_DISPLAY");

  const std::string text = "Drive it! https://example.com/x?a=1 `reboot` $(id); echo";
  testing::internal::CaptureStdout();
  Device::share("eg. subject", text);
  std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0].argv, (std::vector<std::string>{"xclip", "-selection", "clipboard"}));
  EXPECT_EQ(spawned[0].input, text);
  EXPECT_NE(out.find("eg. subject"), std::string::npos);
  EXPECT_NE(out.find(text), std::string::npos);

  // Without a display the text is only printed.
  unsetenv("DISPLAY");
  spawned.clear();
  testing::internal::CaptureStdout();
  Device::share("s", "t");
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(spawned.empty());

  setenv("PATH", oldPath.c_str(), 1);
  // Both display variables are unset by now, so only those that existed before need putting back.
  if (oldDisplay) setenv("DISPLAY", keptDisplay.c_str(), 1);
  if (oldWayland) setenv("WAYLAND_DISPLAY", keptWayland.c_str(), 1);
  fs::remove_all(bin);
}

// The 1 MiB input is larger than a Linux pipe holds by default, so it cannot all be buffered
// before the child exits without reading.
TEST(Spawn, StartsProgramsByArgumentVector) {
  EXPECT_FALSE(spawnDetached(SpawnRequest{{"gw-no-such-program"}, std::nullopt}));
  EXPECT_FALSE(spawnDetached(SpawnRequest{{}, std::nullopt}));
  // A child that exits without reading its input must not take the game down with SIGPIPE.
  EXPECT_TRUE(spawnDetached(SpawnRequest{{"true"}, std::string(1 << 20, 'x')}));
  EXPECT_TRUE(programOnPath("sh"));
  EXPECT_FALSE(programOnPath("../sh"));
}

TEST_F(DeviceTest, ReachabilitySwitchesAndResets) {
  EXPECT_TRUE(Device::online());
  // Each word goes to a value, through Device and back to the same word, so parsing and naming
  // must stay inverses. Carrier counts as online just as Wifi does.
  for (auto [word, r, online] : {std::tuple{"offline", Reachability::NotReachable, false},
                                 std::tuple{"carrier", Reachability::Carrier, true},
                                 std::tuple{"wifi", Reachability::Wifi, true}}) {
    auto parsed = parseReachability(word);
    ASSERT_TRUE(parsed) << word;
    Device::setReachability(*parsed);
    EXPECT_EQ(Device::reachability(), r);
    EXPECT_EQ(Device::online(), online);
    EXPECT_STREQ(reachabilityName(r), word);
  }
  EXPECT_FALSE(parseReachability("lan"));
  // Moved off the default first, so that the reset has something to undo.
  Device::setReachability(Reachability::NotReachable);
  resetClassState();
  EXPECT_EQ(Device::reachability(), Reachability::Wifi);
}

TEST_F(DeviceTest, MemoryComesFromMeminfoUnlessOverridden) {
  auto path = std::filesystem::temp_directory_path() / "gw_meminfo_test";
  {
    // The inner block closes the stream, which flushes the text before it is read back.
    std::ofstream out(path);
    // MemTotal is not on the first line, so the reader has to match the label. 3174400 kB / 1024
    // gives exactly 3100 MB.
    out << "MemFree:  1000 kB\nMemTotal:       3174400 kB\n";
  }
  EXPECT_EQ(Device::readMemInfoMb(path.string()), 3100);
  std::filesystem::remove(path);
  EXPECT_EQ(Device::readMemInfoMb("/nonexistent/meminfo"), 0);

  EXPECT_GT(Device::systemMemoryMb(), 0);  // this machine's
  Device::setSystemMemoryMb(1199);
  EXPECT_EQ(Device::systemMemoryMb(), 1199);
  resetClassState();
  // The real size depends on the machine, so the test can only check that the override is gone.
  EXPECT_NE(Device::systemMemoryMb(), 1199);
}

TEST_F(DeviceTest, SettingsAndQuitResetForANewRun) {
  Device::setQualityLevel(5);
  Device::setTextureLimit(3);
  Device::setSleepTimeout(Device::kNeverSleep);
  Device::setMultiTouch(false);
  // Quitting only records a request here; the process runs on and the checks below can read it.
  Device::quit();
  EXPECT_EQ(Device::qualityLevel(), 5);
  EXPECT_EQ(Device::textureLimit(), 3);
  EXPECT_EQ(Device::sleepTimeout(), Device::kNeverSleep);
  EXPECT_FALSE(Device::multiTouch());
  EXPECT_TRUE(Device::quitRequested());
  resetClassState();
  EXPECT_FALSE(Device::quitRequested());
  EXPECT_TRUE(Device::multiTouch());
  EXPECT_EQ(Device::sleepTimeout(), Device::kSystemSleep);
}

}  // namespace
}  // namespace gw
