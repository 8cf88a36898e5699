#pragma once
// The store's few rules beyond plain reads and writes: grouped keys written together,
// grow-only unlock counters, coin arithmetic, owned vehicles, roles and skins.
#include <string>
#include <string_view>
#include <vector>

#include "store/keys.h"
#include "store/level_table.h"
#include "store/vehicle_rules.h"

namespace gw::store {

// Writes 1 under the mode flag of modeGlowIndex and 0 under the four others.
void selectModeFlags(int modeGlowIndex);
// The stored flag of a mode ("ForkLevelActive" .. "RoadRollerLevelActive").
const IntKey& modeFlag(Mode m);
// The modes whose flag reads 1, in mode order: the one reading of the flags. Normally one mode;
// none in a fresh store, and more only if the store was written by hand.
std::vector<Mode> flaggedModes();

// Unlock counter of a mode (mode number 1..5). raiseUnlock writes only a larger candidate and
// says whether it wrote. A mode number out of range reads 0 and writes nothing (logged).
int unlockedLevels(int mode);
bool raiseUnlock(int mode, int candidate);

// Levels of a mode (mode glow index): 15 in Fork mode, 5 in the others, 0 out of range.
int levelCount(int modeGlowIndex);
// The highest level index of the mode the player may start: its unlock counter, capped at the
// mode's last level (a counter past it means every level is won). -1 out of range.
int lastOpenLevel(int modeGlowIndex);

// Coins. addCash saturates at the int range instead of wrapping; trySpendCash refuses (and
// writes nothing) when the balance is below the price. Both return the outcome.
int addCash(int delta);
bool trySpendCash(int price);

// Owned vehicles: "Truck" + vehicle index + "mode" + mode glow index, e.g. "Truck1mode0".
std::string ownedVehicleKey(int vehicle, int modeGlowIndex);
bool vehicleBought(int vehicle, int modeGlowIndex);
bool vehicleAvailable(int vehicle, int modeGlowIndex);  // vehicle 0 always is
void setVehicleBought(int vehicle, int modeGlowIndex);  // vehicle 0 has no key: ignored

// The role keys of a mode: first and second role (mode 5 has no second; its name is empty).
struct RoleKeys {
  IntKey first;
  IntKey second;
};
RoleKeys roleKeys(int modeGlowIndex);
// Writes the mode's role pair for a level: the used role 1, the other 0.
void writeVehicleRoles(int modeGlowIndex, int levelIndex);

// A skin key and the literal that switches its skin on.
struct SkinKey {
  StringKey key;
  std::string_view literal;
  bool applied() const { return key.get() == literal; }
  void apply() const { key.set(std::string(literal)); }
};
SkinKey skinKey(int modeGlowIndex, VehicleRole role);
// Writes the skin key of the role that the level uses.
void writeSkinForLevel(int modeGlowIndex, int levelIndex);

}  // namespace gw::store
