#include "app/app_main.h"
#ifdef GW_HAS_RENDER
#include "app/front_end_module.h"
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Every level start frees one scene and builds the next of about the same size. Keeping the
  // freed memory (instead of handing it back to the kernel and faulting it in again, page by
  // page) makes the next load cheaper; a scene is a few tens of megabytes at most.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
#ifdef GW_HAS_RENDER
  return gw::appMain(argc, argv, gw::frontEndModule());
#else
  return gw::appMain(argc, argv);
#endif
}
