// The real window under Xvfb: a scripted run holds an on-screen button with the mouse, clicks
// through buttons and drives with keys (window_playground.gw); the script checks the state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_process.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

bool onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string p = path;
  for (size_t start = 0, end; start <= p.size(); start = end + 1) {
    end = p.find(':', start);
    if (end == std::string::npos) end = p.size();
    if (::access((p.substr(start, end - start) + "/" + name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// Runs argv with output to `log` and leak checks off (the X and GL drivers keep some
// allocations until unload; that is not the game's leak), without the variables in `drop` and
// with those in `add` ("NAME=value").
ProcessOutcome run(const std::vector<std::string>& args, const fs::path& log,
                   std::vector<std::string> drop = {}, std::vector<std::string> add = {}) {
  drop.push_back("ASAN_OPTIONS");
  for (const std::string& a : add) drop.push_back(a.substr(0, a.find('=')));
  add.push_back("ASAN_OPTIONS=detect_leaks=0");
  return runProcess(args, log, {drop, add});
}

// Each script checks the game's state itself; a failed expect exits 1.
struct WindowScript {
  const char* script;
  std::vector<std::string> extraArgs;
  bool savesScreenshot;
};

class WindowRun : public ::testing::TestWithParam<WindowScript> {};

TEST_P(WindowRun, ScriptPassesInARealWindow) {
  const WindowScript& c = GetParam();
  fs::path exe = groundworks();
  if (!fs::exists(exe)) GTEST_SKIP() << "no groundworks executable at " << exe;
  if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  // One folder per process: runs from other checkouts on this machine must not share it.
  fs::path work =
      fs::temp_directory_path() /
      ("gw_window_run_" + fs::path(c.script).stem().string() + "_" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path log = work / "run.log";
  std::vector<std::string> args = {"xvfb-run",
                                   "-a",
                                   "-s",
                                   "-screen 0 1280x720x24",
                                   exe.string(),
                                   "--script",
                                   std::string(GW_TEST_DATA "/engine/render/") + c.script,
                                   "--data-dir",
                                   (work / "data").string()};
  args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
  const ProcessOutcome o = run(args, log);
  const std::string& out = o.output;
  if (out.find("no window front end") != std::string::npos)
    GTEST_SKIP() << "this groundworks build has no window front end";
  EXPECT_EQ(o.status, 0) << out;
  EXPECT_NE(out.find("script done"), std::string::npos) << out;
  if (c.savesScreenshot) {
    EXPECT_FALSE(fs::is_empty(work / "data" / "screenshots")) << "F12 saved a screenshot";
  }
  if (!HasFailure()) fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, WindowRun,
    ::testing::Values(
        // The on-screen gas button held with the mouse, a scheme button, keys, F12.
        WindowScript{"window_playground.gw", {"--scene", "Playground"}, true},
        // Splash, menu and a level by mouse; keys drive; a joint button held; Escape pauses.
        WindowScript{"window_tour.gw", {}, false}),
    [](const auto& info) { return fs::path(info.param.script).stem().string(); });

TEST(WindowRun, WithoutADisplayItSaysSoAndPlaysHeadless) {
  fs::path exe = groundworks();
  if (!fs::exists(exe)) GTEST_SKIP() << "no groundworks executable at " << exe;
  // Per process: other checkouts on the machine run the same test at the same time.
  fs::path work =
      fs::temp_directory_path() / ("gw_window_run_nodisplay_" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  const ProcessOutcome o =
      run({exe.string(), "--scene", "Playground", "--seconds", "0.5", "--data-dir",
           (work / "data").string(), "--capture", (work / "shots").string()},
          work / "run.log", {"DISPLAY", "WAYLAND_DISPLAY"});
  const std::string& out = o.output;
  EXPECT_EQ(o.status, 0) << out;
  EXPECT_NE(out.find("no display"), std::string::npos) << out;
  EXPECT_TRUE(fs::exists(work / "shots" / "frame_0000.png")) << "the headless run still captures";
}

// The window and the captures come from a module beside the executable: without it the game
// says why and plays on headless, without captures.
TEST(WindowRun, WithoutItsWindowModuleItSaysSoAndPlaysHeadless) {
  fs::path exe = groundworks();
  if (!fs::exists(exe)) GTEST_SKIP() << "no groundworks executable at " << exe;
  if (!fs::exists(exe.parent_path() / "groundworks_window.so"))
    GTEST_SKIP() << "this groundworks build has no window module";
  fs::path work = fs::temp_directory_path() / ("gw_window_module_" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path alone = work / "groundworks";
  fs::copy_file(exe, alone);
  const ProcessOutcome o =
      run({alone.string(), "--scene", "Playground", "--seconds", "0.5", "--data-dir",
           (work / "data").string(), "--capture", (work / "shots").string()},
          work / "run.log");
  const std::string& out = o.output;
  EXPECT_EQ(o.status, 0) << out;
  EXPECT_NE(out.find("the window front end cannot be loaded"), std::string::npos) << out;
  EXPECT_NE(out.find("running headless instead"), std::string::npos) << out;
  EXPECT_NE(out.find("state digest"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(work / "shots" / "frame_0000.png"));
  if (!HasFailure()) fs::remove_all(work);
}

// The window's sound: SDL's disk driver writes what the device was given (48 kHz stereo
// float, as asked); a driver that cannot open leaves the game running, silent.
TEST(WindowRun, SoundGoesToTheDeviceOrTheGameStaysSilent) {
  fs::path exe = groundworks();
  if (!fs::exists(exe)) GTEST_SKIP() << "no groundworks executable at " << exe;
  if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  fs::path work = fs::temp_directory_path() / ("gw_window_sound_" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path raw = work / "mix.raw";
  struct Case {
    std::vector<std::string> env;
    const char* says;
    bool writesFile;
  } cases[] = {
      {{"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw.string()}, "sound: playing through disk",
       true},
      {{"SDL_AUDIODRIVER=no_such_driver"}, "playing silently", false},
  };
  for (const Case& c : cases) {
    const fs::path log = work / "run.log";
    const std::string script = GW_TEST_DATA "/engine/render/window_sound.gw";
    const ProcessOutcome o =
        run({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", exe.string(), "--scene", "MainMenu",
             "--no-ads", "--data-dir", (work / "data").string(), "--script", script},
            log, {}, c.env);
    const std::string& out = o.output;
    const int rc = o.status;
    if (out.find("no window front end") != std::string::npos)
      GTEST_SKIP() << "this groundworks build has no window front end";
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    if (!c.writesFile) {
      // No device: the mixer renders per frame instead, so the script still hears the music.
      EXPECT_EQ(rc, 0) << out;
      continue;
    }
    EXPECT_EQ(rc, 0) << out;
    std::ifstream mix(raw, std::ios::binary);
    std::vector<float> samples;
    float x;
    while (mix.read(reinterpret_cast<char*>(&x), sizeof x)) samples.push_back(x);
    ASSERT_GT(samples.size(), 2u * 48000 / 2) << "at least half a second reached the device";
    double sum = 0;
    for (float v : samples) sum += double(v) * v;
    EXPECT_GT(std::sqrt(sum / double(samples.size())), 0.01) << "the menu music was heard";
  }
  if (!HasFailure()) fs::remove_all(work);
}

}  // namespace
}  // namespace gw::test
