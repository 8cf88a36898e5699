#pragma once
// Which vehicle a level uses, by mode glow index (0..4) and level index. Pure rules, shared by
// the gameplay scene, the objective triggers, the audio manager and the main menu.

namespace gw {

// The gameplay manager's two vehicle lists: `_Modes_vehicles` and `dump_Vehicles`.
enum class VehicleList { Modes, Dump };

// The list that holds the driven vehicle. Dump in the Fork levels 1, 3, 4, 6, 7, 9, 11, 13 and
// in level 2 of modes 2 to 4; Modes everywhere else (also for indices past a mode's last level).
VehicleList playerVehicleList(int modeGlowIndex, int levelIndex);

// The mode's vehicle role a level uses: First is truck / excavator / loader / road roller,
// Second is lifter / carry truck. First exactly in the Fork levels 0, 2, 5, 8, 10, 12, 14, in
// levels 0, 1, 3, 4 of modes 2 to 4, and always in mode 5 (its only role).
enum class VehicleRole { First, Second };
VehicleRole vehicleRoleForLevel(int modeGlowIndex, int levelIndex);

}  // namespace gw
