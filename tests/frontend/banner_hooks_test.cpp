// Banner hooks switch the banner formats each time their panel shows; the share button hands
// its text to the share sheet.
#include "frontend/banner_hooks.h"

#include <iostream>
#include <sstream>

#include "engine/core/reflection.h"
#include "frontend/share_app_link.h"
#include "splash_fixture.h"

namespace gw::test {
namespace {

using Calls = std::vector<std::string>;

class BannerHooksTest : public SplashTest {};

// Collects the ad calls of two showings of a panel that carries Hook. The panel is inactive when
// the hook is added and the list is cleared just before the first activation, so what remains
// comes from showing it, hiding it and showing it again.
template <class Hook>
Calls callsOfShowingTwice(Engine& engine) {
  installAdDoubles(engine);
  SceneObject* panel = engine.createObject("Panel");
  panel->setActive(false);
  panel->addComponent<Hook>();
  adCalls().clear();
  panel->setActive(true);
  panel->setActive(false);
  panel->setActive(true);
  return adCalls();
}

TEST_F(BannerHooksTest, EachHookSwitchesItsFormatsEveryTimeItsPanelShows) {
  const Calls screens = {"ShowBannerAd", "ShowAdaptiveBannerAd", "HideRectBannerAd"};
  const Calls gameplay = {"ShowBannerAd", "HideRectBannerAd", "HideAdaptiveBannerAd"};
  const Calls dialog = {"HideBannerAd", "ShowRectBannerAd", "ShowAdaptiveBannerAd"};
  // Hiding the panel must add no call, so the expected list is the three calls repeated in the
  // same order, six in all.
  auto twice = [](Calls c) {
    Calls both = c;
    both.insert(both.end(), c.begin(), c.end());
    return both;
  };
  EXPECT_EQ(callsOfShowingTwice<Screens_AdManager>(engine), twice(screens));
  EXPECT_EQ(callsOfShowingTwice<GamePlay_AdManager>(engine), twice(gameplay));
  EXPECT_EQ(callsOfShowingTwice<DialogScreens_AdManager>(engine), twice(dialog));
}

TEST_F(BannerHooksTest, WithoutAdsAHookOnlyLogs) {
  size_t cursor = log::lineCount();
  SceneObject* panel = engine.createObject("Panel");
  // No ad doubles are installed in this test, so each of the hook's three banner calls ends as one
  // log line.
  panel->addComponent<DialogScreens_AdManager>();
  auto lines = log::linesSince(cursor);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "ads: no Banner_AdManager; call skipped");
  EXPECT_EQ(lines[1], "ads: no RectBanner_AdManager; call skipped");
}

TEST_F(BannerHooksTest, ShareTextHandsSubjectAndBodyToTheShareSheet) {
  SceneObject* o = engine.createObject("ShareBtn");
  auto* share = o->addComponent<ShareAppLink>();
  std::ostringstream out;
  // Sends std::cout into a local buffer. The old buffer has to be put back before the function
  // ends, or std::cout would keep pointing at a destroyed one.
  auto* old = std::cout.rdbuf(out.rdbuf());
  // Runs with the default subject and body; the second call uses the values assigned in between,
  // and both outputs gather in the same text.
  share->shareText();
  share->subject = "Groundworks";
  share->body = "Dig, haul and build: https://example.org/groundworks";
  share->shareText();
  std::cout.rdbuf(old);
  const std::string text = out.str();
  EXPECT_NE(text.find("Share Via\n  subject: eg. subject\n  text: eg. body text\n"),
            std::string::npos);
  EXPECT_NE(text.find("subject: Groundworks\n  text: Dig, haul and build"), std::string::npos);
}

}  // namespace
}  // namespace gw::test
