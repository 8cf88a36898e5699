/*
 * Builds full-screen ad panels and banner strips out of ordinary scene objects. AdScreen::open
 * assembles the canvas, texts, optional progress bar and buttons, then onFrame advances the clock
 * and refresh derives the visible buttons and countdown from it. The panel ends through finish,
 * reached when a video runs out or a button's op is accepted, or through onDestroy if the object
 * is torn down first; both take the callback out of ended_, so it runs once. BannerStrip has no
 * clock: it builds its canvas on the first show and afterwards switches that object on and off
 * until remove.
 */
#include "platform/adnet/ad_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/binding.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace gw::adnet {
namespace {

constexpr int kScreenOrder = 1000;  // above every canvas of the game
constexpr int kBannerOrder = 900;   // above the game, below a full-screen ad

// Both anchors sit at one point, so size is the full width and height in canvas units. Children
// that should fill their parent use anchors 0 to 1 with size 0 instead. Anchor y grows downwards:
// 0 is the top edge and 1 the bottom.
SceneObject* rectChild(Engine& e, SceneObject* parent, const char* name, Vec2 anchor, Vec2 size,
                       Vec2 offset = {}) {
  SceneObject* o = e.createObject(name, parent);
  auto* r = o->addComponent<UiRect>();
  r->anchor = UiAnchors{anchor, anchor};
  r->size = size;
  r->offset = offset;
  return o;
}

Text* addText(SceneObject* o, const std::string& s, float font, Color c, bool bold = false) {
  auto* t = o->addComponent<Text>();
  t->text = s;
  t->fontSize = font;
  t->color = c;
  t->bold = bold;
  return t;
}

// The click is bound by op name, so op must match a name that AdScreen::describe registers. The
// label is stretched over the whole button and needs no size of its own.
SceneObject* addButton(Engine& e, SceneObject* parent, const char* name, const char* caption,
                       Vec2 anchor, Vec2 size, Color color, AdScreen& target, const char* op) {
  SceneObject* b = rectChild(e, parent, name, anchor, size);
  b->addComponent<Image>()->color = color;
  auto* button = b->addComponent<Button>();
  button->onClick.push_back(Binding(target.ref(), typeOf<AdScreen>().op(op)));
  SceneObject* label = e.createObject("Label", b);
  auto* r = label->addComponent<UiRect>();
  r->anchor = UiAnchors{{0, 0}, {1, 1}};
  r->size = {0, 0};
  addText(label, caption, 28, {1, 1, 1, 1}, true);
  return b;
}

// title points at a string literal, so a Look can be copied and kept without owning the text.
struct Look {
  const char* title;
  Color shade;
  Color accent;
};

Look lookOf(ScreenKind k) {
  switch (k) {
    case ScreenKind::Interstitial:
      return {"Advertisement", {0.10f, 0.14f, 0.22f, 1.0f}, {0.95f, 0.70f, 0.20f, 1}};
    case ScreenKind::Rewarded:
      return {"Rewarded video", {0.08f, 0.18f, 0.12f, 1.0f}, {0.35f, 0.80f, 0.40f, 1}};
    case ScreenKind::AppOpen:
      return {
          "Welcome back - advertisement", {0.16f, 0.10f, 0.22f, 1.0f}, {0.70f, 0.50f, 0.95f, 1}};
    case ScreenKind::VideoInterstitial:
      return {"Video ad", {0.20f, 0.10f, 0.10f, 1.0f}, {0.95f, 0.45f, 0.35f, 1}};
    case ScreenKind::VideoRewarded:
      return {"Rewarded video ad", {0.20f, 0.12f, 0.06f, 1.0f}, {0.98f, 0.60f, 0.25f, 1}};
  }
  return {"Advertisement", {0, 0, 0, 1}, {1, 1, 1, 1}};
}

// Decides which kinds keep a play length in open. The others get playSeconds 0, which the rest of
// the class reads as "not a video".
bool isVideo(ScreenKind k) {
  return k == ScreenKind::Rewarded || k == ScreenKind::VideoRewarded ||
         k == ScreenKind::VideoInterstitial;
}

// refresh calls this every frame, so setActive is called only on a real change. An empty ref is
// ignored.
void setLive(const ObjectRef& r, bool on) {
  if (SceneObject* o = r.get(); o && o->activeSelf() != on) o->setActive(on);
}

}  // namespace

