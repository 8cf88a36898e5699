#include "engine/media/effect_sources.h"

#include "engine/media/audio_source.h"
#include "media_fixture.h"

namespace gw::test {
namespace {

// Two owners in turn, as one scene's audio manager goes and the next one's comes: each
// withdraws only its own entries, and an entry whose target is destroyed reads empty.
TEST_F(MediaTest, EffectSourcesByNameFollowTheirOwners) {
  load("Media");
  const int first = 0, second = 0;
  auto music = at<AudioSource>("Music").refAs<AudioSource>();
  auto click = at<AudioSource>("Click").refAs<AudioSource>();
  EXPECT_FALSE(EffectSources::source("machine")) << "nothing registered yet";

  EffectSources::add("machine", music, &first);
  EffectSources::add("pouring", click->object().ref(), &first);
  EXPECT_EQ(EffectSources::source("machine").get(), music.get());
  EXPECT_EQ(EffectSources::object("pouring").get(), &click->object());
  EXPECT_FALSE(EffectSources::object("machine")) << "a source entry is no object entry";

  EffectSources::add("machine", click, &second);  // the next owner takes the name over
  EffectSources::withdraw(&first);
  EXPECT_EQ(EffectSources::source("machine").get(), click.get());
  EXPECT_FALSE(EffectSources::object("pouring"));

  click->object().destroy();
  engine.step(0.1);
  EXPECT_FALSE(EffectSources::source("machine")) << "a destroyed source reads empty";
  EffectSources::withdraw(&second);
  resetClassState();
}

}  // namespace
}  // namespace gw::test
