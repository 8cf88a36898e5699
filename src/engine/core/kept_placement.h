#pragma once
// What a placement of a prefab built, kept by the engine for the rest of the run: later
// placements copy it instead of reading the prefab's text again, as long as the prefab file and
// those of the prefabs placed inside it hold the bytes it was built from. Only the fields whose
// reading left work for the end of the load (references, steps after them) are read again from
// the text, with the placement's own ids, so they resolve as a build would. Never attached,
// started or reached by play.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/parsed_file_cache.h"
#include "engine/core/pointer_table.h"

namespace gw {

class Component;
class JsonValue;
class SceneObject;

struct KeptPlacement {
  static constexpr std::uint32_t kOutside = UINT32_MAX;  // the placement's parent
  struct Object {
    std::uint32_t parent;  // place in `objects`, or kOutside
    std::string idTail;    // its id after the placement's own ("" for the prefab's root)
    const std::string* file;
  };
  struct Made {
    std::uint32_t object;
    const Component* from;
    const std::string* file;  // the file whose entry made it
    bool validate;
  };
  enum class Use : std::uint8_t { Copy, Read, None };
  // A field as an entry of the files set it, in the order it was read.
  struct Field {
    std::uint32_t component;
    std::uint32_t field;  // place in the class's fields
    const JsonValue* value;
    std::string refTail;    // the scope its references are read in, after the placement's id
    std::string whereTail;  // the object its errors name, after the placement's id
    const std::string* file;
    bool reread;  // an override of a prefab placed inside
    Use use = Use::Copy;
  };
  // The ids in the order they were given: an object's own, or another name for it.
  struct IdStep {
    std::uint32_t object;
    bool alias;
    std::string tail;  // of the alias
  };

  struct Source {
    std::string name;
    std::string file;
    std::shared_ptr<const parsed_files::Parsed> parsed;  // holds the text it was built from
  };
  // The prefab placed, then each prefab placed inside it; the errors' file names point here.
  std::deque<Source> sources;
  std::vector<Object> objects;
  std::vector<Made> made;
  std::vector<Field> fields;
  std::vector<IdStep> ids;
  // The build as it stood before the placement's own overrides, which the copies start from.
  std::vector<std::shared_ptr<SceneObject>> built;
  PointerTable<std::uint32_t> objectPlaces;
  PointerTable<std::uint32_t> componentPlaces;
  bool recorded = false;   // otherwise only the prefab's first placement in the run was seen
  bool rootNamed = false;  // otherwise the root takes the placement's id as its name
  bool usable = true;
  // How far below the placement it reaches, and what it counts towards the limits.
  int depth = 0;
  int prefabDepth = 0;
  std::size_t values = 0;
};

}  // namespace gw
