#pragma once
// The window and capture front end as the executable's FrontEnd hooks.
#include "app/app_main.h"

namespace gw {

// runWindow opens the SDL2 window (or returns -1 to fall back to headless); capture renders
// offscreen with EGL. Screenshots go to --capture DIR when given, else DATA_DIR/screenshots.
FrontEnd windowFrontEnd();

}  // namespace gw
