/*
 * Sets a slider through its calls, through pointer positions and through scenes that fail to load.
 * The Slider scene also holds a Counter, whose value list shows which changes the slider's event
 * reported. Each test loads its own scene, so range, value and listeners start from what the scene
 * file gives.
 */
#include "engine/ui/slider.h"

#include "engine/ui/ui_binding.h"
#include "engine/ui/ui_rect.h"
#include "ui_fixture.h"

namespace gw::test {
namespace {

TEST_F(UiTest, SliderClampsRoundsAndNotifiesOnlyOnChange) {
  load("Slider");
  Slider& s = at<Slider>("Canvas/Volume");
  Counter& c = at<Counter>("Counter");
  struct Step {
    float set;
    bool whole;
    float expected;
  };
  const Step steps[] = {
      {4.25f, false, 4.25f}, {4.25f, false, 4.25f},  // same value: no event
      {-3, false, 0},        {42, false, 10},       {10, false, 10},
      {6.6f, true, 7},       {6.9f, true, 7},       {0.2f, true, 0},
  };
  std::vector<float> expectedEvents;
  // Starts from the value the scene loaded, because a first step equal to it would rightly raise
  // no event.
  float last = s.value;
  for (const Step& k : steps) {
    s.wholeNumbers = k.whole;
    s.setValue(k.set);
    EXPECT_FLOAT_EQ(s.value, k.expected) << "set " << k.set;
    // Events are expected from the clamped and rounded results, not from the requested values: 42
    // gives 10, so the following 10 adds nothing, and 6.6 and 6.9 both give 7.
    if (k.expected != last) expectedEvents.push_back(k.expected);
    last = k.expected;
  }
  EXPECT_EQ(c.values, expectedEvents);

  s.setValueWithoutNotify(99);
  EXPECT_FLOAT_EQ(s.value, 10) << "the range still applies";
  s.wholeNumbers = false;
  s.setValueWithoutNotify(5);
  EXPECT_FLOAT_EQ(s.value, 5);
  EXPECT_FLOAT_EQ(s.normalizedValue(), 0.5f);
  EXPECT_EQ(c.values, expectedEvents);
}

TEST_F(UiTest, SliderListenersAddedAtRunTimeHearChanges) {
  load("Slider");
  Slider& s = at<Slider>("Canvas/Volume");
  Counter& c = at<Counter>("Counter");
  // Drops the listeners bound by the scene, so the single 3 can only come through the one added
  // here.
  s.onValueChanged.clear();
  s.addListener(bindOperation(c, "Value"));
  s.setValue(3);
  EXPECT_EQ(c.values, std::vector<float>{3});
}

TEST_F(UiTest, SliderValueFollowsThePointer) {
  load("Slider");
  Slider& s = at<Slider>("Canvas/Volume");
  // An unscaled canvas: the rect is in pixels, 400 wide starting at x = 100.
  EXPECT_FLOAT_EQ(sliderValueAt(s, 100, 10, 800, 600), 0);
  // 300 is 200 pixels into a 400 pixel track, so half of the range; 900 lies past the right end at
  // 500 and is held at 10.
  EXPECT_FLOAT_EQ(sliderValueAt(s, 300, 10, 800, 600), 5);
  EXPECT_FLOAT_EQ(sliderValueAt(s, 900, 10, 800, 600), 10);
  EXPECT_EQ(sliderAt(engine, 300, 10, 800, 600), &s);
  s.interactable = false;
  EXPECT_EQ(sliderAt(engine, 300, 10, 800, 600), nullptr);
}

TEST_F(UiTest, SliderLoadErrorsNameFileObjectAndField) {
  struct Case {
    const char* scene;
    const char* field;
  };
  for (const Case& k : {Case{"BadSlider", "maxValue"}, Case{"IntSlider", "onValueChanged[0]"}}) {
    std::string err = loadError(k.scene);
    EXPECT_NE(err.find(std::string(k.scene) + ".json"), std::string::npos) << err;
    EXPECT_NE(err.find("'vol'"), std::string::npos) << err;
    EXPECT_NE(err.find(k.field), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace gw::test
