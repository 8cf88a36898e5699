/*
 * Holds parsed files under their path string, with one slot for a scene and a map for prefabs.
 * current() looks the path up and then compares the file with the kept text; store() fills or
 * replaces an entry and clear() drops them. Entries are shared pointers, so a tree already handed
 * out outlives its replacement.
 */
#include "engine/core/parsed_file_cache.h"

#include <unordered_map>

#include "engine/core/bounded_read.h"

namespace gw::parsed_files {
namespace {
// Loads run on the main thread only.
struct Entries {
  std::unordered_map<std::string, std::shared_ptr<const Parsed>> prefabs;
  std::string sceneFile;
  std::shared_ptr<const Parsed> scene;
};
Entries& entries() {
  static Entries e;
  return e;
}

std::shared_ptr<const Parsed> keptFor(const std::string& key) {
  Entries& e = entries();
  if (e.scene && e.sceneFile == key) return e.scene;
  if (auto it = e.prefabs.find(key); it != e.prefabs.end()) return it->second;
  return nullptr;
}
}  // namespace

std::shared_ptr<const Parsed> current(const std::filesystem::path& file) {
  std::shared_ptr<const Parsed> found = keptFor(file.string());
  // A mismatch leaves the old entry in place until store() overwrites it or clear() drops it.
  if (!found || !fileHolds(file, found->text)) return nullptr;
  return found;
}

std::shared_ptr<const Parsed> store(const std::filesystem::path& file,
                                    std::shared_ptr<const Parsed> parsed, Kind kind) {
  Entries& e = entries();
  if (kind == Kind::Scene) {
    e.sceneFile = file.string();
    e.scene = parsed;
  } else {
    e.prefabs[file.string()] = parsed;
  }
  return parsed;
}

void clear(Kind kind) {
  Entries& e = entries();
  if (kind == Kind::Prefab) {
    e.prefabs.clear();
  } else {
    e.sceneFile.clear();
    e.scene.reset();
  }
}

void clear() {
  clear(Kind::Scene);
  clear(Kind::Prefab);
}

}  // namespace gw::parsed_files
