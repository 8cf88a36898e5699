#pragma once
// The game's sounds, all synthesised here by name: the names are the clips the scenes' audio
// sources and the machines' one-shots ask for.
namespace gw {

class ClipBank;

// Effects: motors, hydraulics, pouring, landings, the crash, clicks, the checkpoint, the win.
void defineGameSounds(ClipBank& bank);
// The menu's and the levels' music loops (on the music bus).
void defineGameMusic(ClipBank& bank);

}  // namespace gw
