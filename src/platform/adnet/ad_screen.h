#pragma once
// What the simulated networks put on the screen: a full-screen ad is a real panel over the
// game (its own canvas on top of every other), a banner a strip at a screen edge. They live on
// kept objects so a scene load under them does not cut an ad short, and they count unscaled
// time, so a video shown from a paused level still plays.
//
// Main thread only.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {
class Engine;
class TypeBuilder;
}  // namespace gw

namespace gw::adnet {

enum class ScreenKind { Interstitial, Rewarded, AppOpen, VideoInterstitial, VideoRewarded };
// How a full-screen ad ended.
enum class ScreenEnd { Closed, Completed, Skipped };

const char* screenKindName(ScreenKind k);  // "interstitial", "rewarded", "appopen", "video", ...

class AdScreen : public Component {
 public:
  static void describe(TypeBuilder& t);

  std::string kind;        // screenKindName of the ad shown
  std::string unitId;      // the unit or placement it shows
  float elapsed = 0;       // seconds on screen
  float playSeconds = 0;   // a video's length (0: not a video)
  float closeAfter = 0;    // when the close (or an interstitial video's skip) appears
  bool closable = false;   // the close button shows
  bool skippable = false;  // the skip button shows

  // Builds the panel over the running scene; `ended` runs once, when it goes.
  static AdScreen* open(Engine& engine, ScreenKind kind, const std::string& unitId,
                        double playSeconds, double closeAfter,
                        std::function<void(ScreenEnd)> ended);
  // The full-screen ad showing now, if any.
  static AdScreen* showing(Engine& engine);

  // The buttons. Each does nothing while its button is hidden.
  void CloseAd();
  void SkipAd();

  void onFrame() override;
  void onDestroy() override;

 private:
  void finish(ScreenEnd end);
  void refresh();
  ScreenKind kind_ = ScreenKind::Interstitial;
  std::function<void(ScreenEnd)> ended_;
  ObjectRef closeButton_, skipButton_, progress_, countdown_;
};

// A banner strip: made on the first show, hidden and shown, removed on destroy.
enum class BannerSize { Standard, MediumRectangle, Adaptive };
enum class BannerEdge { Top, Bottom, Center, TopLeft, TopRight, BottomLeft, BottomRight };

struct BannerLook {
  BannerSize size = BannerSize::Standard;
  BannerEdge edge = BannerEdge::Bottom;
  std::string unitId;
};

// Canvas units of a banner size (the adaptive banner spans the canvas width).
float bannerWidth(BannerSize s);
float bannerHeight(BannerSize s);

class BannerStrip {
 public:
  void show(Engine& engine, const BannerLook& look);
  void hide();
  void remove();
  bool visible() const;
  SceneObject* object() const { return strip_.get(); }

 private:
  ObjectRef strip_;
};

}  // namespace gw::adnet
