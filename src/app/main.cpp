#include "app/app_main.h"
#include "app/heap_setup.h"
#ifdef GW_HAS_RENDER
#include "app/front_end_module.h"
#endif

namespace {
// Before the static set-up of the game's tables (first of this executable's initialisers), so
// that they too are allocated from the prepared heap.
[[gnu::constructor(101)]] void prepareHeapFirst() { gw::prepareHeap(); }
}  // namespace

int main(int argc, char** argv) {
#ifdef GW_HAS_RENDER
  return gw::appMain(argc, argv, gw::frontEndModule());
#else
  return gw::appMain(argc, argv);
#endif
}
