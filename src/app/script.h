#pragma once
// Scripts drive headless runs line by line: end-to-end tests and demos.
//
//   frames N | seconds S            step N frames, or S seconds of frames
//   load SCENE                      request a load and run the frame that performs it
//   press|down|up PATH              click, pointer-down, pointer-up (runs one frame)
//   call PATH COMPONENT OP [ARG]    run an operation now
//   drive THROTTLE STEER SECONDS    hold the driving input
//   follow X1 Z1 X2 Z2 ... [SPEED]  steer the driven machine through the points (x, z), at a
//                                   share SPEED of its top speed (default 1); fails on a
//                                   timeout or when it stands stuck
//   trigger PATH OTHER_PATH         deliver a trigger-enter of OTHER_PATH's collider to PATH
//   set int|float|string KEY VALUE  write the store
//   net offline|carrier|wifi        change reachability
//   echo TEXT                       print TEXT on standard output (flushed)
//   expect scene NAME | active|inactive|live PATH | int|float|string KEY VALUE
//   expect text PATH VALUE | field PATH COMPONENT FIELD VALUE | log TEXT
//   expect enabled PATH COMPONENT true|false | near PATH X Y Z DISTANCE (world position)
//   expect range int|float KEY LOW HIGH   the stored value within LOW..HIGH (both included)
//   expect layout                   no overlapping controls, no text out of its box, on screens
//                                   of 16:9, 19.5:9, 20:9 and 4:3
//   expect not ...                  any expectation above must fail (a missing object is
//                                   still an error)
//
// PATH is a name path from a scene root, or @Type, @Type.field, @Type.field[i].
//
// A script is checked whole before its first line runs: words, argument counts and the
// arguments themselves (numbers, names, component types, fields, operations).
#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gw {

class Engine;
class SceneObject;
class Component;
class RunTimings;

inline constexpr std::size_t kMaxScriptBytes = 1u << 20;
inline constexpr std::size_t kMaxScriptLineChars = 4096;

struct ScriptLine {
  std::string file;
  int number = 0;
  std::string text;                // the whole line, trimmed
  std::vector<std::string> words;  // split on blanks
  // Everything after the first n words, trimmed ("" written as two quotes is the empty string).
  std::string rest(size_t n) const;
  std::string where() const { return file + ":" + std::to_string(number); }
  std::string excerpt() const;  // the line, cut short for messages
};

// A failed expectation: the run exits 1.
struct ScriptFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A line that cannot run (unknown word, bad argument, missing object): the run exits 2.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ScriptRunner {
 public:
  ScriptRunner(Engine& engine, double frameTime);

  // Reads and checks every line before anything runs. Throws ScriptError.
  void load(const std::filesystem::path& file);
  void loadText(const std::string& text, const std::string& name);
  // Runs the lines; returns 0, 1 on a failed expect, 2 on an error. Prints what failed.
  int run();
  void runLine(const ScriptLine& line);

  Engine& engine() { return engine_; }
  double frameTime() const { return frameTime_; }
  void stepFrames(long n);
  void stepSeconds(double s);
  // Called after every frame the script steps (captures hook in here).
  void onFrame(std::function<void()> fn) { frameHooks_.push_back(std::move(fn)); }
  // Times every frame the script steps (--timings); null: no timing.
  void timeFramesWith(RunTimings* t) { timings_ = t; }

  SceneObject* resolve(const std::string& path);  // throws ScriptError when not found
  Component* componentOn(SceneObject& o, const std::string& type);
  int expectsPassed() const { return expectsPassed_; }
  void countExpect() { ++expectsPassed_; }
  size_t& logCursor() { return logCursor_; }

  // Words: handler gets the line; `minWords`/`maxWords` count the words after the word itself
  // (maxWords < 0: the rest of the line is free text). `check` runs when the script is loaded
  // and throws ScriptError for arguments the handler would refuse.
  using Handler = std::function<void(ScriptRunner&, const ScriptLine&)>;
  using Checker = std::function<void(const ScriptRunner&, const ScriptLine&)>;
  static void addWord(const std::string& word, int minWords, int maxWords, Handler h,
                      Checker check = {});
  static void addExpect(const std::string& kind, int minWords, int maxWords, Handler h,
                        Checker check = {});

 private:
  void runNegated(const ScriptLine& line);

  Engine& engine_;
  double frameTime_;
  std::vector<ScriptLine> lines_;
  std::vector<std::function<void()>> frameHooks_;
  RunTimings* timings_ = nullptr;
  int expectsPassed_ = 0;
  size_t logCursor_ = 0;
  double startTime_ = 0;  // the engine's frame time sum when run() began
};

// Compares a value read back from the game with a script's expected text: numbers within a
// small tolerance, booleans as true/false/1/0, everything else as text.
bool valuesMatch(const std::string& actual, const std::string& expected);

}  // namespace gw
