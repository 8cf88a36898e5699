// The simulated networks' settings file: every key optional, bad files named with their key,
// failure sequences consumed one load at a time, the fill share spread evenly.
#include "platform/adnet/ad_settings.h"

#include <gtest/gtest.h>

#include "engine/core/class_state.h"

namespace gw::test {
namespace {

using adnet::AdNetworkSettings;
using adnet::LoadOutcome;

class AdSettingsTest : public ::testing::Test {
 protected:
  // The settings and the position in a failure sequence are reached through static calls, so state
  // is cleared on both sides of each test to keep one test's file out of the next.
  void SetUp() override { resetClassState(); }
  void TearDown() override { resetClassState(); }
};

TEST_F(AdSettingsTest, ReadsEveryKeyAndKeepsTheDefaultsOfTheOthers) {
  std::string error;
  ASSERT_TRUE(AdNetworkSettings::loadText(
      R"({ "latency": 0.2, "videoSeconds": 2, // comments are fine
           "failures": {"rewarded": [true, false]} })",
      "ad_networks.json", error))
      << error;
  auto s = AdNetworkSettings::get();
  EXPECT_DOUBLE_EQ(s.latency, 0.2);
  EXPECT_DOUBLE_EQ(s.videoSeconds, 2);
  // The text names neither fill nor closeAfter, so these two are the defaults showing through.
  EXPECT_DOUBLE_EQ(s.fill, 1);
  EXPECT_DOUBLE_EQ(s.closeAfter, 3);
  // In a sequence true means fail: the first load errors and the second fills. The third is past
  // the end of the list and goes by the fill share, which is 1 here.
  EXPECT_EQ(AdNetworkSettings::nextLoad("rewarded"), LoadOutcome::NetworkError);
  EXPECT_EQ(AdNetworkSettings::nextLoad("rewarded"), LoadOutcome::Filled);
  EXPECT_EQ(AdNetworkSettings::nextLoad("rewarded"), LoadOutcome::Filled);
}

TEST_F(AdSettingsTest, ABadFileNamesItsKeyAndChangesNothing) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each message is a fragment looked up inside the error. The last text is cut off mid-value, so
  // only the file name prefix is required there.
  const Case cases[] = {
      {R"({"latncy": 1})", "ad_networks.json: unknown key \"latncy\""},
      {R"({"fill": "all"})", "\"fill\" must be a number"},
      {R"({"fill": 2})", "\"fill\" must be 0 to 1"},
      {R"({"latency": -1})", "cannot be negative"},
      {R"({"offline": 1})", "\"offline\" must be true or false"},
      {R"({"failures": {"popup": [true]}})", "unknown format \"popup\""},
      {R"({"failures": {"banner": [1]}})", "failures.banner holds true"},
      {R"([1, 2])", "must be a JSON object"},
      {R"({"latency": )", "ad_networks.json: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(AdNetworkSettings::loadText(c.text, "ad_networks.json", error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // The default latency must survive each rejected text, including the one that carries a
    // latency of -1.
    EXPECT_DOUBLE_EQ(AdNetworkSettings::get().latency, 0.5);
  }
}

TEST_F(AdSettingsTest, AFillShareIsSpreadEvenlyAndOfflineFailsEverything) {
  std::string error;
  ASSERT_TRUE(AdNetworkSettings::loadText(R"({"fill": 0.5})", "t", error));
  std::vector<LoadOutcome> got;
  for (int i = 0; i < 4; ++i) got.push_back(AdNetworkSettings::nextLoad("banner"));
  // A share of 0.5 alternates from a miss, giving two fills in four loads. The order is fixed, not
  // random, so it can be compared exactly.
  EXPECT_EQ(got, (std::vector<LoadOutcome>{LoadOutcome::NoFill, LoadOutcome::Filled,
                                           LoadOutcome::NoFill, LoadOutcome::Filled}));
  // A full share would fill this load, so the error shows that offline takes precedence, and that
  // it reports a network error rather than no fill.
  ASSERT_TRUE(AdNetworkSettings::loadText(R"({"fill": 1, "offline": true})", "t", error));
  EXPECT_EQ(AdNetworkSettings::nextLoad("banner"), LoadOutcome::NetworkError);
}

}  // namespace
}  // namespace gw::test
