/*
 * Leads from the splash to the main menu through a consent notice or, if consent is already
 * stored, straight through a loading bar. The stored ACCEPT_POLICY value steers both the start and
 * the per-frame bar, while the scene change itself hangs on a separate timer. The timers name
 * their operations by string, so those names must match the ones registered in describe.
 */
#include "frontend/loading_splash.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/loading_bar.h"
#include "level/object_ops.h"
#include "store/keys.h"

namespace gw {

void LoadingSplash::describe(TypeBuilder& t) {
  t.field("_LoadingPanel", &LoadingSplash::_LoadingPanel)
      .field("_PrivacyPolicyPanel", &LoadingSplash::_PrivacyPolicyPanel)
      .field("percentage", &LoadingSplash::percentage)
      .field("loading_Filler", &LoadingSplash::loading_Filler)
      .field("bar", &LoadingSplash::bar)
      .field("elapsedTime", &LoadingSplash::elapsedTime)
      .field("duration", &LoadingSplash::duration)
      .op("ShowPrivacyPanel", &LoadingSplash::ShowPrivacyPanel)
      .op("AcceptPrivacyPanel", &LoadingSplash::AcceptPrivacyPanel)
      .op("ClosePrivacyPanel", &LoadingSplash::ClosePrivacyPanel)
      .op("load_next", &LoadingSplash::load_next);
}

void LoadingSplash::onStart() {
  if (store::ACCEPT_POLICY.get() != 1)
    schedule("ShowPrivacyPanel", 2.5);
  else
    startLoading();
}

void LoadingSplash::onFrame() {
  // Time before acceptance is not counted, so the bar starts from its beginning on the first frame
  // after the policy is stored.
  if (store::ACCEPT_POLICY.get() != 1) return;
  advanceTimedBar(elapsedTime, duration, static_cast<float>(engine().deltaTime()), bar, percentage,
                  loading_Filler);
}

void LoadingSplash::startLoading() {
  ops::setActive(_LoadingPanel, true);
  ops::setActive(_PrivacyPolicyPanel, false);
  // The bar does not trigger the load: at the default 4.2 s it is full about 0.8 s before this
  // timer ends. A duration above 5 would be cut short.
  scheduleLoadNext(5);
}

// One pending load at a time: a second press must not queue a second scene load.
void LoadingSplash::scheduleLoadNext(double delay) {
  cancelScheduled("load_next");
  schedule("load_next", delay);
}

void LoadingSplash::ShowPrivacyPanel() { ops::setActive(_PrivacyPolicyPanel, true); }

void LoadingSplash::AcceptPrivacyPanel() {
  cancelScheduled("ShowPrivacyPanel");  // accepted: the notice must not come back
  ops::setActive(_PrivacyPolicyPanel, false);
  // Must be stored for the bar to move, as onFrame returns early on any value but 1.
  store::ACCEPT_POLICY.set(1);
  startLoading();
}

void LoadingSplash::ClosePrivacyPanel() {
  cancelScheduled("ShowPrivacyPanel");
  ops::setActive(_PrivacyPolicyPanel, false);
  // The bar stays still during this wait, because the policy is not accepted.
  scheduleLoadNext(3);
}

void LoadingSplash::load_next() { engine().requestLoad("MainMenu"); }

GW_COMPONENT(LoadingSplash);

}  // namespace gw
