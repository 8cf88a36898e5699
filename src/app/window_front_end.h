#pragma once
// The window and capture front end as the executable's FrontEnd hooks. It is built as a module
// of its own, which the executable loads when a run first needs a window or a capture
// (front_end_module.h); the module takes the engine and the game from the executable.
#include "app/app_main.h"

namespace gw {

// The module's file, next to the executable, and its one entry point, which fills in the hooks.
inline constexpr const char* kWindowFrontEndModule = "groundworks_window.so";
inline constexpr const char* kWindowFrontEndEntry = "gw_window_front_end";
using WindowFrontEndEntry = void (*)(FrontEnd* hooks);

// runWindow opens the SDL2 window (or returns -1 to fall back to headless); capture renders
// offscreen with EGL. Screenshots go to --capture DIR when given, else DATA_DIR/screenshots.
FrontEnd windowFrontEnd();

}  // namespace gw
