#pragma once
// What a gameplay level needs by mode glow index (0 Fork .. 4 Road roller) and level index:
// city and respawn button, road traffic, which vehicle lists to activate, and which controls
// each mode shows at start. Named readings of the level table (store/level_table.h) for
// GameManager; a mode index or level the table does not have reads false.
#include <optional>
#include <string>

namespace gw::level_rules {

// Hide the respawn button and destroy the city surroundings (levels played off the roads).
bool removesCity(int mode, int level);
// The road traffic runs around the chosen vehicle.
bool isTrafficLevel(int mode, int level);
// Respawns and level start clear the traffic around the vehicle and set its density.
bool clearsTraffic(int mode, int level);
// call_Traffic points the traffic at the chosen vehicle.
bool callsTraffic(int mode, int level);
// The in-between camera shows behind the pause and win panels (the excavator levels that use
// their own cameras).
bool showsInBetweenCamera(int mode, int level);

// GetLevels activates entry [vehicle index] of these lists.
struct LevelVehicles {
  bool modes = false;      // _Modes_vehicles
  bool dump = false;       // dump_Vehicles
  bool companion = false;  // dump_Level_Vehicles
};
LevelVehicles levelVehicles(int mode, int level);

// A mode block's final visibility of the controls; nullopt leaves the scene's state.
struct ControlState {
  std::optional<bool> driving;  // RaceBtn, MoveBtn, SteeringBtn
  std::optional<bool> vehicleCamera;
  std::optional<bool> mode2Controls;
  std::optional<bool> fillBar;
  std::optional<bool> cameraSwitch;
  std::optional<bool> mode3Controls;
  bool stonesForSand = false;   // sand[v] off, stones[v] on
  bool forkButtons = false;     // every entry of Buttons hidden, health bar hidden first
  bool healthBarShown = false;  // health bar shown again at the end
};
// The block of mode `mode` for a level; a level the mode does not have gets no row (nullopt).
std::optional<ControlState> modeBlock(int mode, int level);

// The analytics event of a won level: prefix of the mode number, then the advanced level index
// plus one, then "_win" (the first Fork level logs "mode1_lvl2_win").
std::string winEvent(int mode, int advancedLevel);

}  // namespace gw::level_rules
