#pragma once
// Every key the game stores, spelled once. Read and write through the accessors:
// store::CashWin.get(), store::ModeGlowNo.set(2), store::MusicVolume.has().
#include <array>

#include "store/store_key.h"

namespace gw::store {

// Selection, written by the main menu before a gameplay scene loads.
inline constexpr IntKey ModeGlowNo{"ModeGlowNo"};  // 0 Fork .. 4 Road roller
inline constexpr IntKey modeIs{"modeIs"};          // ModeGlowNo + 1, or 0 after a normal menu start
inline constexpr IntKey CurrentLevels{"CurrentLevels"};  // 0-based level index
inline constexpr IntKey Truck_No{"Truck_No"};            // vehicle index 0..2
inline constexpr IntKey ForkLevelActive{"ForkLevelActive"};
inline constexpr IntKey ExcavatorLevelActive{"ExcavatorLevelActive"};
inline constexpr IntKey RockpickingLevelActive{"RockpickingLevelActive"};
inline constexpr IntKey LoaderLevelActive{"LoaderLevelActive"};
inline constexpr IntKey RoadRollerLevelActive{"RoadRollerLevelActive"};
// The mode flags in mode order (index = mode glow index).
inline constexpr std::array<IntKey, 5> ModeLevelActive = {ForkLevelActive, ExcavatorLevelActive,
                                                          RockpickingLevelActive, LoaderLevelActive,
                                                          RoadRollerLevelActive};

// Vehicle roles: which of the mode's two roles the chosen level uses (main menu only).
inline constexpr IntKey TruckActive{"TruckActive"};
inline constexpr IntKey LifterActive{"LifterActive"};
inline constexpr IntKey ExcavatorActive{"ExcavatorActive"};
inline constexpr IntKey TruckCarryActive{"TruckCarryActive"};
inline constexpr IntKey ExcavatorActiveMode3{"ExcavatorActiveMode3"};
inline constexpr IntKey TruckCarryActiveMode3{"TruckCarryActiveMode3"};
inline constexpr IntKey LoaderActiveMode4{"LoaderActiveMode4"};
inline constexpr IntKey CarryActiveMode4{"CarryActiveMode4"};
inline constexpr IntKey RoadRollerMode5{"RoadRollerMode5"};

// Progression: the highest level index open per mode (index = mode number - 1). Grow-only:
// write them through raiseUnlock().
inline constexpr std::array<IntKey, 5> UnlockModeLevels = {
    IntKey{"UnlockMode01Levels"}, IntKey{"UnlockMode02Levels"}, IntKey{"UnlockMode03Levels"},
    IntKey{"UnlockMode04Levels"}, IntKey{"UnlockMode05Levels"}};

// Vehicle skins (a material component applies its skin when the key holds its literal).
inline constexpr StringKey SetTruckTex{"SetTruckTex"};
inline constexpr StringKey SetLifteTex{"SetLifteTex"};
inline constexpr StringKey SetExcavatorTex{"SetExcavatorTex"};
inline constexpr StringKey SetCarryTex{"SetCarryTex"};
inline constexpr StringKey SetExcavatorTexMode3{"SetExcavatorTexMode3"};
inline constexpr StringKey SetCarryTexMode3{"SetCarryTexMode3"};
inline constexpr StringKey SetLoaderTexMode4{"SetLoaderTexMode4"};
inline constexpr StringKey SetCarryTexMode4{"SetCarryTexMode4"};
inline constexpr StringKey SetRoadRollerTexMode5{"SetRoadRollerTexMode5"};

// Economy.
inline constexpr IntKey CashWin{"CashWin"};      // coins: change with addCash / trySpendCash
inline constexpr IntKey levelcash{"levelcash"};  // reward of the level being played

// The time of day the player chose on the main menu (the game's own key): 0 day, 1 night.
inline constexpr IntKey DayOrNight{"DayOrNight"};

// Settings.
inline constexpr IntKey Sound{"Sound"};                // music: 0 on, 1 off
inline constexpr IntKey Click{"Click"};                // button clicks: 0 on, 1 off
inline constexpr FloatKey MusicVolume{"MusicVolume"};  // absent: the source's own volume
inline constexpr FloatKey ClickVolume{"ClickVolume"};
inline constexpr IntKey SetControl{"SetControl"};  // driving control scheme 0..2

// Consent and ad state.
inline constexpr IntKey ACCEPT_POLICY{"ACCEPT_POLICY"};
inline constexpr IntKey bannerDirect{"bannerDirect"};

// Run flags left by one scene for another.
inline constexpr IntKey fromnext{"fromnext"};
inline constexpr IntKey CHECK_POINT_COMPLETED{"CHECK_POINT_COMPLETED"};
inline constexpr IntKey Check_Race{"Check_Race"};
inline constexpr IntKey Trigger_Check{"Trigger_Check"};

}  // namespace gw::store
