/*
 * Turns two stored switches and two stored volumes into the state of the scene's audio sources.
 * Creation reads the sources' volumes, publishes the instance and registers the effects; start
 * then applies the stored volumes. The switch operations only write the store, and onFrame carries
 * them to the sources through MusicFn and SoundFn while the gameplay scene runs. The slider
 * handlers write a switch and apply the volume at once. In both switches 0 means on and 1 means
 * off.
 */
#include "frontend/music_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/instance.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/media/audio_source.h"
#include "engine/media/effect_sources.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_binding.h"
#include "frontend/loading_bar.h"
#include "level/game_manager.h"
#include "level/object_ops.h"
#include "store/keys.h"

namespace gw {
namespace {

// Enables the audio source on the object; a missing object or source is logged.
void enableSourceOn(const ObjectRef& o, bool on) {
  SceneObject* obj = o.get();
  AudioSource* s = obj ? obj->getComponent<AudioSource>() : nullptr;
  if (!s) {
    logLine("MusicManager: no audio source on " + std::string(ops::nameOf(o, "object")) +
            "; skipped");
    return;
  }
  s->setEnabled(on);
}

void setVolume(const Ref<AudioSource>& s, float v) {
  if (AudioSource* a = s.get()) a->setVolume(v);
}

// The caller passes the field's present value as the fallback, so a missing source leaves the
// field as it was set.
float volumeOf(const Ref<AudioSource>& s, float fallback) {
  if (AudioSource* a = s.get()) return a->volume;
  logLine("MusicManager: no " + std::string(ops::nameOf(s, "audio source")) +
          "; its initial volume stays " + std::to_string(fallback));
  return fallback;
}

// Shows the slider at `v` and routes its changes to the manager's handler.
void attachSlider(const Ref<Slider>& slider, float v, MusicManager& m, const char* handler) {
  Slider* s = slider.get();
  if (!s) return;
  // The value is set without notifying and before the listener is added, so showing it cannot run
  // the handler, which would write the store.
  s->setValueWithoutNotify(v);
  // The handler is found by name and must match an operation registered in describe; with an
  // invalid binding the slider gets no listener.
  Binding b = bindOperation(m, handler);
  if (b.valid()) s->addListener(std::move(b));
}

// The motor sound goes through GameManager, which may be absent; then the rest of the effect
// switch still applies.
void setMotorSound(bool on) {
  if (GameManager* gm = GameManager::instance.get().get())
    gm->setMotorSound(on);
  else
    logLine("MusicManager: no GameManager; motor sound left as is");
}

// The back click follows the effect switch with the other click source.
void enableBackClick(const Ref<AudioSource>& s, bool on) {
  if (AudioSource* a = s.get()) a->setEnabled(on);
}

}  // namespace

void MusicManager::describe(TypeBuilder& t) {
  t.field("musicVolumeSlider", &MusicManager::musicVolumeSlider)
      .field("clickVolumeSlider", &MusicManager::clickVolumeSlider)
      .field("musicSource", &MusicManager::musicSource)
      .field("clickSource1", &MusicManager::clickSource1)
      .field("clickSource2", &MusicManager::clickSource2)
      .field("initialMusicVolume", &MusicManager::initialMusicVolume)
      .field("initialClickVolume", &MusicManager::initialClickVolume)
      .field("Music", &MusicManager::Music)
      .field("btnClick", &MusicManager::btnClick)
      .field("music_Off", &MusicManager::music_Off)
      .field("sound_Off", &MusicManager::sound_Off)
      .field("excvator_Sound", &MusicManager::excvator_Sound)
      .field("sand_Sound", &MusicManager::sand_Sound)
      .field("stone_Sound", &MusicManager::stone_Sound)
      .field("checkPoint_Sound", &MusicManager::checkPoint_Sound)
      .op("MusicOnFN", &MusicManager::MusicOnFN)
      .op("MusicOffFn", &MusicManager::MusicOffFn)
      .op("SoundOnFN", &MusicManager::SoundOnFN)
      .op("SoundOffFn", &MusicManager::SoundOffFn)
      .op("MusicFn", &MusicManager::MusicFn)
      .op("SoundFn", &MusicManager::SoundFn)
      .op("SetMusicVolume", &MusicManager::SetMusicVolume)
      .op("SetClickVolume", &MusicManager::SetClickVolume)
      .op("OnMusicVolumeSliderValueChanged", &MusicManager::OnMusicVolumeSliderValueChanged)
      .op("OnClickVolumeSliderValueChanged", &MusicManager::OnClickVolumeSliderValueChanged);
}

// The volumes must be read here, before onStart overwrites them on the sources, and before
// attachSlider uses them as the sliders' starting positions.
void MusicManager::onCreate() {
  initialMusicVolume = volumeOf(musicSource, initialMusicVolume);
  initialClickVolume = volumeOf(clickSource1, initialClickVolume);
  publishInstance(instance, *this);
  attachSlider(musicVolumeSlider, initialMusicVolume, *this, "OnMusicVolumeSliderValueChanged");
  attachSlider(clickVolumeSlider, initialClickVolume, *this, "OnClickVolumeSliderValueChanged");
  // Machines and triggers play these by the names of the fields, through the engine.
  EffectSources::add("excvator_Sound", excvator_Sound, this);
  // The component is passed as the owner, which lets onDestroy withdraw its entries with one call.
  EffectSources::add("sand_Sound", sand_Sound, this);
  EffectSources::add("stone_Sound", stone_Sound, this);
  EffectSources::add("checkPoint_Sound", checkPoint_Sound, this);
}

void MusicManager::onStart() {
  // The sliders keep showing the initial volumes; only the sources take the stored ones.
  SetMusicVolume(store::MusicVolume.has() ? store::MusicVolume.get() : initialMusicVolume);
  // The setter also stores what it applies: with no stored volume and an initial one of 0.6, both
  // sources get 0.6 and the key then holds 0.6.
  SetClickVolume(store::ClickVolume.has() ? store::ClickVolume.get() : initialClickVolume);
  const int click = store::Click.get();
  if (click == 0 || click == 1) {
    // Applies the effect switch already at start, because onFrame does so only once its conditions
    // hold. Values other than 0 and 1 change nothing.
    enableBackClick(clickSource2, click == 0);
    AudioSource::setEffectsOn(click == 0);
  }
}

// Reapplies both switches every frame, which is how a change made by the switch operations reaches
// the sources. It needs a GameManager with SoundBool set, and the current scene must be the named
// gameplay scene.
void MusicManager::onFrame() {
  GameManager* gm = GameManager::instance.get().get();
  if (!gm || !gm->SoundBool) return;
  std::string scene = gamePlaySceneNameQuiet();
  if (scene.empty() || engine().sceneName() != scene) return;
  MusicFn();
  SoundFn();
}

void MusicManager::onDestroy() {
  // The registered effects belong to this component's scene, so they are withdrawn before it goes;
  // otherwise the registry would keep entries for an owner that is gone.
  EffectSources::withdraw(this);
  releaseInstance(instance, *this);
}

// These four change the stored switch alone; the icons and sources follow when MusicFn or SoundFn
// next runs.
void MusicManager::MusicOnFN() { store::Sound.set(0); }
void MusicManager::MusicOffFn() { store::Sound.set(1); }
void MusicManager::SoundOnFN() { store::Click.set(0); }
void MusicManager::SoundOffFn() { store::Click.set(1); }

// The off icon and the source always get opposite states. A stored value other than 0 or 1 leaves
// both untouched.
void MusicManager::MusicFn() {
  int sound = store::Sound.get();
  if (sound != 0 && sound != 1) return;
  bool on = sound == 0;
  ops::setActive(music_Off, !on);
  enableSourceOn(Music, on);
}

void MusicManager::SoundFn() {
  int click = store::Click.get();
  if (click != 0 && click != 1) return;
  bool on = click == 0;
  ops::setActive(sound_Off, !on);
  enableSourceOn(btnClick, on);
  // A missing back click is ignored silently, unlike btnClick, which is logged on each run.
  enableBackClick(clickSource2, on);
  setMotorSound(on);
  // Off means every effect: the machines, the pouring and the landings too, not only clicks.
  AudioSource::setEffectsOn(on);
}

void MusicManager::SetMusicVolume(float volume) {
  setVolume(musicSource, volume);
  store::MusicVolume.set(volume);
}

// Both click sources share one volume, although the initial one is read from clickSource1 alone; a
// different volume set on clickSource2 is replaced at start.
void MusicManager::SetClickVolume(float volume) {
  setVolume(clickSource1, volume);
  setVolume(clickSource2, volume);
  store::ClickVolume.set(volume);
}

// The slider drives the switch too: 0 stores off, while 0.3 stores on, even if the music had been
// switched off before.
void MusicManager::OnMusicVolumeSliderValueChanged(float value) {
  store::Sound.set(value <= 0 ? 1 : 0);
  SetMusicVolume(value);
}

void MusicManager::OnClickVolumeSliderValueChanged(float value) {
  store::Click.set(value <= 0 ? 1 : 0);
  SetClickVolume(value);
}

GW_COMPONENT(MusicManager);

}  // namespace gw
