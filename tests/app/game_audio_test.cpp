#include "app/game_audio.h"

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/media/audio_source.h"

namespace gw {
namespace {

// While nobody listens nothing is mixed; what was played then must not sound late once a
// script starts listening, and what is played after must sound.
TEST(GameAudio, OneShotsPlayedBeforeAnyoneListensAreNotHeardLater) {
  Engine engine;
  GameAudio audio(engine);
  AudioSource* source = engine.createObject("Horn")->addComponent<AudioSource>();
  engine.step(1.0 / 60);
  ASSERT_FALSE(audio.mixing());
  for (int i = 0; i < 3; ++i) {
    source->playOneShot("crash");
    engine.step(1.0 / 60);
  }
  source->playOneShot("crash");  // after the last frame: still waiting when the script listens
  audio.listen();
  source->playOneShot("click");
  for (int i = 0; i < 6; ++i) engine.step(1.0 / 60);
  const MixLevels heard = audio.levels();
  EXPECT_EQ(heard.clipRms("crash"), 0);
  EXPECT_GT(heard.clipRms("click"), 0);
}

}  // namespace
}  // namespace gw
