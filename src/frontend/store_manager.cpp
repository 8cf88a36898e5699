/*
 * Runs the menu's vehicle garage on top of two pieces of state: truck_No, the vehicle on show, and
 * the stored Truck_No, the vehicle chosen for play. Operations that depend on a mode first resolve
 * it through shownMode and stop if there is none. Browsing moves truck_No, offers either buy or
 * select, and writes the stored choice only for a vehicle the player may use. Buying spends the
 * coins first and records ownership after that. The remaining operations switch notices and
 * panels, together with the ad banners that go with them.
 */
#include "frontend/store_manager.h"

#include <string>

#include "ads/ad_managers.h"
#include "engine/core/instance.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/media/animation.h"
#include "engine/media/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frontend/main_menu.h"
#include "level/game_manager.h"
#include "level/object_ops.h"
#include "store/keys.h"
#include "store/progress.h"

namespace gw {
namespace {

// Gives null for an index outside the list as well as for an empty reference, so callers need one
// test. The sign is checked before the cast because -1 as size_t would become a huge index.
template <class T>
T* entry(const RefList<T>& list, int i) {
  T* c =
      i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get() : nullptr;
  if (!c)
    logLine("garage: no " + std::string(ops::nameOf(list, "list")) + " for mode " +
            std::to_string(i) + "; skipped");
  return c;
}

void setInteractable(const RefList<Button>& list, int m, bool on) {
  if (Button* b = entry(list, m)) b->setInteractable(on);
}

}  // namespace

// Errors from the inner list get the key put in front, so the message says where in the object the
// bad entry sits.
void FieldCodec<ModeTrucks>::load(ModeTrucks& out, const JsonValue& j, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("mode_truck"))
    throw FieldError("expected {\"mode_truck\": [vehicles]}, got " + j.dump());
  try {
    FieldCodec<std::vector<ObjectRef>>::load(out.mode_truck, j["mode_truck"], ctx);
  } catch (const FieldError& e) {
    throw FieldError(std::string("mode_truck") + e.what());
  }
}

void store_Manager::describe(TypeBuilder& t) {
  t.field("mode", &store_Manager::mode)
      .field("purhcase_Btn", &store_Manager::purhcase_Btn)
      .field("select_Btn", &store_Manager::select_Btn)
      .field("truck_Price", &store_Manager::truck_Price)
      .field("left_Btn", &store_Manager::left_Btn)
      .field("right_Btn", &store_Manager::right_Btn)
      .field("dust_Particle", &store_Manager::dust_Particle)
      .field("no_cash", &store_Manager::no_cash)
      .field("Garage_Items", &store_Manager::Garage_Items)
      .field("scroll_Content", &store_Manager::scroll_Content)
      .field("unlock_Levels", &store_Manager::unlock_Levels)
      .field("unlock_mode_Pannel", &store_Manager::unlock_mode_Pannel)
      .field("achivement_Pannel", &store_Manager::achivement_Pannel)
      .field("truck_No", &store_Manager::truck_No)
      .field("price", &store_Manager::price)
      .op("truck_Change_Right", &store_Manager::truck_Change_Right)
      .op("mode1_PurchaseTruck", &store_Manager::mode1_PurchaseTruck)
      .op("check_Purchase", &store_Manager::check_Purchase)
      .op("reset_vehicles", &store_Manager::reset_vehicles)
      .op("unlock_Levels_Pannel", &store_Manager::unlock_Levels_Pannel)
      .op("close_unlocklevel_Pannel", &store_Manager::close_unlocklevel_Pannel)
      .op("disableanimtion", &store_Manager::disableanimtion)
      .op("enable_Achivement_Pannel", &store_Manager::enable_Achivement_Pannel)
      .op("hideNoCash", &store_Manager::hideNoCash)
      .validate(&store_Manager::check);
}

// Lists indexed by mode must have exactly five entries, and each mode exactly three vehicles. Only
// counts are checked here; whether a reference leads to an object is tested when it is used.
void store_Manager::check(const store_Manager& s) {
  auto perMode = [](size_t n, const char* field) {
    if (n != kModes)
      throw FieldError(std::string(field) + ": needs one entry per mode (5), has " +
                       std::to_string(n));
  };
  perMode(s.mode.size(), "mode");
  perMode(s.purhcase_Btn.size(), "purhcase_Btn");
  perMode(s.select_Btn.size(), "select_Btn");
  perMode(s.truck_Price.size(), "truck_Price");
  perMode(s.left_Btn.size(), "left_Btn");
  perMode(s.right_Btn.size(), "right_Btn");
  perMode(s.unlock_Levels.size(), "unlock_Levels");
  if (s.truck_No < 0 || s.truck_No >= kVehicles)
    throw FieldError("truck_No: a vehicle index 0..2, got " + std::to_string(s.truck_No));
  for (size_t m = 0; m < s.mode.size(); ++m)
    if (s.mode[m].mode_truck.size() != kVehicles)
      throw FieldError("mode[" + std::to_string(m) + "].mode_truck: needs 3 vehicles, has " +
                       std::to_string(s.mode[m].mode_truck.size()));
}

