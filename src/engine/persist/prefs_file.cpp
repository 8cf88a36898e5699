/*
 * Moves encoded preference text between memory and disk, using only POSIX and std::filesystem
 * calls and keeping no state of its own between calls. Saving goes through a sibling temp file
 * that replaces the current one by rename, after the current data has been linked as the backup.
 * Loading tries the main file and then the backup; one that exists but fails to read or decode is
 * renamed out of the way, which frees its name for the next save. Nothing here takes a lock, so
 * callers must keep two saves of one file from overlapping, as both would use the same temp name.
 */
#include "engine/persist/prefs_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace gw::prefs_file {
namespace fs = std::filesystem;
namespace {

// Reads errno, so it must run before any other call that may change it.
std::string sysError(const std::string& what, const fs::path& p) {
  return what + " '" + p.string() + "': " + std::strerror(errno);
}

// write() may accept only part of the data, so the loop drops the accepted bytes and sends the
// rest; a signal that interrupts it is just retried. On false, errno still holds the cause for the
// caller's message.
bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Syncing the directory makes the rename itself durable, not just the file's contents. A bare file
// name has an empty parent path, hence the fallback to ".".
bool fsyncDirectory(const fs::path& dir, std::string& err) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    err = sysError("cannot open directory", dir);
    return false;
  }
  bool ok = ::fsync(fd) == 0;
  if (!ok) err = sysError("cannot fsync directory", dir);
  ::close(fd);
  return ok;
}

// Points the backup at the current file's data (a hard link: no copy, and the rename that
// follows gives the current name a new inode, so the two stay independent).
void refreshBackup(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return;  // keep an older backup rather than none
  fs::path bak = backupPath(file);
  // create_hard_link fails when the target exists, so the old backup has to go first. The copy
  // below serves file systems without hard links. Errors stay in ec: a save goes on even if no
  // backup could be made.
  fs::remove(bak, ec);
  fs::create_hard_link(file, bak, ec);
  if (ec) fs::copy_file(file, bak, fs::copy_options::overwrite_existing, ec);
}

// UTC with fixed-width fields, so comparing two stamps as strings orders them by time.
std::string timestamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Damaged copies of `p` set aside earlier, newest first. Their names end in the time they were
// set aside ("YYYYMMDD-HHMMSS", then "-N" for the N+1st in the same second).
struct SetAsideCopy {
  std::string stamp;
  long n;
  fs::path path;
};
std::vector<SetAsideCopy> setAsideCopies(const fs::path& p) {
  std::string prefix = p.filename().string() + ".corrupt-";
  std::vector<SetAsideCopy> copies;
  std::error_code ec;
  fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    std::string rest = name.substr(prefix.size());
    // The stamp takes 15 characters and the dash one, so the counter starts at index 16:
    // "20240102-030405-2" gives n = 2, and a name without a counter gives 0.
    long n = rest.size() > 16 ? std::strtol(rest.c_str() + 16, nullptr, 10) : 0;
    copies.push_back({rest.substr(0, 15), n, e.path()});
  }
  std::sort(copies.begin(), copies.end(), [](const SetAsideCopy& a, const SetAsideCopy& b) {
    // Counters compare as numbers, so "-10" ranks as newer than "-9".
    return a.stamp != b.stamp ? a.stamp > b.stamp : a.n > b.n;
  });
  return copies;
}

void setAside(const fs::path& p, const std::string& why) {
  std::string stamp = timestamp();
  auto copies = setAsideCopies(p);
  // With no copy from this second n stays -1 and the plain name is used; if the plain one exists n
  // is 0 and the new name ends in "-1". Going past the highest counter, not into a gap, keeps the
  // newest-first order true.
  long n = -1;
  for (const auto& c : copies)
    if (c.stamp == stamp) n = std::max(n, c.n);
  std::string base = p.string() + ".corrupt-" + stamp;
  fs::path target = n < 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(n + 1));
  std::error_code ec;
  for (long k = n + 2; fs::exists(target, ec); ++k) target = base + "-" + std::to_string(k);
  fs::rename(p, target, ec);
  if (ec) {
    logError("prefs: store file '" + p.string() + "' is unusable (" + why +
             ") and could not be set aside: " + ec.message());
    return;
  }
  logError("prefs: store file '" + p.string() + "' is unusable (" + why + "); kept as '" +
           target.string() + "'");
  // Listed again so that the copy just made counts towards the limit; being the newest, it sorts
  // to the front and the oldest ones go.
  copies = setAsideCopies(p);
  for (std::size_t i = kMaxSetAsideCopies; i < copies.size(); ++i) fs::remove(copies[i].path, ec);
}

