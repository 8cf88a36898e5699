#pragma once
// Starting helper programs (URL opener, clipboard) without a shell: the program and its
// arguments go to posix_spawnp as a vector, so nothing in them is ever interpreted.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gw {

struct SpawnRequest {
  std::vector<std::string> argv;     // argv[0] is looked up on PATH
  std::optional<std::string> input;  // written to the program's standard input, then closed
};

// Starts the program and returns whether it started; the child is reaped in the background.
using Spawner = std::function<bool(const SpawnRequest&)>;

bool spawnDetached(const SpawnRequest& request);
// Whether a program of that name is on PATH (no shell involved).
bool programOnPath(const std::string& name);

}  // namespace gw
