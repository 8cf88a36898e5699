#include "engine/core/bounded_read.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace gw {

bool readFileBounded(const std::filesystem::path& file, std::size_t maxBytes, std::string& out,
                     std::string& error) {
  out.clear();
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    error = "is a directory";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  char buf[1 << 16];
  while (in) {
    in.read(buf, sizeof buf);
    auto n = static_cast<std::size_t>(in.gcount());
    if (out.size() + n > maxBytes) {
      out.clear();
      error = "larger than the limit of " + std::to_string(maxBytes) + " bytes";
      return false;
    }
    out.append(buf, n);
  }
  if (in.bad()) {
    out.clear();
    error = "read error";
    return false;
  }
  return true;
}

}  // namespace gw
