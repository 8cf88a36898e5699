#pragma once
// Durable storage of the preference file: atomic replacement with a kept backup, and a load
// that sets damaged files aside and falls back to the last good copy.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/persist/prefs_format.h"

namespace gw::prefs_file {

// Companion paths of a store file: "<file>.tmp" and "<file>.bak".
std::filesystem::path tempPath(const std::filesystem::path& file);
std::filesystem::path backupPath(const std::filesystem::path& file);

// Writes data to a temp file, fsyncs it, keeps the current file as the backup, renames the temp
// file over the current one and fsyncs the directory. A crash at any point leaves either the
// old or the new file in place. Returns false and fills err on failure.
bool writeAtomically(const std::filesystem::path& file, std::string_view data, std::string& err);

enum class LoadSource { Fresh, Main, Backup };

// Loads the file, or its backup when the file is missing or damaged. A damaged or unreadable
// file is renamed to "<name>.corrupt-<timestamp>" and reported with logError. Never throws.
LoadSource load(const std::filesystem::path& file,
                std::vector<std::pair<std::string, PrefValue>>& entries);

}  // namespace gw::prefs_file
