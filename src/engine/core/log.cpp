/*
 * Keeps written lines in a process-wide buffer and echoes them to stderr unless quiet. Readers
 * hold their own cursor into it, so several can follow the log independently.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace gw {
namespace {
// Guards both the buffer and the quiet flag.
std::mutex g_mutex;
std::vector<std::string> g_lines;
bool g_quiet = false;
}  // namespace

void logLine(std::string_view line) {
  std::lock_guard lock(g_mutex);
  g_lines.emplace_back(line);
  // Printing under the lock keeps stderr in buffer order.
  if (!g_quiet) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void logError(std::string_view line) { logLine(std::string("error: ") + std::string(line)); }

namespace log {
void setQuiet(bool quiet) {
  std::lock_guard lock(g_mutex);
  g_quiet = quiet;
}
std::vector<std::string> linesSince(size_t& cursor) {
  std::lock_guard lock(g_mutex);
  std::vector<std::string> out;
  // After clear() a cursor can lie past the end, which would make the range below invalid.
  if (cursor > g_lines.size()) cursor = g_lines.size();
  out.assign(g_lines.begin() + static_cast<long>(cursor), g_lines.end());
  cursor = g_lines.size();
  return out;
}
size_t lineCount() {
  std::lock_guard lock(g_mutex);
  return g_lines.size();
}
void clear() {
  std::lock_guard lock(g_mutex);
  g_lines.clear();
}
}  // namespace log

}  // namespace gw
