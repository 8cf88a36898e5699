// World poses and transform versions are kept between questions: every change up the chain
// must show at once. (Uniform scales only: under a stretched parent a turned child has no exact
// pose of this form.)
#include <functional>
#include <string>

#include "core_fixture.h"

namespace gw::test {
namespace {

// Before each change, what is read leaves a different part of the chain kept: a pose or a
// version alone, the middle alone, or nothing. A change must show below it whatever was kept.
enum class Read { LeafPoseAndVersion, LeafVersionOnly, LeafPoseOnly, MiddleOnly, Nothing };

class WorldPoseRead : public CoreTest, public ::testing::WithParamInterface<Read> {};

TEST_P(WorldPoseRead, AKeptPoseFollowsEveryChangeUpTheChain) {
  auto* top = engine.createObject("Top");
  auto* mid = engine.createObject("Mid", top);
  auto* leaf = engine.createObject("Leaf", mid);
  auto* other = engine.createObject("Other");
  top->setPosition({1, 2, 3});
  mid->setLocalPosition({0, 1, 4});
  mid->setLocalEulerAngles({0, 30, 0});
  leaf->setLocalPosition({2, 0, 0});
  other->setPosition({-5, 0, 7});
  other->setEulerAngles({10, 0, 20});

  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"the top moves",
       [&] {
         top->setPosition({4, 0, -2});
       }},
      {"the top turns",
       [&] {
         top->setEulerAngles({0, 90, 0});
       }},
      {"the top grows",
       [&] {
         top->setLocalScale({2, 2, 2});
       }},
      {"the middle turns", [&] { mid->setLocalRotation(Quat::euler(15, 0, 40)); }},
      {"the leaf moves in world space",
       [&] {
         leaf->setPosition({9, 9, 9});
       }},
      {"the middle goes under another, keeping its pose", [&] { mid->setParent(other, true); }},
      {"the other moves",
       [&] {
         other->setPosition({0, 3, 0});
       }},
      {"the middle becomes a root", [&] { mid->setParent(nullptr, false); }},
      {"the leaf goes under the top", [&] { leaf->setParent(top, false); }},
      {"the top shrinks",
       [&] {
         top->setLocalScale({0.5f, 0.5f, 0.5f});
       }},
      {"the top moves twice",
       [&] {
         top->setPosition({1, 1, 1});
         top->setPosition({-1, 2, 0});
       }},
  };
  const Read read = GetParam();
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    uint64_t before = 0;
    if (read == Read::LeafPoseAndVersion || read == Read::LeafPoseOnly) (void)leaf->position();
    if (read == Read::LeafPoseAndVersion || read == Read::LeafVersionOnly)
      before = leaf->transformVersion();
    if (read == Read::MiddleOnly) (void)mid->position();
    change();
    if (before != 0) {
      EXPECT_GT(leaf->transformVersion(), before);
    }
    for (const SceneObject* o : {mid, leaf}) {
      SCOPED_TRACE(o->name());
      const Mat4 world = o->worldMatrix();
      EXPECT_NEAR(distance(o->position(), world.transformPoint({0, 0, 0})), 0, 1e-4f);
      EXPECT_NEAR(distance(o->transformPoint({1, 2, 3}), world.transformPoint({1, 2, 3})), 0,
                  1e-4f);
      EXPECT_NEAR(
          distance(o->inverseTransformPoint(world.transformPoint({3, -1, 2})), {3, -1, 2}), 0,
          1e-3f);
    }
  }
}

// The same pose set again is no move where nothing listens: versions stand and what is kept
// stays right. Where a collider listens, every set is still heard; other bits (-0 for +0) move.
TEST_F(CoreTest, TheSamePoseSetAgainMovesOnlyWhatIsListenedTo) {
  auto* base = engine.createObject("Base");
  auto* marker = engine.createObject("Marker", base);
  auto* crate = engine.createObject("Crate", base);
  crate->addMoveListeners(1);
  base->setPosition({3, 1, -2});
  base->setEulerAngles({0, 35, 0});
  const Vec3 at{1, 2, 0.5f};
  const Quat turn = Quat::euler(10, 20, 30);
  for (SceneObject* o : {marker, crate}) {
    o->setPosition(at);
    o->setRotation(turn);
    o->setLocalScale({2, 2, 2});
  }
  engine.takeMovedObjects();
  // A world pose read back and set comes out in other bits: the same world pose set twice
  // does not.
  const std::vector<std::pair<const char*, std::function<void(SceneObject&)>>> again = {
      {"world position", [&](SceneObject& o) { o.setPosition(at); }},
      {"world rotation", [&](SceneObject& o) { o.setRotation(turn); }},
      {"local position", [&](SceneObject& o) { o.setLocalPosition(o.localPosition()); }},
      {"local rotation", [&](SceneObject& o) { o.setLocalRotation(o.localRotation()); }},
      {"local scale", [&](SceneObject& o) { o.setLocalScale(o.localScale()); }},
  };
  for (const auto& [what, set] : again) {
    SCOPED_TRACE(what);
    const uint64_t markerAt = marker->transformVersion(), crateAt = crate->transformVersion();
    const Vec3 markerWas = marker->position();
    set(*marker);
    set(*crate);
    EXPECT_EQ(marker->transformVersion(), markerAt);
    EXPECT_TRUE(sameBits(marker->position(), markerWas));
    EXPECT_GT(crate->transformVersion(), crateAt);
    EXPECT_EQ(engine.takeMovedObjects(), std::vector<SceneObject*>{crate});
  }
  marker->setLocalPosition({0, 0, 0});
  const uint64_t before = marker->transformVersion();
  marker->setLocalPosition({-0.0f, 0, 0});
  EXPECT_GT(marker->transformVersion(), before);
  base->setLocalPosition({0, 5, 0});
  EXPECT_NEAR(distance(marker->position(), marker->worldMatrix().transformPoint({0, 0, 0})), 0,
              1e-4f);
}

std::string readName(const ::testing::TestParamInfo<Read>& info) {
  static const char* const names[] = {"LeafPoseAndVersion", "LeafVersionOnly", "LeafPoseOnly",
                                      "MiddleOnly", "Nothing"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(WorldPose, WorldPoseRead,
                         ::testing::Values(Read::LeafPoseAndVersion, Read::LeafVersionOnly,
                                           Read::LeafPoseOnly, Read::MiddleOnly, Read::Nothing),
                         readName);

}  // namespace
}  // namespace gw::test
