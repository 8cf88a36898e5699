#include "engine/persist/prefs_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace gw::prefs_file {
namespace fs = std::filesystem;
namespace {

// Damaged files bigger than this are not worth reading: the store holds a few hundred keys.
constexpr std::uintmax_t kMaxFileSize = 16u << 20;

std::string sysError(const std::string& what, const fs::path& p) {
  return what + " '" + p.string() + "': " + std::strerror(errno);
}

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
  fs::remove(bak, ec);
  fs::create_hard_link(file, bak, ec);
  if (ec) fs::copy_file(file, bak, fs::copy_options::overwrite_existing, ec);
}

std::string timestamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

void setAside(const fs::path& p, const std::string& why) {
  std::string base = p.string() + ".corrupt-" + timestamp();
  fs::path target = base;
  std::error_code ec;
  for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(p, target, ec);
  if (ec) {
    logError("prefs: store file '" + p.string() + "' is unusable (" + why +
             ") and could not be set aside: " + ec.message());
  } else {
    logError("prefs: store file '" + p.string() + "' is unusable (" + why + "); kept as '" +
             target.string() + "'");
  }
}

enum class ReadResult { Missing, Good, Bad };

ReadResult readFile(const fs::path& p, std::vector<std::pair<std::string, PrefValue>>& entries) {
  std::error_code ec;
  auto status = fs::status(p, ec);
  if (!fs::exists(status)) return ReadResult::Missing;
  std::string why;
  if (!fs::is_regular_file(status)) {
    why = "not a regular file";
  } else if (fs::file_size(p, ec) > kMaxFileSize) {
    why = "file is too large";
  } else {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream buf;
    if (in) buf << in.rdbuf();
    if (!in) {
      why = std::string("cannot read: ") + std::strerror(errno);
    } else if (prefs_format::decode(buf.str(), entries, why)) {
      return ReadResult::Good;
    }
  }
  entries.clear();
  setAside(p, why);
  return ReadResult::Bad;
}

}  // namespace

fs::path tempPath(const fs::path& file) { return fs::path(file.string() + ".tmp"); }
fs::path backupPath(const fs::path& file) { return fs::path(file.string() + ".bak"); }

bool writeAtomically(const fs::path& file, std::string_view data, std::string& err) {
  fs::path tmp = tempPath(file);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    err = sysError("cannot create", tmp);
    return false;
  }
  if (!writeAll(fd, data)) {
    err = sysError("cannot write", tmp);
    ::close(fd);
    return false;
  }
  if (::fsync(fd) != 0) {
    err = sysError("cannot fsync", tmp);
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    err = sysError("cannot close", tmp);
    return false;
  }
  refreshBackup(file);
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    err = sysError("cannot rename over", file);
    return false;
  }
  return fsyncDirectory(file.parent_path(), err);
}

LoadSource load(const fs::path& file, std::vector<std::pair<std::string, PrefValue>>& entries) {
  ReadResult main = readFile(file, entries);
  if (main == ReadResult::Good) return LoadSource::Main;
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
