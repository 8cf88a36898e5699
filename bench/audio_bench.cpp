// The mixer's cost: one device pull (1024 stereo frames, about 21 ms of sound) with a level's
// worth of voices, and making the game's clips at start-up.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_bank.h"
#include "frontend/game_sounds.h"

namespace gw {
namespace {

void BM_MixerPull(benchmark::State& state) {
  ClipBank bank;
  defineGameSounds(bank);
  const char* names[] = {"motor", "music_gameplay", "machine_hydraulic", "sand_pour",
                         "stones_pour", "motor_diesel"};
  MixDescription d;
  for (int64_t i = 0; i < state.range(0); ++i)
    d.voices.push_back({uint64_t(i + 1), bank.get(names[i % 6]), 0.3f, 1 + 0.01f * float(i),
                        true, 1});
  AudioMixer mixer;
  std::vector<float> out(2 * 1024);
  for (auto _ : state) {
    mixer.submit(d);
    mixer.render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = double(state.range(0));
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixerPull)->Arg(4)->Arg(16)->Arg(64);

void BM_MakeGameClips(benchmark::State& state) {
  for (auto _ : state) {
    ClipBank bank;
    defineGameSounds(bank);
    for (const std::string& n : bank.names()) benchmark::DoNotOptimize(bank.get(n));
  }
}
BENCHMARK(BM_MakeGameClips)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw
