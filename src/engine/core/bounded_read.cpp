#include "engine/core/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gw {
namespace {
// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};
}  // namespace

bool readFileBounded(const std::filesystem::path& file, std::size_t maxBytes, std::string& out,
                     std::string& error) {
  out.clear();
  Descriptor d{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
  if (d.fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(d.fd, &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      error = "is a directory";
      return false;
    }
    // The size is only a hint for the buffer: the limit is checked on what is read.
    if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= maxBytes)
      out.reserve(static_cast<std::size_t>(st.st_size) + 1);
  }
  // Straight into the string while the hint holds; past it (a pipe, a growing file) through a
  // buffer, so the end of a file of the hinted size costs no growth.
  std::size_t used = 0;
  char buf[1 << 16];
  for (;;) {
    const std::size_t room = out.capacity() - used;
    char* into = buf;
    std::size_t want = sizeof buf;
    if (room > 0) {
      out.resize(out.capacity());
      into = out.data() + used;
      want = room;
    }
    ssize_t n = ::read(d.fd, into, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.clear();
      error = "read error (" + std::string(std::strerror(errno)) + ")";
      return false;
    }
    if (n == 0) break;
    const auto got = static_cast<std::size_t>(n);
    if (used + got > maxBytes) {
      out.clear();
      error = "larger than the limit of " + std::to_string(maxBytes) + " bytes";
      return false;
    }
    if (into == buf) {
      out.resize(used);
      out.append(buf, got);
    }
    used += got;
  }
  out.resize(used);
  return true;
}

bool fileHolds(const std::filesystem::path& file, std::string_view expected) {
  Descriptor d{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
  if (d.fd < 0) return false;
  struct stat st {};
  if (::fstat(d.fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::size_t>(st.st_size) != expected.size())
    return false;
  char buf[1 << 16];
  std::size_t seen = 0;
  for (;;) {
    ssize_t n = ::read(d.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return seen == expected.size();
    const auto got = static_cast<std::size_t>(n);
    // Grown since its size was taken: more than it held, so not the same.
    if (got > expected.size() - seen ||
        std::memcmp(buf, expected.data() + seen, got) != 0)
      return false;
    seen += got;
    // A short read of a regular file is its end: no further read to be told so. (Most kept
    // files are smaller than the buffer, and a level start compares dozens of them.)
    if (got < sizeof buf && seen == expected.size()) return true;
  }
}

}  // namespace gw
