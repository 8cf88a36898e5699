/*
 * Runs small scenes through the engine and checks which component hooks run, in what order and in
 * which frame. Recorder components write a line to a shared journal for their hooks, and tests add
 * lines of their own from input and routines. Taking the journal returns the lines gathered since
 * the last take, so a test first discards its setup lines and then compares exactly what one step
 * caused. Further tests cover when scene loads happen, what survives them, and how poses behave
 * under a new parent; the angle test needs no engine.
 */
#include "core_fixture.h"

namespace gw::test {
namespace {

using Strings = std::vector<std::string>;

// The label is set after the component is added, so on a live object the create and activate hooks
// have already run under the default label.
Recorder* addRecorder(SceneObject* o, const std::string& label) {
  auto* r = o->addComponent<Recorder>();
  r->label = label;
  return r;
}

class Lifecycle : public CoreTest {};

// The expected order goes hook by hook, not object by object: both creates come before the first
// activate, and both activates before the first start.
TEST_F(Lifecycle, SceneLoadRunsCreateThenActivateThenStartInFileOrder) {
  ASSERT_TRUE(engine.loadNow("Lifecycle"));
  EXPECT_EQ(take(),
            (Strings{"a.create", "b.create", "a.activate", "b.activate", "a.start", "b.start"}));
  // The inactive child runs nothing until it becomes live.
  auto* late = engine.findPath("A/Late");
  ASSERT_NE(late, nullptr);
  EXPECT_FALSE(late->activeInHierarchy());
  late->setActive(true);
  EXPECT_EQ(take(), (Strings{"late.create", "late.activate"}));
  frames(1);
  EXPECT_EQ(take(), (Strings{"late.start", "b.frame"}));
  // Going off and on again between frames repeats deactivate and activate, but create and start
  // run once in a component's life.
  late->setActive(false);
  late->setActive(true);
  EXPECT_EQ(take(), (Strings{"late.deactivate", "late.activate"}));
}

// A child keeps its own active flag while its parent is off, so the two queries disagree; frames
// follow the state in the hierarchy.
TEST_F(Lifecycle, ParentActivationDrivesChildrenAndFramesStopWhileNotLive) {
  auto* parent = engine.createObject("P");
  auto* child = engine.createObject("C", parent);
  auto* f = child->addComponent<FrameRecorder>();
  f->label = "f";
  frames(2);
  EXPECT_EQ(f->frames, 2);
  parent->setActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  frames(2);
  EXPECT_EQ(f->frames, 2);
  // Disabled while the parent is inactive, so that turning the parent on shows that activation
  // does not re-enable a component.
  f->setEnabled(false);
  parent->setActive(true);
  frames(1);
  EXPECT_EQ(f->frames, 2) << "a disabled component gets no frames";
  f->setEnabled(true);
  frames(1);
  EXPECT_EQ(f->frames, 3);
}

TEST_F(Lifecycle, DestroyDuringFrameEmptiesHandlesAndSkipsLaterHooks) {
  auto* a = engine.createObject("A");
  auto* b = engine.createObject("B");
  auto* fa = a->addComponent<FrameRecorder>();
  auto* fb = b->addComponent<FrameRecorder>();
  fa->label = "a";
  fb->label = "b";
  ObjectRef handle = b->ref();
  Ref<FrameRecorder> comp = fb->refAs<FrameRecorder>();
  frames(1);
  take();
  b->destroy();
  // Both handles are empty as soon as destroy returns, without waiting for a frame, and the
  // deactivate and destroy hooks have run by then too.
  EXPECT_FALSE(handle);
  EXPECT_FALSE(comp);
  EXPECT_EQ(take(), (Strings{"b.deactivate", "b.destroy"}));
  frames(1);
  EXPECT_EQ(take(), (Strings{"a.frame"}));
  EXPECT_EQ(engine.findPath("B"), nullptr);
}

TEST_F(Lifecycle, FrameOrderIsInputFramesSchedulesRoutines) {
  auto* o = engine.createObject("O");
  auto* r = o->addComponent<FrameRecorder>();
  r->label = "r";
  frames(1);
  take();
  // A delay of zero still waits for the schedule stage of the next frame, which comes after the
  // frame hooks.
  r->schedule("Tick", 0.0);
  // The component is passed as a parameter and not captured: a coroutine keeps copies of its
  // parameters, whereas captures live in the lambda object, a temporary that is gone when the
  // routine resumes.
  r->startRoutine([](Recorder* self) -> Routine {
    co_await nextFrame();
    journal().push_back(self->label + ".routine");
  }(r));
  engine.queueInput([] { journal().push_back("input"); });
  frames(1);
  EXPECT_EQ(take(), (Strings{"input", "r.frame", "r.tick", "r.routine"}));
}

TEST_F(Lifecycle, AnObjectShownLateStartsBeforeTheNextFramesInputAndPhysics) {
  auto* o = engine.createObject("O");
  o->setActive(false);
  auto* r = o->addComponent<Recorder>();
  r->label = "late";
  frames(1);
  o->setActive(true);  // as a scheduled operation or a routine would, late in a frame
  // Drops the create and activate lines that setActive has just caused, leaving only what the next
  // frame adds.
  take();
  engine.queueInput([] { journal().push_back("input"); });
  frames(1);
  EXPECT_EQ(take(), (Strings{"late.start", "input"}));
}

TEST_F(Lifecycle, ComponentAddedToLiveObjectStartsBeforeItsFirstFrame) {
  auto* o = engine.createObject("O");
  frames(1);
  auto* f = o->addComponent<FrameRecorder>();
  f->label = "n";
  // The hooks run inside addComponent, before the label is set, and so appear under the default
  // "r"; start waits for the next frame and shows "n".
  EXPECT_EQ(take(), (Strings{"r.create", "r.activate"}));
  frames(1);
  EXPECT_EQ(take(), (Strings{"n.start", "n.frame"}));
}

TEST_F(Lifecycle, ClassStateSurvivesLoadsAndResetsOnRequest) {
  ASSERT_TRUE(engine.loadNow("Lifecycle"));
  Recorder::sharedCounter = 5;
  auto* keeper = engine.createObject("Keeper");
  addRecorder(keeper, "k");
  keeper->keepAcrossLoads();
  // Loading the same scene again replaces its objects, but neither the kept object nor the static
  // counter; only the explicit reset clears the counter.
  ASSERT_TRUE(engine.loadNow("Lifecycle"));
  EXPECT_EQ(Recorder::sharedCounter, 5);
  EXPECT_NE(engine.findPath("Keeper"), nullptr);
  EXPECT_EQ(engine.sceneName(), "Lifecycle");
  resetClassState();
  EXPECT_EQ(Recorder::sharedCounter, 0);
}

TEST_F(Lifecycle, RequestedLoadHappensAtTheEndOfTheFrame) {
  ASSERT_TRUE(engine.loadNow("Lifecycle"));
  take();
  engine.requestLoad(1);  // build index 1 in the fixture list
  // The request changes nothing yet: the old scene stays current until the frame has run.
  EXPECT_EQ(engine.sceneName(), "Lifecycle");
  frames(1);
  EXPECT_EQ(engine.sceneName(), "Small");
  EXPECT_EQ(engine.findPath("A"), nullptr);
  EXPECT_EQ(engine.sceneIndex(), 1);
}

TEST_F(Lifecycle, TransformKeepsWorldPoseWhenReparented) {
  auto* rig = engine.createObject("Rig");
  rig->setPosition({1, 2, 3});
  rig->setEulerAngles({0, 45, 0});
  auto* car = engine.createObject("Car");
  car->setPosition({10, 0, 0});
  car->setEulerAngles({0, 90, 0});
  // The second argument keeps the world pose, so the rig's local pose is recomputed against the
  // turned car.
  rig->setParent(car, true);
  EXPECT_NEAR(distance(rig->position(), {1, 2, 3}), 0, 1e-4);
  EXPECT_NEAR(rig->eulerAngles().y, 45, 1e-3);
  car->setPosition({20, 0, 0});  // the rig travels with the car
  // The car moves 10 along x and the rig keeps its offset, going from x = 1 to x = 11.
  EXPECT_NEAR(distance(rig->position(), {11, 2, 3}), 0, 1e-4);
}

// Angles come back in the range from 0 up to 360, so -90 reads as 270 and 720 as 0.
TEST(Math, EulerAnglesWrapAndRoundTrip) {
  struct Case {
    Vec3 in, out;
  } cases[] = {
      {{0, 370, 0}, {0, 10, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{30, 45, 10}, {30, 45, 10}},
      {{0, 720, 0}, {0, 0, 0}},
  };
  for (auto& c : cases) {
    Vec3 e = Quat::euler(c.in).eulerAngles();
    EXPECT_NEAR(e.x, c.out.x, 1e-3);
    EXPECT_NEAR(e.y, c.out.y, 1e-3);
    EXPECT_NEAR(e.z, c.out.z, 1e-3);
  }
  // Three full turns are added: -725 + 1080 = 355.
  EXPECT_NEAR(wrapDegrees(-725), 355, 1e-3);
}

}  // namespace
}  // namespace gw::test
