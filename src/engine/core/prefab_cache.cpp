/*
 * Maps a prefab's path string to its latest parsed tree. find() needs both the path and the
 * caller's text to match; store() replaces the entry for that path, and holders of the old tree
 * keep it alive.
 */
#include "engine/core/prefab_cache.h"

#include <unordered_map>

namespace gw::prefab_cache {
namespace {
// Loads run on the main thread only.
std::unordered_map<std::string, std::shared_ptr<const Parsed>>& entries() {
  static std::unordered_map<std::string, std::shared_ptr<const Parsed>> map;
  return map;
}
}  // namespace

std::shared_ptr<const Parsed> find(const std::filesystem::path& file, const std::string& text) {
  auto it = entries().find(file.string());
  if (it == entries().end() || it->second->text != text) return nullptr;
  return it->second;
}

std::shared_ptr<const Parsed> store(const std::filesystem::path& file,
                                    std::shared_ptr<const Parsed> parsed) {
  entries()[file.string()] = parsed;
  return parsed;
}

void clear() { entries().clear(); }

}  // namespace gw::prefab_cache
