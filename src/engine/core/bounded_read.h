#pragma once
// Reads a whole file, refusing one larger than a limit before holding it in memory (the size is
// not taken from the directory entry alone, so a pipe or a growing file is bounded too).
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace gw {

// Fills `out` and returns true; on failure returns false and says why in `error` (without the
// path: the caller names the file in its own terms).
bool readFileBounded(const std::filesystem::path& file, std::size_t maxBytes, std::string& out,
                     std::string& error);

// Whether the file, read to its end now, holds exactly `expected`. It is compared piece by
// piece as it is read, so nothing of its size is held; an unreadable file holds nothing.
bool fileHolds(const std::filesystem::path& file, std::string_view expected);

}  // namespace gw
