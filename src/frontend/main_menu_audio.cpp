// MainMenu: the music and sound switches. A switch button only stores the new value; while
// the settings panel is open the panel and the sources follow the store every frame.
#include "engine/media/audio_source.h"
#include "frontend/main_menu.h"
#include "store/keys.h"

namespace gw {

void MainMenu::onFrame() {
  if (!SoundBool) return;
  MusicFn();
  SoundFn();
}

void MainMenu::MusicOnFN() { store::Sound.set(0); }
void MainMenu::MusicOffFn() { store::Sound.set(1); }
void MainMenu::SoundOnFN() { store::Click.set(0); }
void MainMenu::SoundOffFn() { store::Click.set(1); }

void MainMenu::MusicFn() {
  switch (store::Sound.get()) {
    case 0:
      ops::setActive(MusicOnBtn, true);
      ops::setActive(MusicOffBtn, false);
      ops::setEnabled(Music, true);
      break;
    case 1:
      ops::setActive(MusicOffBtn, true);
      ops::setEnabled(Music, false);
      break;
    default:
      break;  // not a switch value: leave everything as it is
  }
}

void MainMenu::SoundFn() {
  switch (store::Click.get()) {
    case 0:
      ops::setActive(SoundOnBtn, true);
      ops::setActive(SoundOffBtn, false);
      ops::setEnabled(btnClick, true);
      ops::setEnabled(BackClick, true);
      AudioSource::setEffectsOn(true);
      break;
    case 1:
      ops::setActive(SoundOffBtn, true);
      ops::setEnabled(btnClick, false);
      ops::setEnabled(BackClick, false);
      AudioSource::setEffectsOn(false);
      break;
    default:
      break;
  }
}

void MainMenu::applyStoredAudioSwitches() {
  int music = store::Sound.get();
  if (music == 0 || music == 1) ops::setEnabled(Music, music == 0);
  int click = store::Click.get();
  if (click == 0 || click == 1) {
    ops::setEnabled(btnClick, click == 0);
    ops::setEnabled(BackClick, click == 0);
    // The switch is the effects' as a whole, here and in the levels (the class-wide flag
    // outlives the scene that set it).
    AudioSource::setEffectsOn(click == 0);
  }
}

}  // namespace gw
