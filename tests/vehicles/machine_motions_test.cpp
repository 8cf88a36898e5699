// Cylinder ends that keep facing each other as an arm turns, and a body that tips while its
// animator runs.
#include "vehicles/machine_motions.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/media/animator.h"
#include "scene_test.h"

namespace gw::test {
namespace {

class MachineMotionsTest : public SceneTest {
 protected:
  MachineMotionsTest() : SceneTest("vehicles/fixtures", 1.0 / 60) {}
  // How far off its object's forward axis `to` lies, as 1 - cos of the angle.
  float offAim(const std::string& from, const std::string& to) {
    SceneObject* a = obj(from);
    SceneObject* b = obj(to);
    Vec3 d = (b->position() - a->position()).normalized();
    return 1 - dot(a->rotation().forward(), d);
  }
};

TEST_F(MachineMotionsTest, CylinderEndsFaceEachOtherAsTheArmTurns) {
  load("Rams");
  SceneObject* pivot = obj("Base/Pivot");
  for (float pitch : {0.0f, -35.0f, 20.0f}) {
    SCOPED_TRACE(pitch);
    pivot->setLocalRotation(Quat::euler(pitch, 0, 0));
    frames(1);
    EXPECT_LT(offAim("Base/Barrel", "Base/Pivot/Rod"), 1e-4f);
    EXPECT_LT(offAim("Base/Pivot/Rod", "Base/Barrel"), 1e-4f);
  }
  // The whole machine swung round: still aimed.
  obj("Base")->setRotation(Quat::euler(0, 120, 0));
  frames(1);
  EXPECT_LT(offAim("Base/Barrel", "Base/Pivot/Rod"), 1e-4f);
}

TEST_F(MachineMotionsTest, ABodyTipsWhileItsAnimatorRunsAndSettlesBack) {
  load("Rams");
  auto& tip = at<SwingWhileAnimated>("Body");
  auto& anim = at<Animator>("Body");
  frames(30);
  EXPECT_EQ(tip.swung(), 0) << "an animator on since the start has not been started yet";
  anim.setEnabled(false);  // the level start switches it off
  frames(2);
  anim.setEnabled(true);  // unloading
  seconds(1);
  EXPECT_NEAR(tip.swung(), -25, 1);
  seconds(2);
  EXPECT_FLOAT_EQ(tip.swung(), -50) << "stops at its angle";
  Vec3 front = obj("Body")->rotation().forward();
  EXPECT_GT(front.y, 0.7f) << "a negative angle lifts the front";
  anim.setEnabled(false);
  seconds(3);
  EXPECT_FLOAT_EQ(tip.swung(), 0);
  EXPECT_EQ(at<SwingWhileAnimated>("Idle").swung(), 0);
}

}  // namespace
}  // namespace gw::test
