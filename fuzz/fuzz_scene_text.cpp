// The scene loader from text: any input ends in objects or a SceneError, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (gw::log::setQuiet(true), true);
  (void)quiet;
  gw::Engine engine;
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    gw::SceneLoader(engine).loadText(text, "fuzz.json");
  } catch (const gw::SceneError&) {
  }
  gw::log::clear();
  return 0;
}
