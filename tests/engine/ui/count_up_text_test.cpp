#include "engine/ui/count_up_text.h"

#include <string>

#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace gw::test {
namespace {

struct CountUp {
  Text* source;
  Text* shown;
  CountUpText* counter;
};

CountUp make(Engine& engine, SceneObject* parent = nullptr) {
  auto* src = engine.createObject("Figure", parent);
  auto* shown = engine.createObject("Shown", parent);
  CountUp c{src->addComponent<Text>(), shown->addComponent<Text>(), nullptr};
  c.counter = shown->addComponent<CountUpText>();
  c.counter->source = c.source->refAs<Text>();
  c.counter->seconds = 1.0f;
  return c;
}

long shownValue(const CountUp& c) { return std::stol(c.shown->text); }

TEST_F(UiTest, CountUpRisesToEachNewFigureOnUnscaledTimeAndRestartsWhenShownAgain) {
  auto* panel = engine.createObject("Panel");
  CountUp c = make(engine, panel);
  c.source->text = "1000";
  engine.setTimeScale(0);  // the win panel stops time; the count still runs
  engine.step(0.1);        // the frame that sees the figure starts the count at 0
  EXPECT_EQ(c.shown->text, "0");
  engine.step(0.1);
  const long early = shownValue(c);
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 1000);
  engine.step(0.4);
  EXPECT_GT(shownValue(c), early);
  EXPECT_LT(shownValue(c), 1000);
  engine.step(0.5);
  EXPECT_EQ(c.shown->text, "1000");
  engine.step(0.5);
  EXPECT_EQ(c.shown->text, "1000");  // it settles there

  // A doubled reward counts on from the figure on show, never back through 0.
  c.source->text = "3000";
  engine.step(0.1);
  engine.step(0.2);
  EXPECT_GT(shownValue(c), 1000);
  EXPECT_LT(shownValue(c), 3000);
  engine.step(1.0);
  EXPECT_EQ(c.shown->text, "3000");

  // The panel shown again counts from 0 once more.
  panel->setActive(false);
  engine.step(0.1);
  panel->setActive(true);
  engine.step(0.1);
  EXPECT_LT(shownValue(c), 3000);
}

TEST_F(UiTest, CountUpShowsAnythingButAWholeNumberAsItIs) {
  CountUp c = make(engine);
  for (const char* s : {"", "12abc", "1.5", "99999999999", "-99999999999999999999999"}) {
    c.source->text = s;
    engine.step(0.1);
    EXPECT_EQ(c.shown->text, s);
  }
  c.counter->seconds = 0;  // no count: the figure at once
  c.source->text = "-250";
  engine.step(0.01);
  EXPECT_EQ(c.shown->text, "-250");
}

}  // namespace
}  // namespace gw::test
