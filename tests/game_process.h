#pragma once
// The game executable run as a child process (no shell), for the tests that start it the way a
// player or a script does.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace gw::test {

// The executable beside this test program's build tree, or GW_GROUNDWORKS.
inline std::filesystem::path groundworks() {
  if (const char* p = std::getenv("GW_GROUNDWORKS")) return p;
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return self.parent_path().parent_path() / "src" / "app" / "groundworks";
}

struct ProcessOutcome {
  int status = -1;     // the exit status; -1 when it could not start or did not exit
  std::string output;  // stdout and stderr
};

// Changes to the inherited environment: variables dropped by name, then "NAME=value" added.
struct EnvChange {
  std::vector<std::string> drop;
  std::vector<std::string> add;
};

// Runs args[0] (looked up on PATH) with stdout and stderr into `log`, and reads them back.
inline ProcessOutcome runProcess(const std::vector<std::string>& args,
                                 const std::filesystem::path& log, const EnvChange& env = {}) {
  std::vector<std::string> argStore = args;
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore;
  auto dropped = [&](const std::string& var) {
    for (const auto& d : env.drop)
      if (var.rfind(d + "=", 0) == 0) return true;
    return false;
  };
  for (char** e = environ; *e; ++e)
    if (!dropped(*e)) envStore.push_back(*e);
  envStore.insert(envStore.end(), env.add.begin(), env.add.end());
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  pid_t pid = 0;
  ProcessOutcome out;
  const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return out;
  int status = 0;
  waitpid(pid, &status, 0);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(log);
  out.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return out;
}

}  // namespace gw::test
