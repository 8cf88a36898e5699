#pragma once
// What a render benchmark reports beside its time: the counts the frame sent to the GL, and,
// with GW_BENCH_FRAMES=DIR set, its last frame kept as DIR/NAME.png, to see what was measured
// and to compare two builds' pictures.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/gl_api.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/png_io.h"
#include "engine/render/render_target.h"

namespace gw {

inline void reportRenderStats(benchmark::State& state, const RenderStats& s) {
  state.counters["in_view"] = double(s.inView);
  state.counters["casters"] = double(s.casters);
  state.counters["draws"] = double(s.draws);
  state.counters["triangles"] = double(s.triangles);
  state.counters["caster_tris"] = double(s.casterTriangles);
}

inline void keepBenchFrame(const gl::Api& gl, int width, int height, const std::string& name) {
  const char* dir = std::getenv("GW_BENCH_FRAMES");
  if (!dir || !*dir) return;
  std::string ignored;
  writePng(readPixels(gl, width, height), std::filesystem::path(dir) / (name + ".png"), ignored);
}

}  // namespace gw
