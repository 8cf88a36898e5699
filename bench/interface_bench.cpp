// The component that keeps every shown button interactable looks at every object of the scene
// each frame: its cost per frame on the largest gameplay scene, with the win panel (where the
// game uses it) shown.
#include <benchmark/benchmark.h>

#include "fork_level_scene.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/button.h"
#include "vehicles/interface_components.h"

namespace gw {
namespace {

void EnableAllUIButtonsFrame(benchmark::State& state) {
  Engine engine;
  PhysicsWorld physics(engine);
  if (!bench::loadBusiestForkLevel(state, engine)) return;
  if (SceneObject* win = engine.findPath("WinPanel")) win->setActive(true);
  engine.step(1.0 / 60);
  auto* all = engine.createObject("ButtonsOn")->addComponent<EnableAllUIButtons>();
  int buttons = 0;
  for (const auto& o : engine.objects())
    if (o->activeInHierarchy() && o->getComponent<Button>()) ++buttons;
  for (auto _ : state) all->onFrame();
  state.counters["objects"] = static_cast<double>(engine.objects().size());
  state.counters["live_buttons"] = buttons;
}
BENCHMARK(EnableAllUIButtonsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw
