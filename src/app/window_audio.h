#pragma once
// The window's sound device: SDL2 audio at 48 kHz stereo float, its callback pulling the
// run's mixer. When no device opens (no sound card, no driver) the game plays on silently and
// says so once; it never fails for want of sound.
#include <SDL2/SDL.h>

namespace gw {

class GameAudio;

class WindowAudio {
 public:
  WindowAudio() = default;
  ~WindowAudio() { close(); }
  WindowAudio(const WindowAudio&) = delete;
  WindowAudio& operator=(const WindowAudio&) = delete;

  // True when a device plays the mixer; false (logged) when the run stays silent.
  bool open(GameAudio& audio);
  void close();
  bool isOpen() const { return device_ != 0; }
  // A minimised window is the app in the background: it goes quiet until it comes back.
  void setPaused(bool paused);

 private:
  static void pull(void* mixer, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  GameAudio* audio_ = nullptr;
  bool subsystem_ = false;
};

}  // namespace gw
