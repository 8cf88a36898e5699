#pragma once
// The gameplay scenes' audio manager: applies the stored music and effect switches and volumes,
// offers the volume sliders, and owns the effect sources that machines and triggers play: it
// registers them by their field names in EffectSources while it lives (any may be empty).
#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;
class Slider;
class AudioSource;

class MusicManager : public Component {
 public:
  static void describe(TypeBuilder& t);

  Ref<Slider> musicVolumeSlider;
  Ref<Slider> clickVolumeSlider;
  Ref<AudioSource> musicSource;
  Ref<AudioSource> clickSource1;
  Ref<AudioSource> clickSource2;  // the back click; follows the effect switch as well
  float initialMusicVolume = 1;   // taken from the sources on creation
  float initialClickVolume = 1;
  ObjectRef Music;     // carries the music source the music switch enables
  ObjectRef btnClick;  // carries the click source the effect switch enables
  ObjectRef music_Off;
  ObjectRef sound_Off;

  // Shared effects.
  Ref<AudioSource> excvator_Sound;    // a machine's joint moving
  ObjectRef sand_Sound;               // active while sand pours
  ObjectRef stone_Sound;              // active while stones pour
  Ref<AudioSource> checkPoint_Sound;  // the vehicle reached a checkpoint

  static inline Shared<Ref<MusicManager>> instance;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;

  void MusicOnFN();
  void MusicOffFn();
  void SoundOnFN();
  void SoundOffFn();
  void MusicFn();
  void SoundFn();
  void SetMusicVolume(float volume);
  void SetClickVolume(float volume);
  void OnMusicVolumeSliderValueChanged(float value);
  void OnClickVolumeSliderValueChanged(float value);
};

}  // namespace gw
