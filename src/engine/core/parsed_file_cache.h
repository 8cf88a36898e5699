#pragma once
// Parsed scene and prefab files, kept between loads. Every load still reads the file, and a
// parsed tree is reused only while the file is byte for byte the text it was parsed from, so an
// edited file is picked up by the next load and a stale tree is never used. Prefabs stay for
// the whole run; of the scenes only the latest stays (the next level of a mode loads the same
// scene again), which bounds the memory to one scene's tree.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/json_value.h"

namespace gw::parsed_files {

struct Parsed {
  std::string text;  // what the tree was parsed from; its strings point into it
  JsonTree doc;
  std::size_t values = 0;  // JSON values in the file
};

enum class Kind { Scene, Prefab };

// The kept tree of that file while the file holds the bytes it was parsed from, or null (also
// when the file cannot be read). Compares as it reads, without a copy of the file.
std::shared_ptr<const Parsed> current(const std::filesystem::path& file);
// Keeps a parsed file; `parsed` must have been read from its own `text`.
std::shared_ptr<const Parsed> store(const std::filesystem::path& file,
                                    std::shared_ptr<const Parsed> parsed, Kind kind);
void clear();
// Drops the files of one kind only (a run's first load of a scene, its prefabs already read).
void clear(Kind kind);

}  // namespace gw::parsed_files
