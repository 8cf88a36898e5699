#pragma once
// Which vehicle a level uses, by mode glow index (0..4) and level index, read from the level
// table (store/level_table.h). Shared by the gameplay scene, the objective triggers, the audio
// manager and the main menu.

namespace gw {

// The gameplay manager's two vehicle lists: `_Modes_vehicles` and `dump_Vehicles`.
enum class VehicleList { Modes, Dump };

// The list that holds the driven vehicle: Dump in the second-role levels, Modes everywhere else
// (also for indices past a mode's last level).
VehicleList playerVehicleList(int modeGlowIndex, int levelIndex);

// The mode's vehicle role a level uses: First is truck / excavator / loader / road roller,
// Second is lifter / carry truck. Past a mode's last level: Second, unless the mode has no
// second role (the road roller).
enum class VehicleRole { First, Second };
VehicleRole vehicleRoleForLevel(int modeGlowIndex, int levelIndex);

}  // namespace gw
