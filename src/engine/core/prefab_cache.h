#pragma once
// Parsed prefab files, kept for the whole run. Every load still reads the file, and the parsed
// tree is reused only while the text is byte for byte the one it was parsed from, so an edited
// prefab is picked up by the next load and a stale tree is never used.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/json_value.h"

namespace gw::prefab_cache {

struct Parsed {
  std::string text;  // what the tree was parsed from; its strings point into it
  JsonTree doc;
  std::size_t values = 0;  // JSON values in the file
};

// The tree parsed from exactly this text of that file, or null.
std::shared_ptr<const Parsed> find(const std::filesystem::path& file, const std::string& text);
// Keeps a parsed file; `parsed` must have been read from its own `text`.
std::shared_ptr<const Parsed> store(const std::filesystem::path& file,
                                    std::shared_ptr<const Parsed> parsed);
void clear();

}  // namespace gw::prefab_cache
