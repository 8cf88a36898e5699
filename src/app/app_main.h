#pragma once

namespace gw {
// Parses the command line and runs the game (window or headless). Returns the exit code.
int appMain(int argc, char** argv);
}
