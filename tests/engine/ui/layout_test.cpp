/*
 * Checks the path from anchors to screen pixels to the button under a point. A rect is first laid
 * out alone in a given parent and a canvas scale computed from screen sizes; then the Layout scene
 * is placed on a 1280x720 screen, where nesting, drawing order and hit testing are checked
 * together. Drawing order decides hits: the topmost element at a point wins, even when it is no
 * button and the answer is null.
 */
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "ui_fixture.h"

namespace gw::test {
namespace {

TEST(UiRectLayout, PlacesRectsInTheirParent) {
  const ScreenRect parent{100, 50, 400, 200};
  struct Case {
    const char* what;
    UiAnchors anchor;
    Vec2 pivot, offset, size;
    float scale;
    ScreenRect expected;
  };
  // Size is added to the span between the anchors. Centred: the parent's middle is (300, 150),
  // less half of 100x50 gives (250, 125). Stretched with a margin: 400 - 20 is 380 wide and 200 -
  // 10 is 190 high. A width that would be negative, 400 - 1000, becomes 0.
  const Case cases[] = {
      {"centred", {}, {0.5f, 0.5f}, {}, {100, 50}, 1, {250, 125, 100, 50}},
      {"top-left pivot at top-left",
       {{0, 0}, {0, 0}},
       {0, 0},
       {10, 5},
       {20, 20},
       1,
       {110, 55, 20, 20}},
      {"bottom-right corner", {{1, 1}, {1, 1}}, {1, 1}, {}, {40, 10}, 1, {460, 240, 40, 10}},
      {"offset and size scale", {{0, 0}, {0, 0}}, {0, 0}, {10, 5}, {20, 20}, 2, {120, 60, 40, 40}},
      {"stretched with a margin",
       {{0, 0}, {1, 1}},
       {0.5f, 0.5f},
       {},
       {-20, -10},
       1,
       {110, 55, 380, 190}},
      {"stretched across the top half",
       {{0, 0}, {1, 0.5f}},
       {0.5f, 0},
       {},
       {0, 0},
       1,
       {100, 50, 400, 100}},
      {"shrunk past nothing", {{0, 0}, {1, 1}}, {0.5f, 0.5f}, {}, {-1000, 0}, 1, {300, 50, 0, 200}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    UiRect r;
    r.anchor = k.anchor;
    r.pivot = k.pivot;
    r.offset = k.offset;
    r.size = k.size;
    EXPECT_EQ(r.layout(parent, k.scale), k.expected);
  }
}

TEST(CanvasScale, FollowsTheScreen) {
  Canvas c;
  c.referenceWidth = 1280;
  c.referenceHeight = 720;
  EXPECT_FLOAT_EQ(c.scaleFor(1280, 720), 1);
  EXPECT_FLOAT_EQ(c.scaleFor(2560, 1440), 2);
  // At 0 only the width counts, 640 / 1280 = 0.5; at 1 only the height, 1440 / 720 = 2.
  c.matchWidthOrHeight = 0;
  EXPECT_FLOAT_EQ(c.scaleFor(640, 2000), 0.5f);
  c.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(c.scaleFor(640, 1440), 2);
  c.scaleWithScreen = false;
  EXPECT_FLOAT_EQ(c.scaleFor(640, 1440), 1);
}

class LayoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    load("Layout");
  }
  SceneObject* obj(const char* path) { return engine.findPath(path); }
  Button* hit(float x, float y) { return hitTest(engine, x, y, 1280, 720); }
};

TEST_F(LayoutTest, NestedRectsLandOnTheScreen) {
  // Menu: 600x320 units centred, i.e. (40, 40) 1200x640 px; Play hangs 10 units above its bottom.
  EXPECT_EQ(screenRectOf(*obj("Canvas/Menu"), 1280, 720), (ScreenRect{40, 40, 1200, 640}));
  // At scale 2 the menu's bottom is at 40 + 640 = 680; 20 pixels of gap and 80 of height put
  // Play's top at 580. Centred on x = 640, its 200 pixels start at 540.
  EXPECT_EQ(screenRectOf(*obj("Canvas/Menu/Play"), 1280, 720), (ScreenRect{540, 580, 200, 80}));
  EXPECT_EQ(screenRectOf(*obj("Canvas/Menu/Play/Icon"), 1280, 720), (ScreenRect{540, 600, 40, 40}));
  EXPECT_EQ(screenRectOf(*obj("Canvas"), 1280, 720), (ScreenRect{0, 0, 1280, 720}));
  EXPECT_FALSE(screenRectOf(*obj("Canvas/Menu/Play/Label"), 1280, 720) == std::nullopt);
  EXPECT_EQ(at<Text>("Canvas/Menu/Play/Label").alignment, TextAlign::Left);

  auto all = layoutUi(engine, 1280, 720);
  std::vector<std::string> names;
  for (auto& e : all) names.push_back(e.object->name());
  // Parents before children, the hidden popup left out; every element at the canvas scale.
  EXPECT_EQ(names, (std::vector<std::string>{"Menu", "Play", "Icon", "Label", "Shop", "Fade"}));
  for (auto& e : all) EXPECT_FLOAT_EQ(e.scale, 2);
}

TEST_F(LayoutTest, HitTestFindsTheTopmostButton) {
  Button* play = &at<Button>("Canvas/Menu/Play");
  Button* shop = &at<Button>("Canvas/Menu/Shop");
  EXPECT_EQ(hit(640, 620), play);
  EXPECT_EQ(hit(550, 620), play);  // on the icon, which is part of the button
  EXPECT_EQ(hit(60, 60), shop);
  EXPECT_EQ(hit(640, 300), nullptr);  // the menu panel, no button
  EXPECT_EQ(hit(5, 5), nullptr);      // outside every rect

  play->lock();
  EXPECT_EQ(hit(640, 620), play) << "a locked button still takes taps";

  // The popup has no button at this point, yet it must stop the hit from falling through to Play.
  obj("Canvas/Popup")->setActive(true);
  EXPECT_EQ(hit(640, 620), nullptr) << "a panel over the button hides it";
  obj("Canvas/Popup")->setActive(false);

  obj("Canvas/Menu/Play")->setActive(false);
  EXPECT_EQ(hit(640, 620), nullptr);
}

TEST_F(LayoutTest, CanvasesDrawBySortOrder) {
  SceneObject* top = engine.createObject("Overlay");
  top->addComponent<Canvas>()->sortOrder = -1;
  auto* r = top->addComponent<UiRect>();
  // Anchors at opposite corners with no extra size make this button fill the whole screen, so it
  // lies under or over everything in the menu.
  r->anchor = {{0, 0}, {1, 1}};
  r->size = {0, 0};
  top->addComponent<Button>();
  // Sorted below the scene's canvas, so the menu still wins where both are.
  EXPECT_EQ(hit(640, 620), &at<Button>("Canvas/Menu/Play"));
  // The menu panel covers the overlay button here, so the result is null and not the button
  // beneath.
  EXPECT_EQ(hit(640, 300), nullptr);
  top->getComponent<Canvas>()->sortOrder = 1;
  EXPECT_EQ(hit(640, 620), top->getComponent<Button>());
}

}  // namespace
}  // namespace gw::test
