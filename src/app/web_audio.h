#pragma once
// The page's sound: the blocks the game mixes each frame, played through Web Audio. The
// browser lets a page make sound only after the player touches it, so until the first tap or
// key the blocks are dropped (the game plays on, silent); a page without Web Audio stays silent.
#include <cstddef>
#include <cstdint>

namespace gw {

class GameAudio;

// Routes the run's mixed blocks to the page's audio.
void playThroughPage(GameAudio& audio);

}  // namespace gw
