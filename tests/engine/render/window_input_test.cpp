// Window events reaching the game: pointers press, hold and release UI buttons (one pointer per
// finger), keys hold the driving axes, trigger the network action and pause.
#include "engine/render/window_input.h"

#include <gtest/gtest.h>

#include "engine/core/player_input.h"
#include "engine/core/reflection.h"
#include "engine/ui/slider.h"
#include "scene_test.h"

namespace gw {

// Counts how often each operation arrives, so a test can tell a missing call from a repeated one.
// The names registered in describe are what bindings look operations up by.
struct PadProbe : Component {
  static void describe(TypeBuilder& t) {
    t.op("Down", &PadProbe::Down).op("Up", &PadProbe::Up).op("Click", &PadProbe::Click);
  }
  void Down() { ++downs; }
  void Up() { ++ups; }
  void Click() { ++clicks; }
  int downs = 0, ups = 0, clicks = 0;
};
GW_COMPONENT(PadProbe);

// Stands in for the game's pause component: its type name is the one handed to WindowInput below.
// SoundBool is the paused state, set by PausePanelFn and cleared by ResumeFn.
struct TestPauser : Component {
  static void describe(TypeBuilder& t) {
    t.field("SoundBool", &TestPauser::SoundBool)
        .op("PausePanelFn", &TestPauser::PausePanelFn)
        .op("ResumeFn", &TestPauser::ResumeFn);
  }
  void PausePanelFn() { SoundBool = true; }
  void ResumeFn() { SoundBool = false; }
  bool SoundBool = false;
};
GW_COMPONENT(TestPauser);

namespace {

// SDL_Event is a union, so the coordinates must go into the member that matches the type: motion
// for moves, button for presses and releases.
SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// SDL gives touch positions as fractions of the window, not in points. On the 400x200 window used
// here, (0.125, 0.25) is the point (50, 50), where the mouse tests press A.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Only the keycode is filled in; the repeat count stays zero, so each event counts as a fresh
// press.
SDL_Event keyEvent(Uint32 type, SDL_Keycode k) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  return e;
}

class WindowInputTest : public test::SceneTest {
 protected:
  WindowInputTest() : SceneTest("engine/render/fixtures") {}
  void SetUp() override {
    SceneTest::SetUp();
    // Points and pixels start out equal, so mouse coordinates can be read directly as screen
    // positions until a test sets other sizes.
    load("InputPad");
    input_.setSizes(400, 200, 400, 200);
  }
  // Steps one frame after the event, so the expectations that follow see whatever the frame does
  // with it. Tests that call input_.handle directly check effects that need no frame.
  void send(const SDL_Event& e) {
    input_.handle(e);
    engine.step(1.0 / 60);
  }
  // Dereferences without a check, so the named object must still exist; the test that destroys A
  // looks it up with findPath instead.
  PadProbe& probe(const char* name) {
    return *engine.findPath(std::string("Canvas/") + name)->getComponent<PadProbe>();
  }
  WindowInput input_{engine, "TestPauser"};
};

TEST_F(WindowInputTest, PressHoldAndReleaseReachTheButton) {
  send(mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
  for (int i = 0; i < 10; ++i) send(mouse(SDL_MOUSEMOTION, 52, 55));  // held
  EXPECT_EQ(probe("A").downs, 1);
  EXPECT_EQ(probe("A").ups, 0);
  send(mouse(SDL_MOUSEBUTTONUP, 52, 55));
  EXPECT_EQ(probe("A").ups, 1);
  EXPECT_EQ(probe("A").clicks, 1);
  EXPECT_EQ(probe("B").downs, 0);
}

TEST_F(WindowInputTest, ReleasingOffTheButtonIsNoClick) {
  send(mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
  send(mouse(SDL_MOUSEBUTTONUP, 250, 50));  // over B now
  EXPECT_EQ(probe("A").ups, 1) << "the held button hears its release";
  EXPECT_EQ(probe("A").clicks, 0);
  EXPECT_EQ(probe("B").downs + probe("B").ups + probe("B").clicks, 0);
  // A press that starts on no button claims none, so letting go over A must not click it. The one
  // down counted below is from the first press.
  send(mouse(SDL_MOUSEBUTTONDOWN, 150, 150));  // empty space
  send(mouse(SDL_MOUSEBUTTONUP, 50, 50));
  EXPECT_EQ(probe("A").downs, 1);
  EXPECT_EQ(probe("A").clicks, 0);
}

TEST_F(WindowInputTest, EachFingerHoldsItsOwnButton) {
  send(finger(SDL_FINGERDOWN, 7, 0.125f, 0.25f));  // A
  send(finger(SDL_FINGERDOWN, 9, 0.625f, 0.25f));  // B
  EXPECT_EQ(probe("A").downs, 1);
  EXPECT_EQ(probe("B").downs, 1);
  send(finger(SDL_FINGERUP, 7, 0.125f, 0.25f));
  EXPECT_EQ(probe("A").ups, 1);
  EXPECT_EQ(probe("B").ups, 0) << "the other finger still holds B";
  // Finger 9 never sends an up event, so the release B hears can come only from the lost focus.
  input_.handle([] {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
  }());
  engine.step(1.0 / 60);
  EXPECT_EQ(probe("B").ups, 1) << "losing focus lets go of everything";
}

TEST_F(WindowInputTest, PointsAreScaledToDrawablePixels) {
  input_.setSizes(200, 100, 400, 200);  // a high-density screen: 2 pixels per point
  // Point (110, 20) doubles to pixel (220, 40), which lies on B.
  send(mouse(SDL_MOUSEBUTTONDOWN, 110, 20));
  send(mouse(SDL_MOUSEBUTTONUP, 110, 20));
  EXPECT_EQ(probe("B").clicks, 1);
  EXPECT_EQ(probe("A").clicks, 0);
}

TEST_F(WindowInputTest, HeldButtonDestroyedBeforeReleaseIsHarmless) {
  send(mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
  engine.findPath("Canvas/A")->destroy();
  // Gives the destruction a frame to take effect, so the release arrives for a button that is
  // already gone.
  engine.step(1.0 / 60);
  send(mouse(SDL_MOUSEBUTTONUP, 50, 50));
  EXPECT_EQ(engine.findPath("Canvas/A"), nullptr);
}

TEST_F(WindowInputTest, DraggingMovesTheSlider) {
  auto& s = *engine.findPath("Canvas/Volume")->getComponent<Slider>();
  // The value follows x across the 400-pixel width: 300 / 400 is 0.75 and, after the drag, 100 /
  // 400 is 0.25. The tolerance of 0.02 allows about 8 pixels.
  send(mouse(SDL_MOUSEBUTTONDOWN, 300, 170));
  EXPECT_NEAR(s.value, 0.75f, 0.02f) << "a press sets the value under the pointer";
  send(mouse(SDL_MOUSEMOTION, 100, 60));  // dragged off the slider: it follows along x
  EXPECT_NEAR(s.value, 0.25f, 0.02f);
  send(mouse(SDL_MOUSEBUTTONUP, 100, 60));
  // Were the slider still held, x = 390 would take it to about 0.97.
  send(mouse(SDL_MOUSEMOTION, 390, 170));  // no longer held
  EXPECT_NEAR(s.value, 0.25f, 0.02f);
  EXPECT_EQ(probe("A").downs, 0) << "the drag did not press the button it crossed";
}

TEST_F(WindowInputTest, KeysDrive) {
  // Each row holds all its keys at once. Opposite keys cancel, so up and down together give a
  // throttle of 0.
  struct Case {
    std::vector<SDL_Keycode> held;
    float throttle, steer;
  } cases[] = {
      {{SDLK_UP}, 1, 0},
      {{SDLK_w}, 1, 0},
      {{SDLK_DOWN}, -1, 0},
      {{SDLK_s}, -1, 0},
      {{SDLK_LEFT}, 0, -1},
      {{SDLK_d}, 0, 1},
      {{SDLK_UP, SDLK_LEFT}, 1, -1},
      {{SDLK_UP, SDLK_DOWN}, 0, 0},
  };
  for (const Case& c : cases) {
    for (SDL_Keycode k : c.held) input_.handle(keyEvent(SDL_KEYDOWN, k));
    EXPECT_FLOAT_EQ(PlayerInput::axis(PlayerInput::kThrottle), c.throttle) << c.held.size();
    EXPECT_FLOAT_EQ(PlayerInput::axis(PlayerInput::kSteer), c.steer);
    // The axes are static state shared by the rows, so every key must be let go before the next
    // row starts.
    for (SDL_Keycode k : c.held) input_.handle(keyEvent(SDL_KEYUP, k));
    EXPECT_FLOAT_EQ(PlayerInput::axis(PlayerInput::kThrottle), 0);
    EXPECT_FLOAT_EQ(PlayerInput::axis(PlayerInput::kSteer), 0);
  }
  // Focus lost with a key held: the axis lets go.
  input_.handle(keyEvent(SDL_KEYDOWN, SDLK_UP));
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input_.handle(lost);
  EXPECT_FLOAT_EQ(PlayerInput::axis(PlayerInput::kThrottle), 0);
}

TEST_F(WindowInputTest, NTriggersTheNetworkActionOnItsPress) {
  int cycles = 0;
  PlayerInput::bindAction(PlayerInput::kCycleNetwork, [&] { ++cycles; });
  input_.handle(keyEvent(SDL_KEYDOWN, SDLK_n));
  input_.handle(keyEvent(SDL_KEYUP, SDLK_n));
  EXPECT_EQ(cycles, 1);
  // The bound lambda refers to the local cycles, and the binding is static, so it must not outlast
  // this test.
  PlayerInput::unbindAction(PlayerInput::kCycleNetwork);
  input_.handle(keyEvent(SDL_KEYDOWN, SDLK_n));  // nothing bound: logged, no effect
  EXPECT_EQ(cycles, 1);
}

TEST_F(WindowInputTest, EscapePausesAndResumes) {
  auto& pauser = *engine.findPath("Pauser")->getComponent<TestPauser>();
  send(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_TRUE(pauser.SoundBool);
  // The key goes up between the presses so that the second one is a new press, which resumes.
  send(keyEvent(SDL_KEYUP, SDLK_ESCAPE));
  send(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_FALSE(pauser.SoundBool);
  engine.findPath("Pauser")->destroy();
  engine.step(1.0 / 60);
  send(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));  // nothing to pause: no effect, no crash
}

TEST_F(WindowInputTest, F12AsksForOneScreenshot) {
  EXPECT_FALSE(input_.takeScreenshotRequest());
  input_.handle(keyEvent(SDL_KEYDOWN, SDLK_F12));
  // Taking the request also clears it, so one press yields one screenshot however often it is
  // polled.
  EXPECT_TRUE(input_.takeScreenshotRequest());
  EXPECT_FALSE(input_.takeScreenshotRequest());
}

}  // namespace
}  // namespace gw
