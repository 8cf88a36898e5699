#pragma once
// Tells the mixer what the scene's audio sources want, once a frame on the game thread: every
// playing source (live, enabled, started) becomes a voice with its clip, volume, pitch and loop;
// one-shots since the last frame (the sources' and the class-wide effects) become one-shot
// voices. The class-wide global volume is the
// master; the effects switch silences every clip that is not on the music bus.
namespace gw {

class AudioMixer;
class ClipBank;
struct MixDescription;

MixDescription describeSources(ClipBank& bank);

// describeSources handed to the mixer.
void updateMixer(ClipBank& bank, AudioMixer& mixer);

// While nothing listens: the frame's one-shots are taken and dropped, as describeSources would
// take them, so none sound late once something listens. No clip is made.
void dropOneShots();

}  // namespace gw
