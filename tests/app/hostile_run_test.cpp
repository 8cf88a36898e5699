// The game started on hostile flags, scripts, scenes and stores: each ends in a clean error
// (exit status 1 or 2, a message naming the file and the place), and nothing it should keep is
// lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game_process.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

// Builds the nested scene and the oversized script; 200000 copies of the 9-character line "frames
// 0\n" come to 1.8 million characters.
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Gives each test an empty folder of its own, holding a content root and a data directory. Calls
// of run() within one test share that data directory, so a store saved by one run is what the next
// one finds.
class HostileRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here leaves work empty, and the test body does not run.
    if (!fs::exists(groundworks())) GTEST_SKIP() << "no groundworks at " << groundworks();
    work = fs::temp_directory_path() / ("gw_hostile_runs_" + std::to_string(::getpid()));
    // Process numbers are reused, so a run that was cut short may have left a folder of the same
    // name; a store in it would change the results.
    fs::remove_all(work);
    fs::create_directories(work / "content" / "scenes" / "prefabs");
    fs::create_directories(work / "data");
  }
  void TearDown() override { fs::remove_all(work); }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(work / name, std::ios::binary) << text;
  }
  // Runs the game headless on the work folder's data directory and content root.
  ProcessOutcome run(std::vector<std::string> args, const std::vector<std::string>& wrapper = {}) {
    std::vector<std::string> all = {"--headless", "--data-dir", (work / "data").string(),
                                    "--content-root", (work / "content").string()};
    all.insert(all.end(), args.begin(), args.end());
    // The program goes in front of its flags and the wrapper in front of both, so a wrapper
    // receives the whole game command as its trailing arguments.
    all.insert(all.begin(), groundworks().string());
    all.insert(all.begin(), wrapper.begin(), wrapper.end());
    return runProcess(all, work / "run.log");
  }
  fs::path work;
};

TEST_F(HostileRuns, EachEndsInACleanErrorNamingTheFileAndThePlace) {
  // Brackets are balanced, so depth is the only fault: each of the 5000 levels adds an object and
  // an array, 10002 levels with the outer pair.
  const std::string deep =
      R"({"objects": [)" + repeat(R"({"id": "o", "children": [)", 5000) + repeat("]}", 5000) + "]}";
  write("content/scenes/Deep.json", deep);
  write("content/scenes/Overflow.json",
        "{\"objects\": [\n{\"id\": \"x\", \"scale\": [1, 1e400, 1]}]}");
  write("content/scenes/Far.json", R"({"objects": [{"id": "x", "position": [1e300, 0, 0]}]})");
  // 9u << 20 is 9437184 characters in a single name, in an otherwise well-formed scene.
  write("content/scenes/Big.json",
        R"({"objects": [{"id": "x", "name": ")" + std::string(9u << 20, 'a') + R"("}]})");
  write("content/scenes/Ok.json", R"({"objects": [{"id": "x"}]})");
  write("content/scenes/prefabs/Crate.json", R"({"objects": [{"id": "c"}]})");
  // A valid scene beside the content root. From content/scenes the name ../../outside leads
  // exactly here, so only the check of the name can refuse it; Crate.json is valid for the same
  // reason.
  write("outside.json", R"({"objects": [{"id": "x"}]})");
  // Each entry of says must occur in the output. Among the values, 4294967297 is 2^32 + 1, which
  // would wrap to 1 if cut to 32 bits, and 1e39 is above the largest float, about 3.4e38. The form
  // feed case is the one that must succeed.
  struct Case {
    std::string name;
    std::vector<std::string> args;
    std::string script;  // written to t.gw and run when not empty
    int status;
    std::vector<std::string> says;
  } cases[] = {
      {"deep objects", {"--scene", "Deep"}, "", 2, {"Deep.json", "nested deeper than"}},
      {"number overflow", {"--scene", "Overflow"}, "", 2, {"Overflow.json", "line 2", "overflow"}},
      {"float out of range", {"--scene", "Far"}, "", 2, {"Far.json", "field 'position'"}},
      {"oversized scene", {"--scene", "Big"}, "", 2, {"Big.json", "larger than the limit"}},
      {"absolute scene path", {"--scene", (work / "outside").string()}, "", 2, {"--scene"}},
      {"scene path with ..", {"--scene", "../../outside"}, "", 2, {"path separator"}},
      {"prefab as a scene", {"--scene", "prefabs/Crate"}, "", 2, {"path separator"}},
      {"endless seconds", {"--seconds", "inf"}, "", 2, {"bad value for --seconds"}},
      {"nan seconds", {"--seconds", "nan"}, "", 2, {"bad value for --seconds"}},
      {"huge seconds", {"--seconds", "1e308"}, "", 2, {"bad value for --seconds"}},
      {"tiny frame time", {"--dt", "1e-300"}, "", 2, {"bad value for --dt"}},
      {"form feed line", {}, "load Ok\n\f\nframes 1\n", 0, {"script done"}},
      {"endless script seconds", {}, "load Ok\nseconds 1e300\n", 2, {"t.gw:2", "limit"}},
      {"int beyond 32 bits", {}, "set int K 4294967297\n", 2, {"t.gw:1", "32-bit"}},
      {"float beyond range", {}, "set float F 1e39\n", 2, {"t.gw:1", "finite"}},
      {"load outside",
       {},
       "load " + (work / "outside").string() + "\n",
       2,
       {"t.gw:1", "path separator"}},
      {"long line",
       {},
       "frames 1 " + std::string(100000, 'x') + "\n",
       2,
       {"t.gw:1", "line longer than"}},
      {"oversized script", {}, repeat("frames 0\n", 200000), 2, {"t.gw", "larger than the limit"}},
  };
  for (auto& c : cases) {
    std::vector<std::string> args = c.args;
    if (!c.script.empty()) {
      write("t.gw", c.script);
      args.insert(args.end(), {"--script", (work / "t.gw").string()});
    }
    ProcessOutcome o = run(args);
    EXPECT_EQ(o.status, c.status) << c.name << ":\n" << o.output.substr(0, 2000);
    for (auto& s : c.says)
      EXPECT_NE(o.output.find(s), std::string::npos) << c.name << ":\n" << o.output.substr(0, 2000);
    // The script line of 100000 characters would break this bound if the message repeated it
    // whole.
    EXPECT_LT(o.output.size(), 4000u) << c.name << ": the message quotes a bounded excerpt";
  }
}

