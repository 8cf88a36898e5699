#pragma once
// The game in a browser page: a WebGL2 context on the page's canvas, drawn by the same
// renderer as the window; the canvas follows the page's size, rotation and device pixel ratio;
// frames come from the browser's animation frames with the real frame time (clamped); the
// store lives in the browser's persistent storage and is saved when the page is hidden.
#include <cstdint>
#include <memory>
#include <string>

namespace gw {

class Engine;

struct WebStats {
  double firstFrameMs = 0;  // page time at the first drawn frame
  double frameMs = 0;       // average cost of a frame (game step and drawing), last second
  double intervalMs = 0;    // average time between frames, last second
  std::uint64_t frames = 0;
};

class WebPlayer {
 public:
  // Where the page keeps the store, and where the packed scenes and fonts are.
  static constexpr const char* kDataDir = "/persist";
  static constexpr const char* kContentRoot = "/content";
  static constexpr const char* kCanvas = "#canvas";

  WebPlayer();
  ~WebPlayer();
  // Starts the services and the first scene, opens the GL context and registers the events.
  // False with a message when something cannot start.
  bool start(std::string& error);
  // Runs one animation frame.
  void frame();
  // The page is hidden or closed: let go of held buttons and save the store.
  void pageHidden();

  Engine& engine();
  int drawableWidth() const;
  int drawableHeight() const;
  double cssScale() const;  // drawing-buffer pixels per CSS pixel
  const WebStats& stats() const;
  std::uint64_t storeWrites() const;
  std::uint64_t storeCopies() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The player of this page (null before start).
WebPlayer* webPlayer();

}  // namespace gw
