#pragma once
// The engine's log: every line goes to stderr (unless quiet) and into a buffer that scripted
// runs read back ("expect log"). Safe to call from any thread.
#include <string>
#include <string_view>
#include <vector>

namespace gw {

void logLine(std::string_view line);
void logError(std::string_view line);  // prefixed with "error: "

namespace log {
void setQuiet(bool quiet);
// Lines written since the last call to takeSince(); used by the script interpreter.
std::vector<std::string> linesSince(size_t& cursor);
size_t lineCount();
void clear();
}  // namespace log

}  // namespace gw
