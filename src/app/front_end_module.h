#pragma once
// The window and capture front end as hooks that load its module (next to the executable) the
// first time a run asks for a window or a capture. A headless run then never maps SDL2, EGL,
// GL and the sound and display libraries behind them, which were most of its start-up.
#include "app/app_main.h"

namespace gw {

// When the module cannot be loaded, the window hook says why and returns -1 (the run goes on
// headless) and the capture hook says why and returns false.
FrontEnd frontEndModule();

}  // namespace gw