// These five names are also format names in the ad settings' list, so the two must stay in step.
// The "?" is reached only by a value outside the enum.
const char* screenKindName(ScreenKind k) {
  switch (k) {
    case ScreenKind::Interstitial:
      return "interstitial";
    case ScreenKind::Rewarded:
      return "rewarded";
    case ScreenKind::AppOpen:
      return "appopen";
    case ScreenKind::VideoInterstitial:
      return "video";
    case ScreenKind::VideoRewarded:
      return "rewardedvideo";
  }
  return "?";
}

// The op names are looked up as strings when open builds the buttons; renaming one here means
// renaming it there too.
void AdScreen::describe(TypeBuilder& t) {
  t.field("kind", &AdScreen::kind)
      .field("unitId", &AdScreen::unitId)
      .field("elapsed", &AdScreen::elapsed)
      .field("playSeconds", &AdScreen::playSeconds)
      .field("closeAfter", &AdScreen::closeAfter)
      .field("closable", &AdScreen::closable)
      .field("skippable", &AdScreen::skippable)
      .op("CloseAd", &AdScreen::CloseAd)
      .op("SkipAd", &AdScreen::SkipAd);
}

// The fields are filled before the children are made, because playSeconds decides whether a
// progress bar exists. A video kind given a length of 0 behaves like a still ad: no bar, no
// completion, and a close button after closeAfter.
AdScreen* AdScreen::open(Engine& e, ScreenKind kind, const std::string& unitId, double playSeconds,
                         double closeAfter, std::function<void(ScreenEnd)> ended) {
  const Look look = lookOf(kind);
  SceneObject* root = e.createObject("AdScreen");
  root->keepAcrossLoads();
  root->addComponent<Canvas>()->sortOrder = kScreenOrder;
  auto* screen = root->addComponent<AdScreen>();
  screen->kind_ = kind;
  screen->kind = screenKindName(kind);
  screen->unitId = unitId;
  screen->playSeconds = isVideo(kind) ? static_cast<float>(playSeconds) : 0;
  // An app-open ad ignores the wait passed in, so it can be closed from its first refresh.
  screen->closeAfter = kind == ScreenKind::AppOpen ? 0 : static_cast<float>(closeAfter);
  screen->ended_ = std::move(ended);

  SceneObject* shade = e.createObject("Shade", root);
  auto* sr = shade->addComponent<UiRect>();
  sr->anchor = UiAnchors{{0, 0}, {1, 1}};
  sr->size = {0, 0};
  shade->addComponent<Image>()->color = look.shade;

  addText(rectChild(e, root, "Title", {0.5f, 0.22f}, {1100, 70}), look.title, 48, look.accent,
          true);
  addText(rectChild(e, root, "Unit", {0.5f, 0.34f}, {1100, 40}), "unit " + unitId, 22,
          {0.8f, 0.8f, 0.8f, 1});
  SceneObject* countdown = rectChild(e, root, "Countdown", {0.5f, 0.50f}, {1100, 50});
  addText(countdown, "", 30, {1, 1, 1, 1});
  screen->countdown_ = countdown->ref();
  if (screen->playSeconds > 0) {
    SceneObject* track = rectChild(e, root, "Track", {0.5f, 0.60f}, {700, 18});
    track->addComponent<Image>()->color = {0.25f, 0.25f, 0.25f, 1};
    SceneObject* bar = rectChild(e, root, "Progress", {0.5f, 0.60f}, {700, 18});
    auto* img = bar->addComponent<Image>();
    img->color = look.accent;
    img->fillAmount = 0;
    screen->progress_ = bar->ref();
  }
  screen->closeButton_ = addButton(e, root, "CloseBtn", "X", {0.94f, 0.08f}, {80, 80},
                                   {0.35f, 0.35f, 0.35f, 1}, *screen, "CloseAd")
                             ->ref();
  screen->skipButton_ = addButton(e, root, "SkipBtn", "Skip", {0.88f, 0.86f}, {180, 70},
                                  {0.35f, 0.35f, 0.35f, 1}, *screen, "SkipAd")
                            ->ref();
  // Sets the buttons and countdown now, so the panel is right before its first onFrame.
  screen->refresh();
  return screen;
}

