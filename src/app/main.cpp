#include "app/app_main.h"
#include "app/heap_setup.h"
#ifdef GW_HAS_RENDER
#include "app/front_end_module.h"
#endif

int main(int argc, char** argv) {
  gw::prepareHeap();
#ifdef GW_HAS_RENDER
  return gw::appMain(argc, argv, gw::frontEndModule());
#else
  return gw::appMain(argc, argv);
#endif
}
