// Script words for sound: what the mixer put out over the last quarter second.
//
//   expect sound NAME on|off    NAME: all (the whole mix), music, effects (the buses),
//                               engine (the motors), or a clip's name
//   sounds                      prints each clip heard, with its RMS, on standard output
#include <cmath>
#include <cstdio>
#include <string>

#include "app/game_audio.h"
#include "app/script.h"

namespace gw {
namespace {

// About -54 dB below full scale: quieter than this is silence to a player.
constexpr double kAudible = 0.002;

bool isGroup(const std::string& name) {
  return name == "all" || name == "music" || name == "effects" || name == "engine";
}

double levelOf(const MixLevels& l, const std::string& name) {
  if (name == "all") return l.mixRms();
  if (name == "music") return l.busRms(AudioBus::Music);
  if (name == "effects") return l.busRms(AudioBus::Effects);
  if (name == "engine") {
    double sum = 0;
    for (const ClipLevel& c : l.clips)
      if (c.clip.rfind("motor", 0) == 0) sum += c.rms() * c.rms();
    return std::sqrt(sum);
  }
  return l.clipRms(name);
}

bool onArg(const std::string& s) {
  if (s == "on") return true;
  if (s == "off") return false;
  throw ScriptError("expect sound takes on or off, not '" + s + "'");
}

void nameArg(const std::string& name) {
  GameAudio* audio = GameAudio::current();
  if (audio && !isGroup(name) && !audio->clips().knows(name))
    throw ScriptError("no sound named '" + name + "' (all, music, effects, engine or a clip)");
}

// Checked when the script loads, before its first frame: a script that listens has every
// frame mixed, as a player would hear it from the start.
void listens() {
  if (GameAudio* audio = GameAudio::current()) audio->listen();
}

const bool registered = [] {
  ScriptRunner::addWord(
      "sounds", 0, 0,
      [](ScriptRunner&, const ScriptLine&) {
        GameAudio* audio = GameAudio::current();
        if (!audio) throw ScriptError("this run has no sound");
        const MixLevels l = audio->levels();
        std::string line = "sounds: all " + std::to_string(l.mixRms());
        for (const ClipLevel& c : l.clips)
          if (c.rms() > kAudible) line += ", " + c.clip + " " + std::to_string(c.rms());
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
      },
      [](const ScriptRunner&, const ScriptLine&) { listens(); });
  ScriptRunner::addExpect(
      "sound", 2, 2,
      [](ScriptRunner&, const ScriptLine& l) {
        GameAudio* audio = GameAudio::current();
        if (!audio) throw ScriptError("this run has no sound");
        const double rms = levelOf(audio->levels(), l.words[2]);
        const bool want = onArg(l.words[3]), heard = rms > kAudible;
        if (heard != want)
          throw ScriptFailure(l.words[2] + " is " + (heard ? "sounding" : "silent") +
                              " (RMS " + std::to_string(rms) + ")");
      },
      [](const ScriptRunner&, const ScriptLine& l) {
        nameArg(l.words[2]);
        onArg(l.words[3]);
        listens();
      });
  return true;
}();

}  // namespace
}  // namespace gw
