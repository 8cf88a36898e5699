#pragma once
// A scene as its files built it, kept by the engine between loads and never attached, started
// or touched by play. A later load whose scene file and prefab files hold exactly the bytes it
// was built from copies it (objects, components and the fields the files set, with every handle
// pointed at the copy) instead of building the scene from its text again. A file that changed,
// or that cannot be read, means a build from the text, which also reports its errors.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/parsed_file_cache.h"
#include "engine/core/pointer_table.h"

namespace gw {

class Component;
class SceneObject;

class SceneTemplate {
 public:
  static constexpr std::uint32_t kNoPlace = UINT32_MAX;  // no object or component of the build
  struct Source {
    std::string file;
    std::shared_ptr<const parsed_files::Parsed> parsed;  // holds the text it was built from
  };
  // A component's field that an entry of the files set, by its place in the type's fields.
  using FieldSet = std::pair<const Component*, std::uint32_t>;

  // `objects`: what one load built, in file order; `made`: every component, in the order the
  // load made them; `fieldsSet`: each field the files set, in the order they were read.
  SceneTemplate(Source scene, std::vector<Source> prefabs,
                std::vector<std::shared_ptr<SceneObject>> objects,
                std::vector<const Component*> made, const std::vector<FieldSet>& fieldsSet);
  SceneTemplate(const SceneTemplate&) = delete;
  SceneTemplate& operator=(const SceneTemplate&) = delete;

  // True when the scene file this was built from and every prefab it placed hold, read again
  // now, the bytes they had.
  bool current() const;
  const std::string& file() const { return scene_.file; }

  std::size_t objectCount() const { return objects_.size(); }
  std::size_t componentCount() const { return made_.size(); }

 private:
  friend class SceneLoader;
  Source scene_;
  std::vector<Source> prefabs_;
  std::vector<std::shared_ptr<SceneObject>> objects_;
  std::vector<std::uint32_t> parents_;  // place of each object's parent, or kNoPlace
  struct Made {
    const Component* component;
    std::uint32_t object;  // its object's place
    std::uint32_t firstField, endField;  // its span of fields_
  };
  std::vector<Made> made_;
  std::vector<std::uint32_t> fields_;
  // Where each object and component of the build stands in objects_ and made_.
  PointerTable<std::uint32_t> objectPlaces_;
  PointerTable<std::uint32_t> componentPlaces_;
};

}  // namespace gw
