/*
 * Translates choices of mode, level and vehicle into reads and writes of the stored keys, and
 * keeps no state of its own. Two numberings meet here: the unlock functions take mode numbers 1 to
 * 5, the others glow indices 0 to 4 or a Mode. Role flags and skins both follow
 * vehicleRoleForLevel, so they agree for a level. An unknown mode gives readers a neutral answer,
 * while the unlock, role and skin writers log it and write nothing.
 */
#include "store/progress.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/log.h"
#include "store/level_table.h"

namespace gw::store {
namespace {

// Rows are in glow index order, first role then second. The last mode has no second role, and
// writeVehicleRoles checks for that before writing.
constexpr std::array<RoleKeys, kModeCount> kRoles = {{
    {TruckActive, LifterActive},
    {ExcavatorActive, TruckCarryActive},
    {ExcavatorActiveMode3, TruckCarryActiveMode3},
    {LoaderActiveMode4, CarryActiveMode4},
    {RoadRollerMode5, IntKey{""}},
}};

// The last row repeats its entry, so skinKey needs no special case for a mode with one vehicle.
constexpr std::array<std::array<SkinKey, 2>, kModeCount> kSkins = {{
    {{{SetTruckTex, "TruckTex01"}, {SetLifteTex, "LifterTex01"}}},
    {{{SetExcavatorTex, "ExcavatorTex01"}, {SetCarryTex, "CarryTex01"}}},
    {{{SetExcavatorTexMode3, "ExcavatorTex01"}, {SetCarryTexMode3, "CarryTex01"}}},
    {{{SetLoaderTexMode4, "LoaderTex01"}, {SetCarryTexMode4, "CarryTex01"}}},
    {{{SetRoadRollerTexMode5, "RoadRollerTex01"}, {SetRoadRollerTexMode5, "RoadRollerTex01"}}},
}};

bool validModeGlow(int m) { return modeFromGlow(m).has_value(); }

bool checkModeGlow(int m, const char* what) {
  if (validModeGlow(m)) return true;
  logError(std::string("store: ") + what + ": mode glow index " + std::to_string(m) +
           " is not 0..4");
  return false;
}

}  // namespace

void selectModeFlags(int modeGlowIndex) {
  // Writes all five flags, so an earlier choice is cleared; an index that names no mode clears
  // them all.
  for (Mode m : kAllModes) modeFlag(m).set(glowIndex(m) == modeGlowIndex);
}

const IntKey& modeFlag(Mode m) { return ModeLevelActive[static_cast<size_t>(glowIndex(m))]; }

// Returns a list because the flags are separate keys and nothing in the store keeps two from being
// 1.
std::vector<Mode> flaggedModes() {
  std::vector<Mode> out;
  for (Mode m : kAllModes)
    if (modeFlag(m).get() == 1) out.push_back(m);
  return out;
}

int unlockedLevels(int mode) {
  if (!modeFromNumber(mode)) return 0;
  return UnlockModeLevels[static_cast<size_t>(mode - 1)].get();
}

bool raiseUnlock(int mode, int candidate) {
  if (!modeFromNumber(mode)) {
    logError("store: raiseUnlock: mode number " + std::to_string(mode) + " is not 1..5");
    return false;
  }
  const IntKey& key = UnlockModeLevels[static_cast<size_t>(mode - 1)];
  // An equal or lower candidate changes nothing: with 4 stored, replaying level 2 cannot close
  // levels.
  if (candidate <= key.get()) return false;
  key.set(candidate);
  return true;
}

int levelCount(int modeGlowIndex) {
  const std::optional<Mode> m = modeFromGlow(modeGlowIndex);
  return m ? gw::levelCount(*m) : 0;
}

int lastOpenLevel(int modeGlowIndex) {
  if (!validModeGlow(modeGlowIndex)) return -1;
  // The stored value may lie past the last level: 5 in a five-level mode gives 4, and a negative
  // value gives 0. -1 is kept for an unknown mode.
  return std::clamp(unlockedLevels(modeGlowIndex + 1), 0, levelCount(modeGlowIndex) - 1);
}

int addCash(int delta) {
  // Added in 64 bits, so a sum beyond int stops at the limit instead of overflowing: 2147483000 +
  // 1000 stores 2147483647.
  std::int64_t sum = std::int64_t{CashWin.get()} + delta;
  int clamped = static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
  CashWin.set(clamped);
  return clamped;
}

bool trySpendCash(int price) {
  int coins = CashWin.get();
  // A price equal to the balance is accepted; a refusal leaves the coins untouched.
  if (coins < price) return false;
  addCash(-price);
  return true;
}

std::string ownedVehicleKey(int vehicle, int modeGlowIndex) {
  // Vehicle 1 with glow index 2 gives "Truck1mode2". Purchases are stored under this text, so
  // changing its form would lose them.
  return "Truck" + std::to_string(vehicle) + "mode" + std::to_string(modeGlowIndex);
}

bool vehicleBought(int vehicle, int modeGlowIndex) {
  return prefs().getInt(ownedVehicleKey(vehicle, modeGlowIndex)) == 1;
}

bool vehicleAvailable(int vehicle, int modeGlowIndex) {
  // Vehicle 0 needs no purchase, which is why setVehicleBought stores nothing for it.
  return vehicle == 0 || vehicleBought(vehicle, modeGlowIndex);
}

void setVehicleBought(int vehicle, int modeGlowIndex) {
  if (vehicle == 0) return;
  prefs().setInt(ownedVehicleKey(vehicle, modeGlowIndex), 1);
}

RoleKeys roleKeys(int modeGlowIndex) {
  return validModeGlow(modeGlowIndex) ? kRoles[static_cast<size_t>(modeGlowIndex)]
                                      : RoleKeys{IntKey{""}, IntKey{""}};
}

void writeVehicleRoles(int modeGlowIndex, int levelIndex) {
  if (!checkModeGlow(modeGlowIndex, "writeVehicleRoles")) return;
  RoleKeys keys = roleKeys(modeGlowIndex);
  bool first = vehicleRoleForLevel(modeGlowIndex, levelIndex) == VehicleRole::First;
  // Both flags are written, so the one left by an earlier level does not stay set.
  keys.first.set(first ? 1 : 0);
  if (!keys.second.name.empty()) keys.second.set(first ? 0 : 1);
}

SkinKey skinKey(int modeGlowIndex, VehicleRole role) {
  if (!validModeGlow(modeGlowIndex)) return {StringKey{""}, ""};
  return kSkins[static_cast<size_t>(modeGlowIndex)][role == VehicleRole::First ? 0 : 1];
}

void writeSkinForLevel(int modeGlowIndex, int levelIndex) {
  if (!checkModeGlow(modeGlowIndex, "writeSkinForLevel")) return;
  // Applies just the skin of the role this level uses; the other role's key keeps its value.
  skinKey(modeGlowIndex, vehicleRoleForLevel(modeGlowIndex, levelIndex)).apply();
}

}  // namespace gw::store
