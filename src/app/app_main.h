#pragma once
#include <filesystem>
#include <functional>

namespace gw {

class Engine;
struct Options;

// What the window front end adds to the executable (absent in builds without it).
struct FrontEnd {
  // Runs the game in a window until it quits; returns the exit code, or -1 when no window can
  // be opened (no display, no GL context) so the caller falls back to a headless run.
  std::function<int(Engine&, const Options&)> runWindow;
  // Writes the current frame as a PNG; false (with a message) when it cannot.
  std::function<bool(Engine&, const std::filesystem::path&)> capture;
};

// Parses the command line and runs the game (window or headless). Returns the exit code.
int appMain(int argc, char** argv, const FrontEnd& frontEnd = {});

}  // namespace gw