// The shared instance is held as the base type MenuGarage, hence the cast; a garage of another
// class gives null here.
store_Manager* store_Manager::current() {
  return dynamic_cast<store_Manager*>(instance.get().get());
}

void store_Manager::onCreate() {
  publishInstance<MenuGarage>(instance, *this);
  if (int m = store::ModeGlowNo.get(); modeFromGlow(m))
    ops::setActive(purhcase_Btn, static_cast<size_t>(m), false);
  ops::setActive(Garage_Items, true);
  // Undoes the activation just above, so scenery is hidden when the menu is entered with this flag
  // set.
  if (GameManager::levelNext_CheckBool) {
    startRoutine(stopListAnimation());
    ops::setActive(Garage_Items, false);
  }
}

void store_Manager::onStart() {
  // A stored choice from an earlier visit is dropped: until the player browses or buys, vehicle 0
  // is the one to play.
  store::Truck_No.set(0);
  if (GameManager::home_bool) ops::setActive(Garage_Items, true);
}

void store_Manager::onDestroy() { releaseInstance<MenuGarage>(instance, *this); }

// Reads the store on each call, so a change of mode takes effect at the next operation. Callers
// must leave on -1 before using the result as an index.
int store_Manager::shownMode(const char* doing) const {
  int m = store::ModeGlowNo.get();
  if (modeFromGlow(m)) return m;
  logLine("garage: stored mode glow index " + std::to_string(m) + " names no mode; " + doing +
          " skipped");
  return -1;
}

// Null for a mode outside the list. Callers test the result, so a missing vehicle is passed over
// and the rest of the operation goes on.
SceneObject* store_Manager::vehicle(int m, int v) const {
  if (m < 0 || m >= static_cast<int>(mode.size())) return nullptr;
  return ops::at(mode[static_cast<size_t>(m)].mode_truck, v);
}

// Sets both buttons from one flag, so a mode offers either buying or selecting. m must already be
// a valid mode, since the cast would turn -1 into a huge index.
void store_Manager::offerSelect(int m, bool select) {
  ops::setActive(purhcase_Btn, static_cast<size_t>(m), !select);
  ops::setActive(select_Btn, static_cast<size_t>(m), select);
}

// Vehicle 1 gives 2000 and vehicle 2 gives 5000. Going back to vehicle 0 does not pass through
// here, so price then keeps the last paid figure.
void store_Manager::showPrice(int m) {
  price = truck_No >= 0 && truck_No < kVehicles ? kPrices[truck_No] : 0;
  if (Text* t = entry(truck_Price, m)) t->setText(std::to_string(price));
}

// Stepping right from vehicle 1 makes truck_No 2, hides 1, shows 2, enables left and disables
// right, then offers it at 5000 unless it is owned. At either end a further step moves nothing,
// but the buttons and the owned check are still refreshed.
void store_Manager::truck_Change_Right(int Value) {
  const int m = shownMode("browsing");
  if (m < 0) return;
  auto show = [&](int from, int to) {
    if (SceneObject* v = vehicle(m, from)) v->setActive(false);
    if (SceneObject* v = vehicle(m, to)) v->setActive(true);
    if (ParticleSystem* p = dust_Particle.get()) p->play();
  };
  if (Value == 0) {
    if (truck_No <= 1) {
      ++truck_No;
      show(truck_No - 1, truck_No);
      setInteractable(left_Btn, m, true);
    }
    if (truck_No == 2) setInteractable(right_Btn, m, false);
  } else if (Value == 1) {
    if (truck_No >= 1) {
      --truck_No;
      show(truck_No + 1, truck_No);
      setInteractable(right_Btn, m, true);
    }
    if (truck_No == 0) setInteractable(left_Btn, m, false);
  }
  if (truck_No == 0) {
    offerSelect(m, true);
    store::Truck_No.set(0);
  } else {
    // A paid vehicle is first treated as not owned; the check_Purchase call below turns the offer
    // into select if it was bought. An unowned vehicle leaves the stored choice alone: browsing
    // from an owned 1 to an unowned 2 keeps 1 selected.
    offerSelect(m, false);
    showPrice(m);
  }
  check_Purchase(truck_No);
}

// Can only turn an offer to select, not back to buy: if the vehicle on show is not bought, the
// buttons and the stored choice stay as the caller left them.
void store_Manager::check_Purchase(int truck_Index) {
  const int m = shownMode("the owned check");
  if (m < 0 || !store::vehicleBought(truck_No, m)) return;
  offerSelect(m, true);
  store::Truck_No.set(truck_Index);
}

