/*
 * Gives the prefs tests a private directory, raw file access and a view of the log. PrefsTest owns
 * the directory as a member, so a store local to a test body is destroyed, and does its last
 * write, before the directory is removed.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace gw::test {

// A fresh directory per test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "gw-prefs-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the mutable buffer, and the name is final
    // only once it returns.
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeText(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Files in dir whose name contains part.
inline std::vector<std::filesystem::path> filesContaining(const std::filesystem::path& dir,
                                                          const std::string& part) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path());
  return out;
}

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setQuiet(true);
    // Moves the cursor past lines logged by earlier tests, so that newLog() starts with this
    // one's.
    log::linesSince(logCursor);
  }
  void TearDown() override { log::setQuiet(false); }
  // Log lines written since the previous call, joined.
  std::string newLog() {
    std::string all;
    for (auto& l : log::linesSince(logCursor)) all += l + "\n";
    return all;
  }
  TempDir dir;
  size_t logCursor = 0;
};

}  // namespace gw::test
