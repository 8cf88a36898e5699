#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/persist/prefs.h"
#include "engine/persist/prefs_fixture.h"

namespace gw::test {
namespace {

// Big enough (megabytes) that a kill often lands inside the write of the file itself.
std::string blobFor(int n) {
  std::string unit = std::to_string(n) + '.';
  std::string s;
  while (s.size() < 1000000) s += unit;
  return s;
}

ino_t inodeOf(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Each completed write renames a new file into place, so the inode changes.
bool waitForNewFile(const std::filesystem::path& p, ino_t& inode) {
  for (int i = 0; i < 10000; ++i) {
    ino_t now = inodeOf(p);
    if (now != 0 && now != inode) {
      inode = now;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

[[noreturn]] void writeForever(const std::filesystem::path& dir) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  Prefs p(dir, Prefs::Options{std::chrono::milliseconds(0)});
  // Finish the step the previous child may have been killed in, then go on.
  int start = p.getInt("counter");
  p.setString("blob", blobFor(start));
  p.setInt("check", start * 7);
  for (int n = start + 1;; ++n) {
    p.setInt("counter", n);
    p.setString("blob", blobFor(n));
    p.setInt("check", n * 7);
    p.flushSoon();
  }
}

TEST_F(PrefsTest, KilledWriterLeavesTheOldOrTheNewFileNeverABrokenOne) {
  std::random_device rd;
  unsigned seed = rd();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMs(0, 60);
  const auto file = dir.path() / std::string(Prefs::kFileName);

  int last = 0;
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) writeForever(dir.path());
    // Let this child get two writes in (so it makes progress), then kill it at a random moment.
    ino_t inode = inodeOf(file);
    bool wrote = waitForNewFile(file, inode) && waitForNewFile(file, inode);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(wrote) << "the child wrote nothing for 10 s";

    Prefs p(dir.path());
    std::string log = newLog();
    ASSERT_EQ(log.find("error"), std::string::npos) << log;
    int n = p.getInt("counter");
    std::string blob = p.getString("blob");
    int m = blob.empty() ? 0 : std::stoi(blob);
    int k = p.getInt("check") / 7;
    // Writes go counter, blob, check: a snapshot may sit between any two of them.
    EXPECT_GE(n, last) << "a durable value was lost";
    EXPECT_TRUE(m == n || m == n - 1) << n << " " << m;
    EXPECT_TRUE(k == m || k == m - 1) << m << " " << k;
    if (m > 0) {
      EXPECT_EQ(blob, blobFor(m));
    }
    last = n;
  }
  EXPECT_GE(last, 25);
  EXPECT_TRUE(filesContaining(dir.path(), ".corrupt-").empty());
}

}  // namespace
}  // namespace gw::test