TEST_F(HostileRuns, AMalformedLateLineKeepsEarlierSetsFromTheStore) {
  // The first two lines are valid and would store Coins if run. The third does not fit 32 bits,
  // and it must stop the script before the first takes effect.
  write("t.gw", "set int Coins 5\nframes 1\nset int Coins 4294967297\n");
  ProcessOutcome o = run({"--script", (work / "t.gw").string()});
  EXPECT_EQ(o.status, 2) << o.output;
  // A store that was never created reads as an empty string, which also counts as holding no
  // Coins.
  std::ifstream in(work / "data" / "prefs.dat");
  std::string store((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(store.find("Coins"), std::string::npos) << store;
}

TEST_F(HostileRuns, AFailedLastStoreWriteMakesTheRunFail) {
  write("content/scenes/Ok.json", R"({"objects": [{"id": "x"}]})");
  write("t.gw", "load Ok\nset int Coins 5\nset string Note " + std::string(1500, 'n') + "\n");
  // This run must succeed, since it leaves the store with Coins 5 that the failing run has to
  // preserve.
  ASSERT_EQ(run({"--script", (work / "t.gw").string()}).status, 0);
  // A disk that takes no more: files may not grow past 1 KB (the store is 1.5 KB), for every
  // attempt of the run.
  write("t.gw", "load Ok\nset int Coins 6\n");
  // Going over the file size limit normally kills the process with XFSZ. Ignoring the signal,
  // which exec passes on, makes the write return an error that the game can report. The shell
  // takes the program as $0 and its flags as $@.
  ProcessOutcome o = run({"--quiet", "--script", (work / "t.gw").string()},
                         {"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\""});
  // Both script lines are valid, so the status 2 comes from the failed save alone.
  EXPECT_EQ(o.status, 2) << o.output;
  EXPECT_NE(o.output.find("the store could not be saved"), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("cannot write"), std::string::npos) << o.output;
  EXPECT_FALSE(fs::exists(work / "data" / "prefs.dat.tmp")) << "no temp file left";
  std::ifstream in(work / "data" / "prefs.dat");
  std::string store((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(store.find("i Coins 5\n"), std::string::npos) << "the old store is intact";
}

}  // namespace
}  // namespace gw::test
