#include "engine/core/parsed_file_cache.h"

#include <unordered_map>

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
}  // namespace

std::shared_ptr<const Parsed> find(const std::filesystem::path& file, const std::string& text) {
  Entries& e = entries();
  std::string key = file.string();
  std::shared_ptr<const Parsed> found;
  if (e.scene && e.sceneFile == key) {
    found = e.scene;
  } else if (auto it = e.prefabs.find(key); it != e.prefabs.end()) {
    found = it->second;
  }
  if (!found || found->text != text) return nullptr;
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
