#include "frontend/music_manager.h"

#include <string>

#include "engine/core/reflection.h"
#include "engine/media/audio_source.h"
#include "engine/media/effect_sources.h"
#include "engine/ui/slider.h"
#include "level/game_manager.h"
#include "platform/car_controller.h"
#include "splash_fixture.h"
#include "store/keys.h"

namespace gw::test {
namespace {

// The audio manager prefab in the miniature gameplay scene: music at 0.6, clicks at 0.8.
class MusicManagerTest : public SplashTest {
 protected:
  void start() {
    store::modeIs.set(1);
    load("_GamePlayMode1");
    engine.step(kFrame);
    mm = MusicManager::instance.get().get();
    ASSERT_NE(mm, nullptr);
  }
  AudioSource* source(const std::string& name) {
    return obj("MusicManager/" + name)->getComponent<AudioSource>();
  }
  Slider* slider(const std::string& name) {
    return obj("MusicManager/VolumeControls/" + name)->getComponent<Slider>();
  }
  void pause(bool paused) { GameManager::instance.get()->SoundBool = paused; }
  MusicManager* mm = nullptr;
};

TEST_F(MusicManagerTest, SlidersStoreVolumesAndFlipTheSwitchesAtZero) {
  start();
  slider("MusicSlider")->setValue(0);
  EXPECT_EQ(store::Sound.get(), 1);
  EXPECT_FLOAT_EQ(store::MusicVolume.get(-1), 0);
  EXPECT_FLOAT_EQ(source("Music")->volume, 0);
  pause(true);
  engine.step(kFrame);
  EXPECT_TRUE(obj("MusicManager/VolumeControls/music_Off")->activeSelf());
  EXPECT_FALSE(source("Music")->enabled());

  slider("MusicSlider")->setValue(0.4f);
  EXPECT_EQ(store::Sound.get(), 0);
  EXPECT_FLOAT_EQ(store::MusicVolume.get(), 0.4f);
  engine.step(kFrame);
  EXPECT_FALSE(obj("MusicManager/VolumeControls/music_Off")->activeSelf());
  EXPECT_TRUE(source("Music")->enabled());

  slider("ClickSlider")->setValue(0);
  EXPECT_EQ(store::Click.get(), 1);
  EXPECT_FLOAT_EQ(store::ClickVolume.get(-1), 0);
  EXPECT_FLOAT_EQ(source("btnClick")->volume, 0);
  EXPECT_FLOAT_EQ(source("BackClick")->volume, 0);
  slider("ClickSlider")->setValue(0.5f);
  EXPECT_EQ(store::Click.get(), 0);
}

TEST_F(MusicManagerTest, StoredVolumesReachTheSourcesWhileTheSlidersKeepTheScenes) {
  store::MusicVolume.set(0.3f);
  start();
  EXPECT_FLOAT_EQ(mm->initialMusicVolume, 0.6f);
  EXPECT_FLOAT_EQ(source("Music")->volume, 0.3f);
  EXPECT_FLOAT_EQ(slider("MusicSlider")->value, 0.6f);
  // No stored click volume: the scene's own is applied and stored.
  EXPECT_FLOAT_EQ(source("btnClick")->volume, 0.8f);
  EXPECT_FLOAT_EQ(slider("ClickSlider")->value, 0.8f);
  EXPECT_FLOAT_EQ(store::ClickVolume.get(-1), 0.8f);
  EXPECT_EQ(store::Sound.get(), 0);  // showing the initial volume is not a slider change
}

TEST_F(MusicManagerTest, EffectSwitchSetsTheDrivenVehiclesMotorSound) {
  struct Case {
    int mode, level, vehicle;
    const char* driven;
  };
  const Case cases[] = {
      {0, 1, 2, "D2"},                   // a lifter level of Fork mode
      {0, 0, 1, "M1"}, {1, 2, 0, "D0"},  // the carry-truck level of the excavator mode
      {3, 3, 2, "M2"}, {4, 2, 0, "M0"},  // road roller: one role only
  };
  for (const Case& c : cases) {
    store::ModeGlowNo.set(c.mode);
    store::CurrentLevels.set(c.level);
    store::Truck_No.set(c.vehicle);
    start();
    pause(true);
    auto* car = obj(c.driven)->getComponent<CarController>();
    store::Click.set(1);
    engine.step(kFrame);
    EXPECT_EQ(car->motorSoundMode, CarController::kSoundOff) << c.driven;
    EXPECT_TRUE(obj("MusicManager/VolumeControls/sound_Off")->activeSelf());
    EXPECT_FALSE(source("btnClick")->enabled());
    store::Click.set(0);
    engine.step(kFrame);
    EXPECT_EQ(car->motorSoundMode, CarController::kSoundSingleSource) << c.driven;
    EXPECT_TRUE(source("btnClick")->enabled());
  }
}

// The stored effect switch holds from the level's first frame, before any pause.
TEST_F(MusicManagerTest, EffectSwitchSilencesMotorAndBackClickFromTheStart) {
  for (int click : {1, 0}) {
    store::Click.set(click);
    store::Truck_No.set(1);
    start();
    const bool on = click == 0;
    EXPECT_EQ(obj("M1")->getComponent<CarController>()->motorSoundMode,
              on ? CarController::kSoundSingleSource : CarController::kSoundOff)
        << click;
    EXPECT_EQ(source("BackClick")->enabled(), on) << click;
    pause(true);
    store::Click.set(1 - click);  // switched in the pause panel: the back click follows
    engine.step(kFrame);
    EXPECT_EQ(source("BackClick")->enabled(), !on) << click;
  }
}

// Machines and triggers find the manager's effects by name while its scene lives, and nothing
// once it has gone.
TEST_F(MusicManagerTest, OffersItsEffectsByNameWhileItsSceneLives) {
  start();
  EXPECT_EQ(EffectSources::source("excvator_Sound").get(), mm->excvator_Sound.get());
  EXPECT_EQ(EffectSources::object("sand_Sound").get(), mm->sand_Sound.get());
  EXPECT_EQ(EffectSources::object("stone_Sound").get(), mm->stone_Sound.get());
  EXPECT_EQ(EffectSources::source("checkPoint_Sound").get(), mm->checkPoint_Sound.get());
  EXPECT_TRUE(EffectSources::source("excvator_Sound"));
  load("MainMenu");
  EXPECT_FALSE(EffectSources::source("excvator_Sound"));
  EXPECT_FALSE(EffectSources::object("sand_Sound"));
}

TEST_F(MusicManagerTest, RefreshOnlyWhilePausedInTheChosenModesSceneAndForKnownValues) {
  start();
  auto* car = obj("M0")->getComponent<CarController>();
  struct Case {
    bool paused;
    int modeIs, sound, click;
  };
  const Case cases[] = {
      {false, 1, 1, 1},  // not paused
      {true, 2, 1, 1},   // another mode's scene
      {true, 1, 2, 7},   // values that are neither on nor off
  };
  for (const Case& c : cases) {
    pause(c.paused);
    store::modeIs.set(c.modeIs);
    store::Sound.set(c.sound);
    store::Click.set(c.click);
    engine.step(kFrame);
    EXPECT_TRUE(source("Music")->enabled()) << c.paused << c.modeIs << c.sound;
    EXPECT_TRUE(source("btnClick")->enabled());
    EXPECT_FALSE(obj("MusicManager/VolumeControls/music_Off")->activeSelf());
    EXPECT_EQ(car->motorSoundMode, CarController::kSoundSingleSource);
  }
}

TEST_F(MusicManagerTest, SwitchOperationsStoreAndTheInstanceGoesWithItsScene) {
  start();
  struct Case {
    const char* op;
    int sound, click;
  };
  const Case cases[] = {
      {"MusicOffFn", 1, 0}, {"SoundOffFn", 1, 1}, {"MusicOnFN", 0, 1}, {"SoundOnFN", 0, 0}};
  for (const Case& c : cases) {
    mm->type().op(c.op)->invoke(*mm, {});
    EXPECT_EQ(store::Sound.get(), c.sound) << c.op;
    EXPECT_EQ(store::Click.get(), c.click) << c.op;
  }
  load("MainMenu");
  // Machines reach the effects through the instance; with its scene gone it reads as empty.
  EXPECT_FALSE(MusicManager::instance.get());
}

}  // namespace
}  // namespace gw::test