AdScreen* AdScreen::showing(Engine& e) { return e.findFirst<AdScreen>(); }

// Works only from elapsed, playSeconds, closeAfter and kind_, so it can run at any time. At most
// one of closable and skippable is true, since one needs a video and the other needs none.
void AdScreen::refresh() {
  const bool video = playSeconds > 0;
  // Rewarded videos can be skipped at once (and pay nothing); a video interstitial only after
  // its wait; the other ads close, but only after theirs.
  closable = !video && elapsed >= closeAfter;
  // With a length of 5 and a wait of 3, a video interstitial offers the skip from second 3 and
  // completes at 5. If the wait is not shorter than the length, the skip never appears, as onFrame
  // completes the ad first.
  skippable = video && (kind_ != ScreenKind::VideoInterstitial || elapsed >= closeAfter);
  setLive(closeButton_, closable);
  setLive(skipButton_, skippable);
  // open makes the bar only when playSeconds is above 0, so this does not divide by zero for still
  // ads.
  if (auto* p = progress_.get())
    if (auto* img = p->getComponent<Image>()) img->setFillAmount(elapsed / playSeconds);
  if (auto* c = countdown_.get())
    if (auto* t = c->getComponent<Text>()) {
      if (video) {
        // Rounded up, so the last second reads 1 rather than 0: a length of 5 at elapsed 4.2
        // leaves 0.8 and shows "1 s".
        int left = static_cast<int>(std::ceil(std::max(0.0f, playSeconds - elapsed)));
        t->text = (kind_ == ScreenKind::VideoInterstitial ? "Ends in " : "Reward in ") +
                  std::to_string(left) + " s";
      } else if (!closable) {
        // This branch runs only while elapsed is below closeAfter, so the difference is positive.
        // A wait of 3 at elapsed 1.2 shows 2.
        int left = static_cast<int>(std::ceil(closeAfter - elapsed));
        t->text = "Close in " + std::to_string(left) + " s";
      } else {
        t->text = "";
      }
    }
}

void AdScreen::onFrame() {
  elapsed += static_cast<float>(engine().time().frameTime);
  // Completion is tested before refresh, and the return keeps refresh from touching a panel that
  // finish has just destroyed.
  if (playSeconds > 0 && elapsed >= playSeconds) {
    finish(ScreenEnd::Completed);
    return;
  }
  refresh();
}

// Tests the flag as well as hiding the button, so a call that does not come from a visible button
// cannot end the ad early.
void AdScreen::CloseAd() {
  if (closable) finish(ScreenEnd::Closed);
}

void AdScreen::SkipAd() {
  if (skippable) finish(ScreenEnd::Skipped);
}

// The order matters. The callback is moved out before destroy, so onDestroy finds none and does
// not report Closed as a second end. ended_ is cleared explicitly because a moved-from
// std::function has an unspecified value. The callback runs last from a local, so it needs nothing
// from this panel.
void AdScreen::finish(ScreenEnd end) {
  auto ended = std::move(ended_);
  ended_ = nullptr;
  object().destroy();
  if (ended) ended(end);
}

