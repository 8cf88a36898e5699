#include "app/app_main.h"

namespace gw {
int appMain(int, char**) { return 0; }
}
