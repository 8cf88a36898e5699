// The script reader: any input is accepted whole or refused with a ScriptError before a line
// runs, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (gw::log::setQuiet(true), true);
  (void)quiet;
  gw::Engine engine;
  gw::ScriptRunner runner(engine, 1.0 / 60.0);
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    runner.loadText(text, "fuzz.gw");
  } catch (const gw::ScriptError&) {
  }
  return 0;
}