void AdScreen::onDestroy() {
  // Torn down with the run (or by a test) while showing: the network still hears the end.
  if (auto ended = std::move(ended_)) {
    ended_ = nullptr;
    ended(ScreenEnd::Closed);
  }
}

GW_COMPONENT(AdScreen);

// Keep in step with bannerHeight: the pairs are 320 x 50, 300 x 250 and 1280 x 60. The captions in
// BannerStrip::show repeat the first two.
float bannerWidth(BannerSize s) {
  switch (s) {
    case BannerSize::Standard:
      return 320;
    case BannerSize::MediumRectangle:
      return 300;
    case BannerSize::Adaptive:
      return 1280;
  }
  return 320;
}

float bannerHeight(BannerSize s) {
  switch (s) {
    case BannerSize::Standard:
      return 50;
    case BannerSize::MediumRectangle:
      return 250;
    case BannerSize::Adaptive:
      return 60;
  }
  return 50;
}

// look counts only when the strip is built. While one exists, hidden or not, show just reactivates
// it, so a new size or edge needs remove first.
void BannerStrip::show(Engine& e, const BannerLook& look) {
  if (SceneObject* s = strip_.get()) {
    if (!s->activeSelf()) s->setActive(true);
    return;
  }
  SceneObject* root = e.createObject("AdBanner");
  root->keepAcrossLoads();
  root->addComponent<Canvas>()->sortOrder = kBannerOrder;
  Vec2 anchor{0.5f, 1};
  switch (look.edge) {
    case BannerEdge::Top:
      anchor = {0.5f, 0};
      break;
    case BannerEdge::Bottom:
      anchor = {0.5f, 1};
      break;
    case BannerEdge::Center:
      anchor = {0.5f, 0.5f};
      break;
    case BannerEdge::TopLeft:
      anchor = {0, 0};
      break;
    case BannerEdge::TopRight:
      anchor = {1, 0};
      break;
    case BannerEdge::BottomLeft:
      anchor = {0, 1};
      break;
    case BannerEdge::BottomRight:
      anchor = {1, 1};
      break;
  }
  SceneObject* strip = e.createObject("Strip", root);
  auto* r = strip->addComponent<UiRect>();
  r->anchor = UiAnchors{anchor, anchor};
  // The pivot equals the anchor so the strip stays inside the canvas: at BottomRight its own
  // bottom right corner lies on the canvas corner.
  r->pivot = anchor;
  r->size = {bannerWidth(look.size), bannerHeight(look.size)};
  auto* img = strip->addComponent<Image>();
  img->color = {0.93f, 0.93f, 0.88f, 0.96f};
  img->blocksPointer = true;
  SceneObject* label = e.createObject("Label", strip);
  auto* lr = label->addComponent<UiRect>();
  lr->anchor = UiAnchors{{0, 0}, {1, 1}};
  lr->size = {0, 0};
  const char* what = look.size == BannerSize::MediumRectangle ? "Ad 300 x 250"
                     : look.size == BannerSize::Adaptive      ? "Ad - adaptive banner"
                                                              : "Ad 320 x 50";
  addText(label, what, 20, {0.2f, 0.2f, 0.2f, 1}, true);
  // Holds the canvas root, not the inner strip, so hide and remove act on the whole banner.
  strip_ = root->ref();
}

void BannerStrip::hide() {
  if (SceneObject* s = strip_.get(); s && s->activeSelf()) s->setActive(false);
}

// The ref is reset as well, so the next show builds a new strip.
void BannerStrip::remove() {
  if (SceneObject* s = strip_.get()) s->destroy();
  strip_.reset();
}

// Asks for activity in the hierarchy, so an inactive parent also counts as not visible.
bool BannerStrip::visible() const {
  SceneObject* s = strip_.get();
  return s && s->activeInHierarchy();
}

}  // namespace gw::adnet
