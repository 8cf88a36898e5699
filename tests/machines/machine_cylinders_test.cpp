// Every hydraulic cylinder of every machine stays in one piece wherever its joints take it:
// its two ends face each other and its barrel and rod still overlap, with each joint at both
// ends of its travel, the tipping body up and the hitch bent both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_loader.h"
#include "engine/media/animator.h"
#include "engine/media/mesh_renderer.h"
#include "platform/car_controller.h"
#include "vehicles/joint_controller.h"
#include "vehicles/machine_motions.h"

namespace gw {
namespace {

// One test case. The prefab name also serves as the object's path in the stage and as the test's
// name.
struct Machine {
  const char* prefab;
  float lift;  // the pivot's height above the wheels' contact
};

// GoogleTest finds this overload by argument-dependent lookup and prints the prefab's name in
// place of the struct's raw bytes.
void PrintTo(const Machine& m, std::ostream* os) { *os << m.prefab; }

// A cylinder end's length: the tube it carries.
float pieceLength(const SceneObject& end) {
  // The first direct child with a mesh counts, and its y size is the length. An end without one
  // gives 0, which shortens the reach allowed in expectWhole instead of hiding the problem.
  for (const SceneObject* c : end.children())
    if (const auto* r = c->getComponent<MeshRenderer>()) return r->size.y;
  return 0;
}

// The buttons' operations of each joint class: press and release of up, of down.
struct JointOps {
  const char* type;
  const char* ops[4];
};
// Looked up by reflection, so each name has to match what the class registers, even where it reads
// oddly: the short arm's up movement is stopped by ExcavatorArmMoveUPStop, and ExcavatorBodyMove
// uses the short arm's names. A joint class without a row here fails the test.
const JointOps kJointOps[] = {
    {"ExcavatorArm",
     {"ExcavatorArmMoveUPStart", "ExcavatorArmMoveUPStop", "ExcavatorArmMoveDownStart",
      "ExcavatorArmMoveDownStop"}},
    {"ExcavatorShortArm",
     {"ExcavatorShortArmMoveUPStart", "ExcavatorArmMoveUPStop", "ExcavatorShortArmMoveDownStart",
      "ExcavatorShortArmMoveDownStop"}},
    {"ExcavatorBucket",
     {"ExcavatorBucketMoveUPStart", "ExcavatorBucketMoveUPStop", "ExcavatorBucketMoveDownStart",
      "ExcavatorBucketMoveDownStop"}},
    {"ExcavatorBodyMove",
     {"ExcavatorShortArmMoveUPStart", "ExcavatorArmMoveUPStop", "ExcavatorShortArmMoveDownStart",
      "ExcavatorShortArmMoveDownStop"}},
    {"LoaderArm",
     {"LoaderArmMoveUPStart", "LoaderArmMoveUPStop", "LoaderArmMoveDownStart",
      "LoaderArmMoveDownStop"}},
    {"LoaderBucket",
     {"LoaderBucketMoveUPStart", "LoaderBucketMoveUPStop", "LoaderBucketMoveDownStart",
      "LoaderBucketMoveDownStop"}},
    {"Lifter", {"LiftUPStartFn", "LiftUPStopFn", "LiftDownStartFn", "LiftDownStopFn"}},
};

// Depth first, with an object visited before its children.
void visit(SceneObject& o, const std::function<void(SceneObject&)>& f) {
  f(o);
  for (SceneObject* c : o.children()) visit(*c, f);
}

// Puts one machine on flat ground, pairs up its cylinder ends and steps the engine at 60 frames a
// second. Class state is reset before and after, so one machine's run does not carry over into the
// next.
class MachineCylinders : public ::testing::TestWithParam<Machine> {
 protected:
  void SetUp() override {
    resetClassState();
    log::setQuiet(true);
    engine_.setContentRoot(GW_SOURCE_ROOT);
    const Machine& m = GetParam();
    // The ground box is 1 thick and centred at -0.5, so its top lies at 0. The machine starts 0.02
    // above its resting height, a lifter at 0.66 + 0.02 = 0.68, and drops onto it.
    const std::string stage = R"({ "objects": [
      { "id": "ground", "name": "Ground", "position": [0, -0.5, 0],
        "components": [ { "type": "BoxCollider", "size": [60, 1, 60] } ] },
      { "id": "machine", "prefab": ")" +
                              std::string(m.prefab) + R"(", "position": [0, )" +
                              std::to_string(m.lift + 0.02f) + R"(, 0] } ] })";
    SceneLoader loader(engine_);
    engine_.attach(loader.loadText(stage, std::string(m.prefab) + " stage"));
    // The stage gives the machine an id but no name, so it is found under its prefab's name.
    machine_ = engine_.findPath(m.prefab);
    ASSERT_NE(machine_, nullptr);
    car_ = machine_->getComponent<CarController>();
    ASSERT_NE(car_, nullptr);
    car_->setAcceptInput(0);  // the steering comes from the test
    visit(*machine_, [&](SceneObject& o) {
      const auto* end = o.getComponent<RamEnd>();
      SceneObject* other = end ? end->target.get() : nullptr;
      // Two ends that target each other would be seen twice; keeping the pair only from the end
      // with the lower address records it once. Ends without a target are passed over.
      if (other && &o < other) cylinders_.push_back({&o, other});
    });
    ASSERT_FALSE(cylinders_.empty()) << "every machine has its cylinders";
    // Thirty frames for the machine to settle on the ground before the first check.
    step(0.5);
  }
  void TearDown() override {
    engine_.clear();
    resetClassState();
    log::setQuiet(false);
  }
  void step(double s) {
    // Adding 0.5 before the cut to int rounds to the nearest frame, so a product just under a
    // whole number loses none: 0.1 s gives 6.5, cut to 6 frames.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine_.step(1.0 / 60);
  }

  void expectWhole(const std::string& pose) {
    SCOPED_TRACE(pose);
    for (const auto& [a, b] : cylinders_) {
      SCOPED_TRACE(a->name() + " and " + b->name());
      const Vec3 d = b->position() - a->position();
      const float apart = d.length();
      const float la = pieceLength(*a), lb = pieceLength(*b);
      // A cosine above 0.999 allows each end to be about 2.5 degrees off the line between them.
      EXPECT_GT(dot(a->rotation().forward(), d.normalized()), 0.999f) << "not facing";
      EXPECT_GT(dot(b->rotation().forward(), -d.normalized()), 0.999f) << "not facing";
      // With pieces 1.0 and 0.8 long, the ends may be at most 1.8 apart, where the pieces only
      // just meet, and at least 0.85.
      EXPECT_LE(apart, la + lb) << "comes apart";
      // Closer than a piece, one end pokes out behind the other: a little reads as a fitting.
      EXPECT_GE(apart, 0.85f * std::max(la, lb)) << "a piece pokes out behind";
    }
  }

  Engine engine_;
  SceneObject* machine_ = nullptr;
  CarController* car_ = nullptr;
  std::vector<std::pair<SceneObject*, SceneObject*>> cylinders_;
};

TEST_P(MachineCylinders, StayWholeOverEveryJointsTravel) {
  expectWhole("at rest");
  std::vector<JointController*> joints;
  visit(*machine_, [&](SceneObject& o) {
    if (auto* j = o.getComponent<JointController>()) joints.push_back(j);
  });
  for (JointController* j : joints) {
    const std::string type = j->type().name;
    const auto* names = std::find_if(std::begin(kJointOps), std::end(kJointOps),
                                     [&](const JointOps& o) { return type == o.type; });
    ASSERT_NE(names, std::end(kJointOps)) << "a joint class the test does not know: " << type;
    // ASSERT_NE returns from this lambda only: a missing operation is recorded as a failure and
    // not invoked, but the test goes on.
    auto call = [&](int k) {
      const OpInfo* op = j->type().op(names->ops[k]);
      ASSERT_NE(op, nullptr) << type << " has no operation " << names->ops[k];
      op->invoke(*j, Value{});
    };
    call(0);
    step(6);
    expectWhole(type + " up");
    call(1);
    call(2);
    // Twice as long as the way up, because the joint now starts from the top of its travel and not
    // from its rest pose.
    step(12);
    expectWhole(type + " down");
    call(3);
    call(0);
    step(6);  // back about where it was, out of the next joint's way
    call(1);
  }
  // Only machines with this child have a tipping body; for the others the lookup gives null and
  // the block is skipped.
  if (SceneObject* body = engine_.findPath(std::string(GetParam().prefab) + "/SandTruckBack")) {
    auto* anim = body->getComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    anim->setEnabled(false);
    step(0.1);
    anim->setEnabled(true);
    step(4);
    // A forward y above 0.6 means a tilt of more than about 37 degrees. Without this check the
    // cylinders could pass with the body still lying flat.
    ASSERT_GT(body->rotation().forward().y, 0.6f) << "the body tipped";
    expectWhole("body tipped");
  }
  // The right turn starts from full left, so the steering crosses its whole range, with 90 frames
  // for each side to get there.
  for (float steer : {-1.0f, 1.0f}) {
    car_->setInput(0, steer);
    step(1.5);
    expectWhole(steer < 0 ? "full left" : "full right");
  }
}

const Machine kMachines[] = {
    {"DumpTruckYellow", 0},  {"DumpTruckRed", 0},     {"DumpTruckBlue", 0},
    {"CarryTruckOrange", 0}, {"CarryTruckGreen", 0},  {"CarryTruckWhite", 0},
    {"LifterOrange", 0.66f}, {"LifterGreen", 0.66f},  {"LifterRed", 0.66f},
    {"ExcavatorYellow", 0},  {"ExcavatorOrange", 0},  {"ExcavatorBlue", 0},
    {"LoaderYellow", 0},     {"LoaderGreen", 0},      {"LoaderGray", 0},
    {"RoadRollerYellow", 0}, {"RoadRollerOrange", 0}, {"RoadRollerGreen", 0}};

// GoogleTest wants unique test names made of letters, digits and underscores; the prefab names fit
// as they are, so a new entry's name has to as well.
INSTANTIATE_TEST_SUITE_P(EveryMachine, MachineCylinders, ::testing::ValuesIn(kMachines),
                         [](const auto& info) { return std::string(info.param.prefab); });

}  // namespace
}  // namespace gw