void store_Manager::mode1_PurchaseTruck() {
  const int m = shownMode("buying");
  if (m < 0) return;
  // Vehicle 0 is free and a bought vehicle stays bought: neither is paid for (again); a second
  // tap on buy only selects what the first one bought.
  if (truck_No < 0 || truck_No >= kVehicles || store::vehicleAvailable(truck_No, m)) {
    offerSelect(m, true);
    store::Truck_No.set(truck_No);
    return;
  }
  // The price of the vehicle on show, whatever `price` was left at.
  price = kPrices[truck_No];
  // Ownership is recorded only after the spend succeeds, so a refusal leaves the vehicle unowned
  // and the stored choice unchanged. The scheduled name must match the operation bound in
  // describe.
  if (!store::trySpendCash(price)) {
    ops::setActive(no_cash, true);
    // A second refusal keeps the notice up for the full time from that tap.
    cancelScheduled("hideNoCash");
    schedule("hideNoCash", kNoCashSeconds);
    return;
  }
  // The menu's coin display is refreshed if there is a menu; the purchase goes through either way.
  if (MainMenu* menu = MainMenu::instance.get().get()) menu->refreshCoins();
  store::setVehicleBought(truck_No, m);
  offerSelect(m, true);
  store::Truck_No.set(truck_No);
  logLine("garage: bought vehicle " + std::to_string(truck_No) + " of mode " +
          std::to_string(m + 1) + " for " + std::to_string(price));
}

void store_Manager::hideNoCash() { ops::setActive(no_cash, false); }

// truck_No is shared by all modes, so without a reset a newly shown mode would start from the
// index left by the previous one.
void store_Manager::reset_vehicles() {
  truck_No = 0;
  const int m = shownMode("the reset");
  if (m < 0) return;
  // Sets each vehicle rather than hiding the last one shown, so the result does not depend on what
  // was visible before.
  for (int v = 0; v < kVehicles; ++v)
    if (SceneObject* o = vehicle(m, v)) o->setActive(v == 0);
  setInteractable(right_Btn, m, true);
  setInteractable(left_Btn, m, false);
  offerSelect(m, true);
  store::Truck_No.set(0);
  if (ParticleSystem* p = dust_Particle.get()) p->play();
}

// With no valid mode the notice is skipped and the banners stay as they are. Otherwise the
// adaptive banner is hidden before the rectangle is shown, and close_unlocklevel_Pannel makes the
// reverse swap in the same hide-then-show order.
void store_Manager::unlock_Levels_Pannel(int i) {
  if (i == 0) {
    const int m = shownMode("the locked-level notice");
    if (m < 0) return;
    ops::setActive(unlock_Levels, static_cast<size_t>(m), true);
  } else {
    ops::setActive(unlock_mode_Pannel, true);
  }
  adCall(&AdaptiveBanner_AdManager::HideAdaptiveBannerAd);
  adCall(&RectBanner_AdManager::ShowRectBannerAd);
}

void store_Manager::close_unlocklevel_Pannel(int i) {
  if (i == 0) {
    const int m = shownMode("closing the locked-level notice");
    if (m < 0) return;
    ops::setActive(unlock_Levels, static_cast<size_t>(m), false);
  } else {
    ops::setActive(unlock_mode_Pannel, false);
  }
  adCall(&RectBanner_AdManager::HideRectBannerAd);
  adCall(&AdaptiveBanner_AdManager::ShowAdaptiveBannerAd);
}

void store_Manager::disableanimtion() { startRoutine(stopListAnimation()); }

// The animation is looked up after the wait, so the object only has to be there at that moment.
// Overlapping runs do no harm, as the second disables what is already disabled.
Routine store_Manager::stopListAnimation() {
  co_await waitSeconds(kListAnimationStop);
  Animation* a = scroll_Content ? scroll_Content->getComponent<Animation>() : nullptr;
  if (a)
    a->setEnabled(false);
  else
    logLine("garage: scroll_Content has no animation to stop; skipped");
}

void store_Manager::enable_Achivement_Pannel(int i) {
  if (i == 1) {
    ops::setActive(achivement_Pannel, true);
    return;
  }
  // Closing also leads into an ad break. The two flags are static members of MainMenu, so they are
  // cleared even when no menu exists to show its loading object.
  ops::setActive(achivement_Pannel, false);
  MainMenu::hide_rect = false;
  MainMenu::adaptive_Check = false;
  if (MainMenu* menu = MainMenu::instance.get().get())
    ops::setActive(menu->loading_for_ads, true);
  else
    logLine("garage: no main menu for the ad break; skipped");
}

void store_Manager::setGarageItemsActive(bool active) { ops::setActive(Garage_Items, active); }

GW_COMPONENT(store_Manager);

}  // namespace gw
