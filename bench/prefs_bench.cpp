// The store's costs: a write per frame must be next to free, and a flush must keep the main
// thread's share small (the fsync happens on the writer thread).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/persist/prefs.h"
#include "engine/persist/prefs_file.h"
#include "engine/persist/prefs_format.h"

namespace {

std::filesystem::path makeTempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "gw-prefs-bench-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) std::abort();
  return tmpl;
}

void fill200(gw::Prefs& p) {
  for (int i = 0; i < 200; ++i) {
    std::string k = "Key" + std::to_string(i);
    if (i % 3 == 0) p.setInt(k, i);
    if (i % 3 == 1) p.setFloat(k, static_cast<float>(i) * 0.5f);
    if (i % 3 == 2) p.setString(k, "CarryTex01 value " + std::to_string(i));
  }
}

// An existing int key written with a new value each time (the writer thread is running).
void BM_IntWrite(benchmark::State& state) {
  auto dir = makeTempDir();
  {
    gw::Prefs p(dir);
    fill200(p);
    int v = 0;
    for (auto _ : state) p.setInt("Check_Race", ++v);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_IntWrite);

void BM_IntWriteSameValue(benchmark::State& state) {
  gw::Prefs p;
  fill200(p);
  p.setInt("Check_Race", 1);
  for (auto _ : state) p.setInt("Check_Race", 1);
}
BENCHMARK(BM_IntWriteSameValue);

void BM_IntRead(benchmark::State& state) {
  gw::Prefs p;
  fill200(p);
  for (auto _ : state) benchmark::DoNotOptimize(p.getInt("Key99"));
}
BENCHMARK(BM_IntRead);

// The main thread's part of a flush: one change, then the hand-off to the writer.
void BM_FlushSoonMainThread(benchmark::State& state) {
  auto dir = makeTempDir();
  {
    gw::Prefs p(dir);
    fill200(p);
    p.flushNow();
    int v = 0;
    for (auto _ : state) {
      p.setInt("Key0", ++v);
      p.flushSoon();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FlushSoonMainThread);

// The snapshot of 200 keys the writer takes under the lock: the longest a main-thread write
// can wait.
void BM_Snapshot200(benchmark::State& state) {
  std::vector<std::pair<std::string, gw::PrefValue>> entries;
  for (int i = 0; i < 200; ++i) {
    std::string k = "Key" + std::to_string(i);
    if (i % 3 == 0) entries.emplace_back(k, std::int32_t{i});
    if (i % 3 == 1) entries.emplace_back(k, static_cast<float>(i) * 0.5f);
    if (i % 3 == 2) entries.emplace_back(k, "CarryTex01 value " + std::to_string(i));
  }
  for (auto _ : state) {
    std::string out;
    out.reserve(64 + entries.size() * 40);
    gw::prefs_format::begin(out);
    for (const auto& [k, v] : entries) gw::prefs_format::append(out, k, v);
    gw::prefs_format::finish(out, entries.size());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_Snapshot200);

// The writer's whole job for 200 keys: encode, temp file, fsync, backup, rename, dir fsync.
void BM_FullWrite200(benchmark::State& state) {
  auto dir = makeTempDir();
  {
    gw::Prefs p(dir);
    fill200(p);
    int v = 0;
    for (auto _ : state) {
      p.setInt("Key0", ++v);
      if (!p.flushNow()) state.SkipWithError("write failed");
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FullWrite200)->Unit(benchmark::kMicrosecond);

}  // namespace
