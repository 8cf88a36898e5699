#pragma once
// The shared effects that machines and triggers play: the machine sound while a joint's button
// is held, and the loops that sound while sand or stones pour. The scene's audio manager
// registers them by these names in the engine's EffectSources; a scene without one stays
// silent (logged) instead of failing.
#include <string_view>

namespace gw::effect_sounds {

inline constexpr std::string_view kMachine = "excvator_Sound";
inline constexpr std::string_view kSandPouring = "sand_Sound";
inline constexpr std::string_view kStonesPouring = "stone_Sound";
inline constexpr std::string_view kCheckpoint = "checkPoint_Sound";

void playMachine();  // from the beginning
void stopMachine();
void setSandPouring(bool on);
void setStonesPouring(bool on);

}  // namespace gw::effect_sounds
