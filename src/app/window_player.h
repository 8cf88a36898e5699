#pragma once
// The game in an SDL2 window: real frame time (clamped), the UI under mouse and touch, keyboard
// driving, Escape for pause, F12 for a screenshot, N to cycle network reachability.
#include <filesystem>
#include <optional>
#include <string>

namespace gw {

class Engine;

struct WindowOptions {
  int width = 1280, height = 720;
  std::string title = "Groundworks";
  // Longest frame the game is stepped by (a stall does not fling vehicles through walls).
  double maxFrameTime = 0.1;
  // Where F12 screenshots go (created on first use; unwritable: a message, no screenshot).
  std::filesystem::path screenshotDir = "screenshots";
  // A script run inside the window (scripted checks under Xvfb): its mouse and key words go
  // through the window's own event handling; frames use `scriptFrameTime`.
  std::filesystem::path script;
  double scriptFrameTime = 1.0 / 60.0;
  // Ends the run after this many seconds of game frames (none: until the window closes).
  std::optional<double> seconds;
  bool vsync = true;
  // Opens the sound device (the mixer is then pulled by its thread); off while the run writes
  // its sound to a file instead.
  bool sound = true;
};

// Runs until the window closes or the game quits; returns the exit code, or -1 when no window
// can be opened (no display, no GL context) so the caller can run headless instead.
int runWindow(Engine& engine, const WindowOptions& options);

}  // namespace gw
