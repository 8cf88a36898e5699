// Every machine's prefab drawn offscreen from one fixed camera, on desktop GL and GL ES, against
// its golden image: a change to a machine's looks shows here (GW_UPDATE_GOLDEN=1 rewrites them,
// see scripts/golden.sh).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>

#include "golden.h"
#include "look_stage.h"

namespace gw {
namespace {

constexpr int kW = 480, kH = 320;

struct Machine {
  const char* prefab;
  float near;  // how close the camera comes (1: a truck's distance)
  float lift;  // the pivot's height above the wheels' contact
};

void PrintTo(const Machine& m, std::ostream* os) { *os << m.prefab; }

// A 3/4 view from the front left and a little above, of a machine standing at the origin.
std::string stageFor(const Machine& m) {
  const Vec3 look{0, 1.2f * m.near, 0};
  const Vec3 eye = look + Vec3{-6.5f, 3.4f, 8.0f} * m.near;
  const Vec3 d = (look - eye).normalized();
  const float yaw = std::atan2(d.x, d.z) * kRadToDeg, pitch = -std::asin(d.y) * kRadToDeg;
  auto num = [](float v) { return std::to_string(v); };
  return R"({ "objects": [
    { "id": "cam", "name": "Camera", "position": [)" +
         num(eye.x) + ", " + num(eye.y) + ", " + num(eye.z) + R"(], "rotation": [)" + num(pitch) +
         ", " + num(yaw) + R"(, 0],
      "components": [ { "type": "Camera", "depth": 1, "fieldOfView": 50, "clearColor": "#9cc7ea" } ] },
    { "id": "sun", "name": "Sun", "rotation": [50, 150, 0],
      "components": [ { "type": "Light", "color": "#fff4e0", "intensity": 1 } ] },
    { "id": "ground", "name": "Ground",
      "components": [ { "type": "MeshRenderer", "shape": "plane", "size": [40, 1, 40],
                        "materials": [ { "name": "Ground", "color": "#9a8f7a" } ] } ] },
    { "id": "machine", "prefab": ")" +
         m.prefab + R"(", "position": [0, )" + num(m.lift) + R"(, 0] } ] })";
}

class MachineLook : public testing::LookStage,
                    public ::testing::TestWithParam<std::tuple<gl::Flavor, Machine>> {
 protected:
  void SetUp() override { open(std::get<0>(GetParam()), kW, kH); }
  void TearDown() override { close(); }
};

TEST_P(MachineLook, MatchesGoldenImage) {
  const Machine& m = std::get<1>(GetParam());
  const std::string prefab = m.prefab;
  // A few frames, so the cylinders take their aim.
  Image8 frame = draw(stageFor(m), prefab + " stage", 3);
  EXPECT_EQ(testing::compareWithGolden(frame, "machine_" + prefab), "");
}

const Machine kMachines[] = {
    {"DumpTruckYellow", 0.85f, 0}, {"DumpTruckRed", 0.85f, 0},    {"DumpTruckBlue", 0.85f, 0},
    {"CarryTruckOrange", 1, 0},    {"CarryTruckGreen", 1, 0},     {"CarryTruckWhite", 1, 0},
    {"LifterOrange", 0.5f, 0.66f}, {"LifterGreen", 0.5f, 0.66f},  {"LifterRed", 0.5f, 0.66f},
    {"ExcavatorYellow", 1, 0},     {"ExcavatorOrange", 1, 0},     {"ExcavatorBlue", 1, 0},
    {"LoaderYellow", 0.8f, 0},     {"LoaderGreen", 0.8f, 0},      {"LoaderGray", 0.8f, 0},
    {"RoadRollerYellow", 0.7f, 0}, {"RoadRollerOrange", 0.7f, 0}, {"RoadRollerGreen", 0.7f, 0}};

INSTANTIATE_TEST_SUITE_P(EveryMachine, MachineLook,
                         ::testing::Combine(::testing::Values(gl::Flavor::Desktop33,
                                                              gl::Flavor::Es30),
                                            ::testing::ValuesIn(kMachines)),
                         [](const auto& info) {
                           return std::string(std::get<1>(info.param).prefab) +
                                  (std::get<0>(info.param) == gl::Flavor::Es30 ? "Es30"
                                                                               : "Desktop33");
                         });

}  // namespace
}  // namespace gw
