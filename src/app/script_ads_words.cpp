// Script words for the simulated ad networks: closing and skipping the full-screen ad on
// screen, changing how the networks answer, the app going to the background and back, and
// reading what shows and what analytics recorded.
//
//   ad close | ad skip                 the close button of an interstitial or app-open ad, the
//                                      skip button of a video (runs one frame)
//   adnet {"fill": 0}                  merge these settings into the networks' settings
//   app background | app foreground    the app leaves the screen or comes back
//   expect ad interstitial|rewarded|appopen|video|rewardedvideo|none
//   expect banner standard|adaptive|rect shown|hidden
//   expect analytics NAME [COUNT]      events of that name logged (at least one, or exactly COUNT)
#include <algorithm>
#include <string>

#include "ads/banner_ad_managers.h"
#include "app/script.h"
#include "engine/core/engine.h"
#include "platform/adnet/ad_screen.h"
#include "platform/adnet/ad_settings.h"
#include "platform/adnet/analytics.h"
#include "platform/adnet/primary_sdk.h"

namespace gw {
namespace {

using adnet::AdScreen;

AdScreen& showingAd(ScriptRunner& r) {
  AdScreen* s = AdScreen::showing(r.engine());
  if (!s) throw ScriptError("no full-screen ad is showing");
  return *s;
}

const BannerAdManager* banner(const std::string& kind) {
  if (kind == "standard") return Banner_AdManager::Instance.get().get();
  if (kind == "adaptive") return AdaptiveBanner_AdManager::Instance.get().get();
  if (kind == "rect") return RectBanner_AdManager::Instance.get().get();
  throw ScriptError("banner kinds are standard, adaptive and rect, not '" + kind + "'");
}

int parseCount(const std::string& w) {
  try {
    size_t used = 0;
    int n = std::stoi(w, &used);
    if (used == w.size() && n >= 0) return n;
  } catch (...) {
  }
  throw ScriptError("'" + w + "' is not a count");
}

const bool registered = [] {
  ScriptRunner::addWord("ad", 1, 1, [](ScriptRunner& r, const ScriptLine& l) {
    AdScreen& s = showingAd(r);
    const std::string& w = l.words[1];
    if (w == "close") {
      if (!s.closable) throw ScriptError("the " + s.kind + " ad has no close button up yet");
      s.CloseAd();
    } else if (w == "skip") {
      if (!s.skippable) throw ScriptError("the " + s.kind + " ad cannot be skipped now");
      s.SkipAd();
    } else {
      throw ScriptError("ad takes close or skip, not '" + w + "'");
    }
    r.stepFrames(1);
  });
  ScriptRunner::addWord("adnet", 1, -1, [](ScriptRunner&, const ScriptLine& l) {
    std::string error;
    if (!adnet::AdNetworkSettings::loadText(l.rest(1), l.where(), error)) throw ScriptError(error);
  });
  ScriptRunner::addWord("app", 1, 1, [](ScriptRunner&, const ScriptLine& l) {
    const std::string& w = l.words[1];
    if (w == "background")
      adnet::AppStateNotifier::raise(adnet::AppState::Background);
    else if (w == "foreground")
      adnet::AppStateNotifier::raise(adnet::AppState::Foreground);
    else
      throw ScriptError("app takes background or foreground, not '" + w + "'");
  });
  ScriptRunner::addExpect("ad", 1, 1, [](ScriptRunner& r, const ScriptLine& l) {
    AdScreen* s = AdScreen::showing(r.engine());
    std::string shown = s ? s->kind : "none";
    if (shown != l.words[2]) throw ScriptFailure("the full-screen ad on screen is " + shown);
  });
  ScriptRunner::addExpect("banner", 2, 2, [](ScriptRunner&, const ScriptLine& l) {
    const std::string& want = l.words[3];
    if (want != "shown" && want != "hidden")
      throw ScriptError("expect banner KIND shown|hidden, not '" + want + "'");
    const BannerAdManager* b = banner(l.words[2]);
    bool shown = b && b->visible();
    if (shown != (want == "shown"))
      throw ScriptFailure("the " + l.words[2] + " banner is " + (shown ? "shown" : "hidden"));
  });
  ScriptRunner::addExpect("analytics", 1, 2, [](ScriptRunner&, const ScriptLine& l) {
    const std::string& name = l.words[2];
    auto events = adnet::Analytics::events();
    long n = std::count_if(events.begin(), events.end(),
                           [&](const adnet::AnalyticsEvent& e) { return e.name == name; });
    if (l.words.size() > 3) {
      int want = parseCount(l.words[3]);
      if (n != want)
        throw ScriptFailure("analytics logged " + std::to_string(n) + " \"" + name + "\" events");
    } else if (n == 0) {
      throw ScriptFailure("analytics logged no \"" + name + "\" event");
    }
  });
  return true;
}();

}  // namespace
}  // namespace gw
