#include "app/app_main.h"
#ifdef GW_HAS_RENDER
#include "app/window_front_end.h"
#endif

int main(int argc, char** argv) {
#ifdef GW_HAS_RENDER
  return gw::appMain(argc, argv, gw::windowFrontEnd());
#else
  return gw::appMain(argc, argv);
#endif
}
