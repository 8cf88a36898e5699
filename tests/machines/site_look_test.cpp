// A corner of a construction site in the sun, drawn offscreen on desktop GL and GL ES against
// its golden image: the grounds, the road with its kerbs, the site's props and a machine
// casting shadows on them (GW_UPDATE_GOLDEN=1 rewrites it, see scripts/golden.sh).
#include <gtest/gtest.h>

#include "golden.h"
#include "look_stage.h"

namespace gw {
namespace {

constexpr int kW = 480, kH = 320;

// Placed by hand rather than taken from a level, so a level's layout can change without
// changing this picture; the pieces are the game's own prefabs.
constexpr const char* kSite = R"({ "objects": [
  { "id": "cam", "name": "Camera", "position": [-8, 6.5, -12], "rotation": [20, 32, 0],
    "components": [ { "type": "Camera", "depth": 1, "fieldOfView": 50, "clearColor": "#9cc7ea",
                      "keepVerticals": true } ] },
  { "id": "sun", "name": "Sun", "rotation": [42, 120, 0],
    "components": [ { "type": "Light", "color": "#fff4e0", "intensity": 1 } ] },
  { "id": "ground", "name": "Ground",
    "components": [ { "type": "MeshRenderer", "shape": "plane", "size": [60, 1, 60],
                      "materials": [ { "name": "Dirt", "color": "#8d7b60", "texture": "dirt" } ] } ] },
  { "id": "gravel", "name": "Gravel", "position": [5, 0.01, 3],
    "components": [ { "type": "MeshRenderer", "shape": "plane", "size": [10, 1, 9],
                      "materials": [ { "name": "Gravel", "color": "#a59c8e", "texture": "gravel" } ] } ] },
  { "id": "road", "name": "Road", "position": [-5, 0.02, 4],
    "components": [ { "type": "MeshRenderer", "shape": "plane", "size": [7, 1, 40],
                      "materials": [ { "name": "Road", "color": "#3f3f3f", "texture": "road" } ] } ] },
  { "id": "kerbL", "name": "KerbL", "position": [-8.65, 0.075, 4],
    "components": [ { "type": "MeshRenderer", "size": [0.3, 0.15, 40],
                      "materials": [ { "name": "Kerb", "color": "#b4b0a8", "texture": "concrete" } ] } ] },
  { "id": "kerbR", "name": "KerbR", "position": [-1.35, 0.075, 4],
    "components": [ { "type": "MeshRenderer", "size": [0.3, 0.15, 40],
                      "materials": [ { "name": "Kerb", "color": "#b4b0a8", "texture": "concrete" } ] } ] },
  { "id": "fence0", "prefab": "SiteFence", "position": [0.5, 0, 9] },
  { "id": "fence1", "prefab": "SiteFence", "position": [4, 0, 9] },
  { "id": "fence2", "prefab": "SiteFence", "position": [7.5, 0, 9] },
  { "id": "barrier0", "prefab": "SiteBarrier", "position": [-0.4, 0, 2], "rotation": [0, 90, 0] },
  { "id": "barrier1", "prefab": "SiteBarrier", "position": [-0.4, 0, 5.1], "rotation": [0, 90, 0] },
  { "id": "cone0", "prefab": "SiteCone", "position": [-0.6, 0, -1] },
  { "id": "cone1", "prefab": "SiteCone", "position": [-0.6, 0, -2.6] },
  { "id": "sign", "prefab": "WarningSign", "position": [0.8, 0, -3.5] },
  { "id": "pallet", "prefab": "BagPack", "position": [3, 0, 0.5], "rotation": [0, 20, 0] },
  { "id": "cabin", "prefab": "SiteCabin", "position": [7.5, 0, 4], "rotation": [0, -90, 0] },
  { "id": "machine", "prefab": "ExcavatorYellow", "position": [-5, 0, 6], "rotation": [0, 160, 0] }
] })";

class SiteLook : public testing::LookStage, public ::testing::TestWithParam<gl::Flavor> {
 protected:
  void SetUp() override { open(GetParam(), kW, kH); }
  void TearDown() override { close(); }
};

TEST_P(SiteLook, MatchesGoldenImage) {
  EXPECT_EQ(testing::compareWithGolden(draw(kSite, "site stage", 3), "site"), "");
}

INSTANTIATE_TEST_SUITE_P(BothFlavours, SiteLook,
                         ::testing::Values(gl::Flavor::Desktop33, gl::Flavor::Es30),
                         [](const auto& info) {
                           return info.param == gl::Flavor::Es30 ? "Es30" : "Desktop33";
                         });

}  // namespace
}  // namespace gw
