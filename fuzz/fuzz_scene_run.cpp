// A fuzzed scene loaded for real and run for a few frames, with physics and an in-memory store,
// as the game runs one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/class_state.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/persist/prefs.h"
#include "engine/physics/physics_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (gw::log::setQuiet(true), true);
  (void)quiet;
  gw::resetClassState();
  gw::Prefs store;
  gw::setPrefs(&store);
  {
    gw::Engine engine;
    gw::PhysicsWorld physics(engine);
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
      engine.attach(gw::SceneLoader(engine).loadText(text, "fuzz.json"));
      for (int i = 0; i < 5; ++i) engine.step(1.0 / 60.0);
    } catch (const gw::SceneError&) {
    }
    engine.clear();
  }
  gw::setPrefs(nullptr);
  gw::log::clear();
  return 0;
}
