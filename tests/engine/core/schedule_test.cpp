/*
 * Runs delayed calls and coroutine routines of a Recorder against stepped game time and reads its
 * count to see what has run. A frame is 0.1 s at time scale 1, so a call runs in the first frame
 * that reaches its due time. Schedules name an operation as text and go through reflection, while
 * routines are coroutines that the component starts and its object's state can end.
 */
#include "core_fixture.h"

namespace gw::test {
namespace {

class Scheduling : public CoreTest {
 protected:
  Recorder* rec() {
    auto* o = engine.createObject("O");
    return o->addComponent<Recorder>();
  }
};

TEST_F(Scheduling, DelayedAndRepeatedCallsRunOnGameTime) {
  auto* r = rec();
  r->schedule("Tick", 0.25);
  // The first run comes after 1.0 s and later ones every 0.5 s. With the single call at 0.25 the
  // count goes 1 at t = 0.3, 2 at t = 1.0 and 4 at t = 2.0.
  r->scheduleRepeating("Tick", 1.0, 0.5);
  EXPECT_TRUE(r->isScheduled("Tick"));
  frames(2);  // t = 0.2
  EXPECT_EQ(r->count, 0);
  frames(1);  // t = 0.3
  EXPECT_EQ(r->count, 1);
  frames(7);  // t = 1.0
  EXPECT_EQ(r->count, 2);
  frames(10);  // t = 2.0: repeats at 1.5 and 2.0
  EXPECT_EQ(r->count, 4);
}

TEST_F(Scheduling, CancelRemovesEveryPendingCallOfThatName) {
  auto* r = rec();
  r->schedule("Tick", 0.5);
  r->schedule("Tick", 0.7);
  r->scheduleRepeating("Tick", 0.1, 0.1);
  // Add is scheduled without a number. It has run by t = 1.0 and the count is still expected to be
  // 0, so it must have added 0.
  r->schedule("Add", 0.5);
  r->cancelScheduled("Tick");
  EXPECT_FALSE(r->isScheduled("Tick"));
  EXPECT_TRUE(r->isScheduled("Add"));
  frames(10);
  EXPECT_EQ(r->count, 0);
  EXPECT_FALSE(r->isScheduled("Add"));
  // Scheduling again after a cancel works.
  r->schedule("Tick", 0.1);
  frames(1);
  EXPECT_EQ(r->count, 1);
}

TEST_F(Scheduling, TimeScaleZeroStopsSchedulesAndRoutineWaitsButNotInput) {
  auto* r = rec();
  r->schedule("Tick", 0.1);
  bool routineDone = false;
  // The pointer is passed as a parameter, which the coroutine keeps in its own frame. A capture
  // would live in the lambda object, which is gone after this statement, before the routine
  // resumes.
  r->startRoutine([](bool* done) -> Routine {
    co_await waitSeconds(0.1);
    *done = true;
  }(&routineDone));
  engine.setTimeScale(0);
  bool inputRan = false;
  engine.queueInput([&] { inputRan = true; });
  frames(20);
  EXPECT_EQ(r->count, 0);
  EXPECT_FALSE(routineDone);
  EXPECT_TRUE(inputRan);
  engine.setTimeScale(1);
  frames(2);
  EXPECT_EQ(r->count, 1);
  EXPECT_TRUE(routineDone);
}

TEST_F(Scheduling, DestroyedTargetsCallsVanish) {
  auto* r = rec();
  r->scheduleRepeating("Tick", 0.1, 0.1);
  frames(1);
  EXPECT_EQ(r->count, 1);
  r->object().destroy();
  frames(5);
  // The recorder may no longer exist here, so the test asks the scheduler and does not read the
  // count.
  EXPECT_EQ(engine.scheduler().size(), 0u);
}

TEST_F(Scheduling, AnOperationCanCancelAndRescheduleItself) {
  // The pattern of a periodic refresh: each run cancels its pending runs and schedules again.
  auto* r = rec();
  r->scheduleRepeating("Tick", 0.1, 0.1);
  frames(1);
  r->cancelScheduled("Tick");
  // Scheduled at t = 0.1, so it is due at 0.4: two frames reach only 0.3 and the third runs it.
  r->schedule("Tick", 0.3);
  frames(2);
  EXPECT_EQ(r->count, 1);
  frames(1);
  EXPECT_EQ(r->count, 2);
}

TEST_F(Scheduling, UnknownOperationIsLoggedNotScheduled) {
  auto* r = rec();
  size_t before = log::lineCount();
  r->schedule("NoSuchOp", 0.1);
  EXPECT_GT(log::lineCount(), before);
  EXPECT_FALSE(r->isScheduled("NoSuchOp"));
}

class Routines : public CoreTest {};

TEST_F(Routines, WaitSecondsAndNextFrameResumeInOrder) {
  auto* o = engine.createObject("O");
  auto* r = o->addComponent<Recorder>();
  r->startRoutine([](Recorder* self) -> Routine {
    self->Add(1);
    co_await waitSeconds(0.25);
    self->Add(10);
    co_await nextFrame();
    self->Add(100);
  }(r));
  // The routine runs up to its first wait inside startRoutine, before any frame.
  EXPECT_EQ(r->count, 1);
  frames(2);  // t = 0.2
  EXPECT_EQ(r->count, 1);
  frames(1);  // t = 0.3
  EXPECT_EQ(r->count, 11);
  frames(1);
  EXPECT_EQ(r->count, 111);
}

TEST_F(Routines, StopOnDeactivationAndDestroy) {
  auto* o = engine.createObject("O");
  auto* r = o->addComponent<Recorder>();
  auto loop = [](Recorder* self) -> Routine {
    for (;;) {
      co_await nextFrame();
      self->Add(1);
    }
  };
  r->startRoutine(loop(r));
  frames(2);
  EXPECT_EQ(r->count, 2);
  o->setActive(false);
  frames(3);
  EXPECT_EQ(r->count, 2);
  o->setActive(true);  // a deactivated routine does not come back
  frames(2);
  EXPECT_EQ(r->count, 2);
  r->startRoutine(loop(r));
  frames(1);
  EXPECT_EQ(r->count, 3);
  // No count is read after this. The frames that follow would resume the loop on a destroyed
  // recorder if the routine were still held.
  o->destroy();
  frames(2);
}

TEST_F(Routines, ARoutineMayDeactivateItsOwnObject) {
  auto* o = engine.createObject("O");
  auto* r = o->addComponent<Recorder>();
  r->startRoutine([](Recorder* self) -> Routine {
    co_await nextFrame();
    self->object().setActive(false);
    self->Add(1);  // runs on until the next suspension, then the routine is gone
    co_await nextFrame();
    self->Add(100);
  }(r));
  frames(3);
  EXPECT_EQ(r->count, 1);
}

}  // namespace
}  // namespace gw::test
