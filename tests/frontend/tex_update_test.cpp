#include "frontend/tex_update.h"

#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/ui/text.h"
#include "splash_fixture.h"

namespace gw::test {
namespace {

class CountingTextTest : public SplashTest {
 protected:
  // A counter of type `type` with its label, its start value left at the class's default unless
  // `start` is given, started by one frame.
  CountingText* make(const char* type, int start = -1) {
    SceneObject* o = engine.createObject(type);
    label = o->addComponent<Text>();
    label->setText("old");
    auto* c = static_cast<CountingText*>(o->addComponent(*registry::find(type)));
    c->P1 = label->refAs<Text>();
    if (start >= 0) c->T1 = start;
    return c;
  }
  // Every text shown, with the game time it first appeared, until the counter stops.
  std::vector<std::pair<std::string, double>> run(double limit) {
    std::vector<std::pair<std::string, double>> shown;
    for (double t = 0; t < limit; t += kFrame) {
      engine.step(kFrame);
      if (shown.empty() || shown.back().first != label->text)
        shown.push_back({label->text, engine.gameTime()});
    }
    return shown;
  }
  Text* label = nullptr;
};

TEST_F(CountingTextTest, CountsFromTheStartValueToTheLimitOneStepAtATime) {
  struct Case {
    const char* type;
    int start;  // -1: the class's default
    int first, last;
    double step;
  };
  const Case cases[] = {
      {"TexUpdate1", -1, 51, 100, 0.07},  // defaults to 50
      {"TexUpdate", -1, 1, 50, 0.07},
      {"TexUpdateLoading", -1, 1, 100, 0.05},
      {"TexUpdate", 45, 46, 50, 0.07},
  };
  for (const Case& c : cases) {
    CountingText* counter = make(c.type, c.start);
    const double t0 = engine.gameTime();
    auto shown = run((c.last - c.first + 3) * c.step);
    ASSERT_FALSE(shown.empty()) << c.type;
    // The first number appears in the first frame; each next one a step later.
    EXPECT_EQ(shown.front().first, std::to_string(c.first)) << c.type;
    EXPECT_NEAR(shown.front().second - t0, kFrame, 1e-9) << c.type;
    ASSERT_EQ(shown.size(), static_cast<size_t>(c.last - c.first + 1)) << c.type;
    for (size_t i = 0; i < shown.size(); ++i)
      EXPECT_EQ(shown[i].first, std::to_string(c.first + static_cast<int>(i))) << c.type;
    EXPECT_NEAR(shown.back().second - shown.front().second, (c.last - c.first) * c.step,
                1.5 * kFrame)
        << c.type;
    EXPECT_EQ(counter->T1, c.last) << c.type;
    engine.clear();
  }
}

TEST_F(CountingTextTest, AlreadyAtTheLimitShowsNothingNew) {
  make("TexUpdate", 50);
  run(0.5);
  EXPECT_EQ(label->text, "old");
}

TEST_F(CountingTextTest, TexUpdate1HidesTheOldLabelAndWaitsUntilFirstEnabled) {
  SceneObject* old = engine.createObject("OldLabel");
  auto* counter = static_cast<TexUpdate1*>(make("TexUpdate1"));
  counter->TextOld = old->ref();
  counter->setEnabled(false);
  run(0.5);
  EXPECT_TRUE(old->activeSelf());
  EXPECT_EQ(label->text, "old");
  counter->setEnabled(true);
  run(0.1);
  EXPECT_FALSE(old->activeSelf());
  EXPECT_EQ(label->text, "52");
}

}  // namespace
}  // namespace gw::test
