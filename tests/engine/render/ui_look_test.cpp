// What the UI part of a frame contains: button looks, fill amounts, hidden elements.
#include <gtest/gtest.h>

#include "engine/render/font_atlas.h"
#include "engine/render/ui_collector.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "scene_test.h"

namespace gw {
namespace {

// The first quad of the batch that starts at this corner.
struct Quad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Color color;
};

// Each quad is six vertices, and vertices 0 and 2 are opposite corners. The colour is taken from
// the first vertex only, and an incomplete quad at the end is dropped.
std::vector<Quad> quads(const UiBatch& b) {
  std::vector<Quad> out;
  const auto& v = b.vertices();
  const size_t k = UiBatch::kFloatsPerVertex;
  for (size_t q = 0; q + 6 * k <= v.size(); q += 6 * k)
    out.push_back(
        {v[q], v[q + 1], v[q + 2 * k], v[q + 2 * k + 1], {v[q + 4], v[q + 5], v[q + 6], v[q + 7]}});
  return out;
}

class UiLooks : public test::SceneTest {
 protected:
  UiLooks() : SceneTest("engine/render/fixtures") {}
  void SetUp() override {
    SceneTest::SetUp();
    load("UiLooks");
  }
  // Each call collects into a fresh batch, so the result shows the scene's state at that moment
  // and holds nothing from earlier calls.
  std::vector<Quad> draw() {
    UiBatch b;
    collectUi(engine, 400, 200, font_, b);
    return quads(b);
  }
  FontAtlas font_;  // not loaded: these checks are about shapes
};

TEST_F(UiLooks, ButtonShowsNormalPressedAndDisabled) {
  auto* btn = engine.findPath("Canvas/Btn")->getComponent<Button>();
  // The tests index quads by draw order, and the button must stay first in the fixture.
  Color normal = draw()[0].color;
  EXPECT_NEAR(normal.b, 1.0f, 1e-3);

  btn->pointerDown();
  Color pressed = draw()[0].color;
  EXPECT_LT(pressed.b, normal.b - 0.1f) << "pressed looks darker";
  btn->pointerUp();
  EXPECT_EQ(draw()[0].color, normal);

  btn->setInteractable(false);
  Color disabled = draw()[0].color;
  EXPECT_NEAR(disabled.r, disabled.b, 1e-3) << "disabled looks grey";
  EXPECT_LT(disabled.a, 1.0f);
}

TEST_F(UiLooks, FillAmountCutsTheImage) {
  auto q = draw();
  ASSERT_EQ(q.size(), 3u);
  EXPECT_FLOAT_EQ(q[1].x0, 10);
  // A quarter of 200 is 50, so the right edge moves to 60 while the left stays at 10.
  EXPECT_FLOAT_EQ(q[1].x1, 10 + 200 * 0.25f) << "horizontal fill from the left";
  // y grows downwards, so 120 is the bottom edge, which stays put while the fill sets the top at
  // 70.
  EXPECT_FLOAT_EQ(q[2].y1, 120) << "vertical fill from the bottom";
  EXPECT_FLOAT_EQ(q[2].y0, 70);

  engine.findPath("Canvas/Bar")->getComponent<Image>()->setFillAmount(0);
  EXPECT_EQ(draw().size(), 2u) << "an empty fill draws nothing";
}

// One image is hidden by deactivating its object, the other by disabling only its component, which
// leaves the button's quad. Deactivating the canvas then hides the button as well, though its own
// state is untouched.
TEST_F(UiLooks, HiddenElementsAreNotDrawn) {
  engine.findPath("Canvas/Bar")->setActive(false);
  engine.findPath("Canvas/Tall")->getComponent<Image>()->setEnabled(false);
  EXPECT_EQ(draw().size(), 1u);
  engine.findPath("Canvas")->setActive(false);
  EXPECT_TRUE(draw().empty());
}

}  // namespace
}  // namespace gw
