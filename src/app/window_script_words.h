#pragma once
// Script words for runs inside the real window (checks under Xvfb). They put mouse and key
// events into SDL's event queue, so they take the same path as a player's input:
//
//   click PATH               mouse down and up on the centre of the UI element at PATH
//   hold PATH SECONDS        mouse down on it, SECONDS of frames, mouse up
//   key KEY SECONDS          hold a key (up, down, left, right, w, a, s, d, escape, f12, n)
//   mark PATH                remember the object's world pose
//   expect moved PATH METRES     it is at least that far from the marked position
//   expect turned PATH DEGREES   it turned at least that much since it was marked
#include <SDL2/SDL.h>

namespace gw {

class Engine;

class WindowSession {
 public:
  virtual ~WindowSession() = default;
  virtual bool pump() = 0;
  virtual void present() = 0;
  virtual int drawableWidth() const = 0;
  virtual int drawableHeight() const = 0;
  virtual float pointScaleX() const = 0;
  virtual float pointScaleY() const = 0;
  virtual Uint32 windowId() const = 0;
  virtual Engine& engine() = 0;
};

// Registers the words for this session (replacing those of an earlier one); after
// endWindowScriptWords they report that there is no window.
void addWindowScriptWords(WindowSession& session);
void endWindowScriptWords(WindowSession& session);

}  // namespace gw
