#pragma once
// Durable storage of the preference file: atomic replacement with a kept backup, and a load
// that sets damaged files aside and falls back to the last good copy.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/persist/prefs_format.h"

namespace gw::prefs_file {

// The reader refuses a larger file (the store holds a few hundred keys), so the writer refuses
// to write one: the last good file stays in place instead.
inline constexpr std::size_t kMaxStoreBytes = 16u << 20;
// Damaged copies kept aside per store file ("<name>.corrupt-..."); older ones are removed.
inline constexpr std::size_t kMaxSetAsideCopies = 3;

// Companion paths of a store file: "<file>.tmp" and "<file>.bak".
std::filesystem::path tempPath(const std::filesystem::path& file);
std::filesystem::path backupPath(const std::filesystem::path& file);

// Writes data to a temp file, fsyncs it, keeps the current file as the backup, renames the temp
// file over the current one and fsyncs the directory. A crash at any point leaves either the
// old or the new file in place. Returns false and fills err on failure (data over
// kMaxStoreBytes, a full disk); the old file is then untouched and no temp file is left.
bool writeAtomically(const std::filesystem::path& file, std::string_view data, std::string& err);

enum class LoadSource { Fresh, Main, Backup };

// Loads the file, or its backup when the file is missing or damaged. A damaged or unreadable
// file is renamed to "<name>.corrupt-<timestamp>" and reported with logError. Never throws.
LoadSource load(const std::filesystem::path& file,
                std::vector<std::pair<std::string, PrefValue>>& entries);

}  // namespace gw::prefs_file