enum class ReadResult { Missing, Good, Bad };

ReadResult readFile(const fs::path& p, std::vector<std::pair<std::string, PrefValue>>& entries) {
  std::error_code ec;
  auto status = fs::status(p, ec);
  if (!fs::exists(status)) return ReadResult::Missing;
  std::string why;
  if (!fs::is_regular_file(status)) {
    why = "not a regular file";
  } else if (fs::file_size(p, ec) > kMaxStoreBytes) {
    why = "file is too large";
  } else {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream buf;
    if (in) buf << in.rdbuf();
    // Tests the input stream, not buf: an empty file sets the fail bit on buf only and so reaches
    // decode, which reports it as empty.
    if (!in) {
      why = std::string("cannot read: ") + std::strerror(errno);
    } else if (prefs_format::decode(buf.str(), entries, why)) {
      return ReadResult::Good;
    }
  }
  // A failed decode can leave the entries it parsed before the error; they must not leak into the
  // backup's result or a fresh store.
  entries.clear();
  setAside(p, why);
  return ReadResult::Bad;
}

}  // namespace

// Both companions sit beside the store file, so renames and hard links stay within one directory.
fs::path tempPath(const fs::path& file) { return fs::path(file.string() + ".tmp"); }
fs::path backupPath(const fs::path& file) { return fs::path(file.string() + ".bak"); }

bool writeAtomically(const fs::path& file, std::string_view data, std::string& err) {
  if (data.size() > kMaxStoreBytes) {
    err = "the store would be " + std::to_string(data.size()) + " bytes, over the limit of " +
          std::to_string(kMaxStoreBytes) + " that it is read back with; '" + file.string() +
          "' keeps the last store written";
    return false;
  }
  fs::path tmp = tempPath(file);
  // O_TRUNC discards what a crash may have left in an earlier temp file.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    err = sysError("cannot create", tmp);
    return false;
  }
  // A failed write (a full disk) leaves no half-written temp file behind.
  auto abandon = [&](const char* what) {
    err = sysError(what, tmp);
    ::unlink(tmp.c_str());
    return false;
  };
  if (!writeAll(fd, data)) {
    // close() may overwrite errno, which abandon() still needs for its message.
    int saved = errno;
    ::close(fd);
    errno = saved;
    return abandon("cannot write");
  }
  // The data must reach the disk before the rename; otherwise a crash could leave the final name
  // pointing at incomplete contents.
  if (::fsync(fd) != 0) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    return abandon("cannot fsync");
  }
  if (::close(fd) != 0) return abandon("cannot close");
  // Must come before the rename, while the file name still leads to the old data.
  refreshBackup(file);
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    err = sysError("cannot rename over", file);
    ::unlink(tmp.c_str());
    return false;
  }
  return fsyncDirectory(file.parent_path(), err);
}

LoadSource load(const fs::path& file, std::vector<std::pair<std::string, PrefValue>>& entries) {
  ReadResult main = readFile(file, entries);
  if (main == ReadResult::Good) return LoadSource::Main;
  // Reached for a missing main file as well as a bad one. Both missing is a normal first start and
  // logs nothing.
  fs::path bak = backupPath(file);
  ReadResult backup = readFile(bak, entries);
  if (backup == ReadResult::Good) {
    logLine("prefs: using the last good copy '" + bak.string() + "'");
    return LoadSource::Backup;
  }
  if (main == ReadResult::Bad || backup == ReadResult::Bad)
    logError("prefs: no good copy of '" + file.string() + "'; starting a fresh store");
  return LoadSource::Fresh;
}

}  // namespace gw::prefs_file
