/*
 * Bases the media tests on SceneTest with the engine/media/fixtures path.
 */
#pragma once
#include "scene_test.h"

namespace gw::test {

class MediaTest : public SceneTest {
 protected:
  MediaTest() : SceneTest("engine/media/fixtures") {}
};

}  // namespace gw::test
