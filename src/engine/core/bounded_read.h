#pragma once
// Reads a whole file, refusing one larger than a limit before holding it in memory (the size is
// not taken from the directory entry alone, so a pipe or a growing file is bounded too).
#include <cstddef>
#include <filesystem>
#include <string>

namespace gw {

// Fills `out` and returns true; on failure returns false and says why in `error` (without the
// path: the caller names the file in its own terms).
bool readFileBounded(const std::filesystem::path& file, std::size_t maxBytes, std::string& out,
                     std::string& error);

}  // namespace gw
