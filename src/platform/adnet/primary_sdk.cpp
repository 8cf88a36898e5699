/*
 * Simulates an ad network without leaving the process. A load fixes its outcome at the call and
 * queues the answer on one shared worker after the configured latency; a show opens an ad screen
 * and queues its events on that same worker, so they arrive in the order they were raised. Each
 * public ad object shares a SimAd with its queued tasks, and that object's state and destroyed
 * flag decide whether a show is allowed and whether an event is still delivered. Banners differ:
 * their strip is updated on the main thread, also when the worker reports the load.
 */
#include "platform/adnet/primary_sdk.h"

#include <mutex>
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/dispatcher.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/adnet/ad_settings.h"
#include "platform/adnet/net_worker.h"
#include "platform/device.h"

namespace gw::adnet {

// One ad's life on the network: loading, loaded, showing, used. The network's tasks hold it,
// so an ad dropped by its owner still answers what was asked of it, as a real one does.
class SimAd {
 public:
  // A load moves Fresh to Loading and then to Loaded, or back to Fresh when it fails. A show moves
  // Loaded to Showing, and closing the screen ends in Used, so another show needs another load.
  enum class State { Fresh, Loading, Loaded, Showing, Used };
  SimAd(std::string unit, std::string format)
      : unitId(std::move(unit)), format(std::move(format)) {}
  const std::string unitId;
  const std::string format;
  // Atomic because the worker writes it when a load is answered while IsLoaded and the show path
  // read it from the caller's thread.
  std::atomic<State> state{State::Fresh};
  // Never cleared once set. Queued tasks test it when they run, so destroying an ad also silences
  // events that were already waiting.
  std::atomic<bool> destroyed{false};
};

namespace {

struct PrimaryState {
  std::atomic<bool> initialized{false};
  std::mutex mutex;
  std::vector<std::function<void(AppState)>> subscriptions;  // by mutex
  PrimaryState() {
    // Registered once, when the first call to primary() builds the static.
    detail::registerClassStateReset([this] {
      initialized = false;
      std::lock_guard lock(mutex);
      subscriptions.clear();
    });
  }
};

PrimaryState& primary() {
  static PrimaryState s;
  return s;
}

NetWorker& worker() {
  static NetWorker w("primary ad network");
  return w;
}

// Read afresh for each request, so a changed setting affects later requests and not those already
// queued.
double latency() { return AdNetworkSettings::get().latency; }

// Decides the load now (so a run repeats) and answers after the latency.
void answerLoad(const std::shared_ptr<SimAd>& ad, std::function<void()> loaded,
                std::function<void(AdError)> failed) {
  ad->state = SimAd::State::Loading;
  // The order matters: an empty unit id wins over being offline, and nextLoad is asked only when
  // both checks pass, so a refused request never reaches it.
  LoadOutcome outcome = ad->unitId.empty()  ? LoadOutcome::Invalid
                        : !Device::online() ? LoadOutcome::NetworkError
                                            : AdNetworkSettings::nextLoad(ad->format);
  worker().after(latency(), [ad, outcome, loaded = std::move(loaded), failed = std::move(failed)] {
    // A destroyed ad gets neither callback.
    if (ad->destroyed) return;
    if (outcome == LoadOutcome::Filled) {
      // Set before the callback, so a handler that asks IsLoaded already sees true.
      ad->state = SimAd::State::Loaded;
      if (loaded) loaded();
      return;
    }
    ad->state = SimAd::State::Fresh;
    AdError e = outcome == LoadOutcome::NoFill ? AdError{kErrorNoFill, "No fill."}
                : outcome == LoadOutcome::Invalid
                    ? AdError{kErrorInvalidRequest, "Invalid ad unit id."}
                    : AdError{kErrorNetwork, "Network error."};
    if (failed) failed(e);
  });
}

// An empty handler queues nothing. The task holds the SimAd, so the event still arrives if the
// owner has dropped the ad without destroying it.
void raise(const std::shared_ptr<SimAd>& ad, std::function<void()> event) {
  if (!event) return;
  worker().after(0, [ad, event = std::move(event)] {
    if (!ad->destroyed) event();
  });
}

// The full-screen part shared by interstitial, rewarded and app-open ads: the panel, and the
// events of its life, raised on the network's thread.
void showFullScreen(const std::shared_ptr<SimAd>& ad, ScreenKind kind, const FullScreenEvents& ev,
                    std::function<void()> earned) {
  Engine* engine = Engine::currentOrNull();
  // A refusal leaves the state alone: an ad that is still loading can be shown once its answer is
  // in. For a destroyed ad, raise drops the failure event too.
  if (ad->destroyed || ad->state != SimAd::State::Loaded || !engine) {
    // Copied because the task outlives this call, and ev may be a local of the caller, as in
    // AppOpenAd::Show.
    auto failed = ev.OnAdFullScreenContentFailed;
    raise(ad, failed ? std::function<void()>([failed] {
            failed(AdError{kErrorNotReady, "The ad is not ready to be shown."});
          })
                     : nullptr);
    return;
  }
  // From here a second show is refused with kErrorNotReady.
  ad->state = SimAd::State::Showing;
  raise(ad, ev.OnAdFullScreenContentOpened);
  raise(ad, ev.OnAdImpressionRecorded);
  // The value is in micros: 12000 is 0.012 USD.
  if (auto paid = ev.OnAdPaid) raise(ad, [paid] { paid(AdValue{"USD", 12000}); });
  AdSettings s = AdNetworkSettings::get();
  auto closed = ev.OnAdFullScreenContentClosed;
  AdScreen::open(*engine, kind, ad->unitId, s.videoSeconds, s.closeAfter,
                 [ad, closed, earned](ScreenEnd end) {
                   ad->state = SimAd::State::Used;
                   // The reward is queued ahead of the closed event, so a handler for closing can
                   // rely on it having been raised. An end other than Completed earns nothing.
                   if (end == ScreenEnd::Completed && earned) raise(ad, earned);
                   raise(ad, closed);
                 });
}

}  // namespace

const char* appStateName(AppState s) {
  return s == AppState::Background ? "Background" : "Foreground";
}

void MobileAds::initialize(std::function<void(const InitStatus*)> done) {
  bool fails = AdNetworkSettings::get().initFails;
  worker().after(latency(), [done = std::move(done), fails] {
    if (fails) {
      if (done) done(nullptr);
      return;
    }
    primary().initialized = true;
    // Lives only for the duration of the callback; a handler must copy what it wants to keep.
    InitStatus status;
    if (done) done(&status);
  });
}

void MobileAds::runOnMainThread(std::function<void()> work) { mainThread().post(std::move(work)); }

bool MobileAds::initialized() { return primary().initialized; }

void AppStateNotifier::subscribe(std::function<void(AppState)> handler) {
  std::lock_guard lock(primary().mutex);
  primary().subscriptions.push_back(std::move(handler));
}

size_t AppStateNotifier::subscriptions() {
  std::lock_guard lock(primary().mutex);
  return primary().subscriptions.size();
}

void AppStateNotifier::raise(AppState state) {
  logLine(std::string("app state: ") + appStateName(state));
  worker().after(0, [state] {
    // Copied so the handlers run without the mutex: one that subscribes again would otherwise
    // deadlock. The list is read when the task runs, so a subscription made after raise() but
    // before that is called as well.
    std::vector<std::function<void(AppState)>> handlers;
    {
      std::lock_guard lock(primary().mutex);
      handlers = primary().subscriptions;
    }
    for (auto& h : handlers) h(state);
  });
}

// --- banners ---

// A shown banner view displays its strip as soon as it has an ad; hidden, it keeps the ad.
struct BannerView::Screen {
  BannerLook look;
  BannerStrip strip;
  bool wanted = false;
  // Never reset, so a later load that fails leaves a shown strip in place.
  bool hasAd = false;
  void refresh() {
    Engine* e = Engine::currentOrNull();
    if (wanted && hasAd && e)
      strip.show(*e, look);
    else
      strip.hide();
  }
};

BannerView::BannerView(std::string unitId, BannerSize size, BannerEdge edge)
    : sim_(std::make_shared<SimAd>(unitId, size == BannerSize::Standard          ? "banner"
                                           : size == BannerSize::MediumRectangle ? "rect"
                                                                                 : "adaptive")),
      screen_(std::make_shared<Screen>()) {
  screen_->look = BannerLook{size, edge, std::move(unitId)};
}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd() {
  // The main-thread work may run after the view is gone; the weak pointer then yields nothing and
  // the update is skipped.
  std::weak_ptr<Screen> screen = screen_;
  auto loaded = OnBannerAdLoaded;
  answerLoad(
      sim_,
      [screen, loaded] {
        MobileAds::runOnMainThread([screen] {
          if (auto s = screen.lock()) {
            s->hasAd = true;
            s->refresh();
          }
        });
        if (loaded) loaded();
      },
      OnBannerAdLoadFailed);
}

void BannerView::Show() {
  if (sim_->destroyed) return;
  // Remembered even without an ad: the strip then appears when the load is answered.
  screen_->wanted = true;
  screen_->refresh();
}

void BannerView::Hide() {
  screen_->wanted = false;
  screen_->refresh();
}

void BannerView::Destroy() {
  sim_->destroyed = true;
  screen_->wanted = false;
  screen_->strip.remove();
}

bool BannerView::visible() const { return screen_->strip.visible(); }
const std::string& BannerView::unitId() const { return screen_->look.unitId; }
float BannerView::GetHeightInPixels() const { return bannerHeight(screen_->look.size); }
float BannerView::GetWidthInPixels() const { return bannerWidth(screen_->look.size); }

// --- interstitial ---

InterstitialAd::InterstitialAd(std::string unitId)
    : sim_(std::make_shared<SimAd>(std::move(unitId), "interstitial")) {}
// Unlike a banner's destructor, this does not mark the ad destroyed, so a pending load still
// answers.
InterstitialAd::~InterstitialAd() = default;

void InterstitialAd::LoadAd() { answerLoad(sim_, OnAdLoaded, OnAdFailedToLoad); }
bool InterstitialAd::IsLoaded() const {
  return !sim_->destroyed && sim_->state == SimAd::State::Loaded;
}
void InterstitialAd::Show() { showFullScreen(sim_, ScreenKind::Interstitial, *this, nullptr); }
void InterstitialAd::Destroy() { sim_->destroyed = true; }
const std::string& InterstitialAd::unitId() const { return sim_->unitId; }

// --- rewarded ---

RewardedAd::RewardedAd(std::string unitId)
    : sim_(std::make_shared<SimAd>(std::move(unitId), "rewarded")) {}
RewardedAd::~RewardedAd() = default;

void RewardedAd::LoadAd() { answerLoad(sim_, OnAdLoaded, OnAdFailedToLoad); }
bool RewardedAd::IsLoaded() const {
  return !sim_->destroyed && sim_->state == SimAd::State::Loaded;
}
void RewardedAd::Show() {
  std::function<void()> earned;
  // Wrapped only when a handler is set; otherwise earned stays empty and no reward event is
  // queued.
  if (auto e = OnUserEarnedReward) earned = [e] { e(Reward{}); };
  showFullScreen(sim_, ScreenKind::Rewarded, *this, earned);
}
const std::string& RewardedAd::unitId() const { return sim_->unitId; }

// --- app open ---

AppOpenAd::~AppOpenAd() = default;

void AppOpenAd::Load(const std::string& unitId, ScreenOrientation,
                     std::function<void(std::shared_ptr<AppOpenAd>, const AdError*)> done) {
  // The constructor is private, which rules out make_shared. The load callback below holds this
  // pointer, keeping the ad alive until it is answered.
  std::shared_ptr<AppOpenAd> ad(new AppOpenAd());
  ad->sim_ = std::make_shared<SimAd>(unitId, "appopen");
  answerLoad(
      ad->sim_,
      [ad, done] {
        if (done) done(ad, nullptr);
      },
      [done](AdError e) {
        // The error pointer is valid only during the call.
        if (done) done(nullptr, &e);
      });
}

void AppOpenAd::Show() {
  // This class does not derive from FullScreenEvents, so its handlers are copied over at show
  // time; they can therefore still be set after the load is answered.
  FullScreenEvents ev;
  ev.OnAdFullScreenContentOpened = OnAdFullScreenContentOpened;
  ev.OnAdFullScreenContentClosed = OnAdFullScreenContentClosed;
  ev.OnAdFullScreenContentFailed = OnAdFullScreenContentFailed;
  ev.OnAdImpressionRecorded = OnAdImpressionRecorded;
  ev.OnAdPaid = OnAdPaid;
  showFullScreen(sim_, ScreenKind::AppOpen, ev, nullptr);
}

void AppOpenAd::Destroy() { sim_->destroyed = true; }
const std::string& AppOpenAd::unitId() const { return sim_->unitId; }

}  // namespace gw::adnet
