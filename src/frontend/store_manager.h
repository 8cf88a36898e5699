#pragma once
// The vehicle garage of the main menu: browse a mode's three vehicles with left and right,
// buy vehicles 1 and 2 with coins, select an owned one to play ("Truck_No"). It also shows the
// garage scenery behind the home panel, the locked-level and locked-mode notices and the
// achievements panel.
//
// Coins can never go below zero through a purchase and a vehicle is never paid for twice: a
// buy of vehicle 0 or of an owned vehicle only selects it. Lookups by the stored mode glow
// index tolerate a stored value outside 0..4 (logged, nothing changes).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "frontend/main_menu_garage.h"
#include "store/level_table.h"

namespace gw {

class TypeBuilder;
class Text;
class Button;
class ParticleSystem;

// One mode's vehicles on show, index = vehicle index 0..2.
struct ModeTrucks {
  ObjectRefs mode_truck;
};

template <>
struct FieldCodec<ModeTrucks> {
  static const char* typeName() { return "mode vehicles"; }
  // {"mode_truck": [{"ref": id}, ...]}
  static void load(ModeTrucks& out, const JsonValue& j, LoadContext& ctx);
  static Value read(const ModeTrucks& m) { return static_cast<int>(m.mode_truck.size()); }
  static SceneObject* objectAt(const ModeTrucks&, size_t) { return nullptr; }
  static void remap(ModeTrucks& m, const HandleMap& map) {
    FieldCodec<ObjectRefs>::remap(m.mode_truck, map);
  }
  static bool same(const ModeTrucks& a, const ModeTrucks& b, const HandleMap& map) {
    return FieldCodec<ObjectRefs>::same(a.mode_truck, b.mode_truck, map);
  }
};

class store_Manager : public MenuGarage {
 public:
  static constexpr int kModes = kModeCount;
  static constexpr int kVehicles = 3;
  static constexpr int kPrices[kVehicles] = {0, 2000, 5000};
  static constexpr double kNoCashSeconds = 1.5;
  static constexpr double kListAnimationStop = 4.5;

  static void describe(TypeBuilder& t);

  std::vector<ModeTrucks> mode;  // index = mode glow index
  ObjectRefs purhcase_Btn;       // buy button per mode
  ObjectRefs select_Btn;         // select (start) button per mode
  RefList<Text> truck_Price;     // price label per mode
  RefList<Button> left_Btn;
  RefList<Button> right_Btn;
  Ref<ParticleSystem> dust_Particle;  // played whenever the vehicle on show changes
  ObjectRef no_cash;                  // shown for kNoCashSeconds when the coins do not suffice
  ObjectRef Garage_Items;             // scenery behind the home panel
  ObjectRef scroll_Content;           // carries the list animation that gets stopped
  ObjectRefs unlock_Levels;           // locked-level notice per mode
  ObjectRef unlock_mode_Pannel;
  ObjectRef achivement_Pannel;
  int truck_No = 0;  // vehicle on show, 0..2, one value for every mode
  int price = 0;     // price of the vehicle on show; 0 until a paid one is shown

  // The garage of the current menu scene, or nullptr.
  static store_Manager* current();

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

  void truck_Change_Right(int Value);  // 0 right, 1 left, anything else moves nothing
  void mode1_PurchaseTruck();
  void check_Purchase(int truck_Index);
  void reset_vehicles();
  void unlock_Levels_Pannel(int i);  // 0 the locked-level notice, else the locked-mode one
  void close_unlocklevel_Pannel(int i);
  void disableanimtion() override;
  void enable_Achivement_Pannel(int i);  // 1 opens, anything else closes
  void hideNoCash();

  void setGarageItemsActive(bool active) override;

 private:
  static void check(const store_Manager& s);
  // The stored mode glow index, or -1 (logged) when it names no mode.
  int shownMode(const char* doing) const;
  SceneObject* vehicle(int m, int v) const;
  void offerSelect(int m, bool select);
  void showPrice(int m);
  Routine stopListAnimation();
};

}  // namespace gw
