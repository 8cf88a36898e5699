/*
 * Opens an SDL audio device whose callback renders the game's mixer straight into the device
 * buffer. While it is open, GameAudio is told that the device pulls; close takes that back and
 * undoes however much of open succeeded.
 */
#include "app/window_audio.h"

#include <string>

#include "app/game_audio.h"
#include "engine/core/log.h"

namespace gw {

void WindowAudio::pull(void* mixer, Uint8* stream, int bytes) {
  // A stereo float frame is 8 bytes, so 8192 bytes ask for 1024 frames.
  static_cast<AudioMixer*>(mixer)->render(reinterpret_cast<float*>(stream),
                                          size_t(bytes) / (2 * sizeof(float)));
}

bool WindowAudio::open(GameAudio& audio) {
  close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logLine(std::string("sound: no audio driver (") + SDL_GetError() + "); playing silently");
    return false;
  }
  // Noted before the device is tried, so that close also shuts the subsystem down if that fails.
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 21 ms a pull
  want.callback = &WindowAudio::pull;
  want.userdata = &audio.mixer();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    logLine(std::string("sound: no audio device (") + SDL_GetError() + "); playing silently");
    close();
    return false;
  }
  audio_ = &audio;
  audio.setDevicePulls(true);
  // SDL opens devices paused; pulling starts here, after GameAudio has been told.
  SDL_PauseAudioDevice(device_, 0);
  logLine(std::string("sound: playing through ") + SDL_GetCurrentAudioDriver());
  return true;
}

void WindowAudio::setPaused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void WindowAudio::close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for the callback to return
    device_ = 0;
  }
  if (audio_) audio_->setDevicePulls(false);
  audio_ = nullptr;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

}  // namespace gw
