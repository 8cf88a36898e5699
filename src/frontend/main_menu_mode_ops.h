#pragma once
// The main menu's buttons that exist once per mode: each row names the operations the menu scene
// binds for one mode (by mode glow index). MainMenu registers every name over its one step for
// that kind of button, with the mode as the fixed argument.
#include <array>

#include "store/level_table.h"

namespace gw {

struct MenuModeOps {
  const char* levelSelection;    // storeModeFlags
  const char* modeSelection;     // openLevelPanel
  const char* levelPanelBack;    // levelPanelBack
  const char* levelPlay;         // enterVehiclePanel
  const char* vehiclePanelBack;  // leaveVehiclePanel
  const char* selectVehicle;     // selectVehicle
  const char* unlockThanSelect;  // startByBuildIndex
  const char* loadScene;         // loadGameplayScene, scheduled by startByBuildIndex
};

inline constexpr std::array<MenuModeOps, kModeCount> kMenuModeOps = {{
    {"ForkLevelSelectionFn", "ForkModeSelecitonBtnFn", "ForkLevelSelectionBackFn",
     "ForkLevelPlayButtonFN", "Mode1VehicleSelectionBackFn", "Mode1SelectVehicleFn",
     "UnlockThanSelectBtnFn", "LoadScene1"},
    {"ExcavatorLevelSelectionFn", "ExcavatorModeSelecitonBtnFn", "ExcavatorLevelSelectionBackFn",
     "ExcavatorLevelPlayButtonFN", "Mode2VehicleSelectionBackFn", "Mode2SelectVehicleFn",
     "UnlockThanSelectBtnMode2Fn", "LoadScene2"},
    {"RockpickingLevelSelectionFn", "RockpickingModeSelecitonBtnFn",
     "RockpickingLevelSelectionBackFn", "RockPickingLevelPlayButtonFN",
     "Mode3VehicleSelectionBackFn", "Mode3SelectVehicleFn", "UnlockThanSelectBtnMode3Fn",
     "LoadScene3"},
    {"LoaderLevelSelectionFn", "LoaderModeSelecitonBtnFn", "LoaderModeSelecitonBtnFnBackFn",
     "LoaderLevelPlayButtonFN", "Mode4VehicleSelectionBackFn", "Mode4SelectVehicleFn",
     "UnlockThanSelectBtnMode4Fn", "LoadScene4"},
    {"RoadRollerLevelSelectionFn", "RoadRollerModeSelecitonBtnFn",
     "RoadRollerModeSelecitonBtnFnBackFn", "RoadRollerLevelPlayButtonFN",
     "Mode5VehicleSelectionBackFn", "Mode5SelectVehicleFn", "UnlockThanSelectBtnMode5Fn",
     "LoadScene5"},
}};

}  // namespace gw
