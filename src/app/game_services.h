#pragma once
// The services a run of the game needs beside the engine: the store, physics, the device
// settings. Created before the first scene loads, torn down (the store flushed) at exit.
#include <memory>
#include <string>

namespace gw {

class Engine;
struct Options;

class GameServices {
 public:
  GameServices();
  ~GameServices();
  // False with a message when a service cannot start (for example an unwritable data dir).
  bool start(Engine& engine, const Options& options, std::string& error);
  // Puts everything still pending in the store on disk; false with the reason when the last
  // write failed (a full disk, a store over its size limit): the run then must not report
  // success.
  bool finish(std::string& error);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// True once the game asked to quit.
bool quitRequested();

}  // namespace gw
