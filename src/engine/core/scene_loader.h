#pragma once
// Reads scene files (JSON with comments) into objects that are not yet part of the running
// scene; the engine attaches them only when the whole file loaded without error.
//
//   { "objects": [ { "id": "truck", "name": "Truck", "tag": "Player", "active": true,
//                    "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                    "components": [ { "type": "Camera", "depth": 1 } ],
//                    "children": [ ... ] },
//                  { "id": "t2", "prefab": "DumpTruck", "position": [3, 0, 0],
//                    "set": { "body": { "active": false,
//                                       "components": { "Renderer": { "color": "#ff0000" } } } } }
//                                       ] }
//
// References: {"ref": "id"}; inside a prefab ids are local to it, from outside they read
// "instance/inner"; "/id" inside a prefab names an object of the scene that places it.
// Every error names the file, the object id and the field. Sizes, nesting and object counts
// are bounded (scene_limits.h).
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/prefab_cache.h"

namespace gw {

class Engine;
class SceneObject;
struct FieldInfo;

struct SceneError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine);
  std::vector<std::shared_ptr<SceneObject>> loadFile(const std::filesystem::path& file);
  std::vector<std::shared_ptr<SceneObject>> loadText(const std::string& text,
                                                     const std::string& displayName);

 private:
  // Where an error is reported: the file, the object id and the field.
  struct Where {
    std::string file, objectId, field;
  };
  // Where an entry sits: its file, the prefixes of the ids it defines and of those its
  // references name, and how deep it is nested.
  struct Scope {
    std::string file;
    std::string idScope;
    std::string refScope;
    int depth = 0;        // objects above it, across prefab boundaries
    int prefabDepth = 0;  // prefabs it sits inside
  };
  struct Prefab {
    std::shared_ptr<const prefab_cache::Parsed> parsed;  // shared by the loads of the run
    std::string file;
  };
  class FieldContext;

  nlohmann::json parse(const std::string& text, const std::string& file, const char* kind,
                       std::size_t& values);
  // Counts a file read towards the limits of one load.
  void countBytes(std::size_t n, const Where& at);
  SceneObject* build(const nlohmann::json& entry, SceneObject* parent, const Scope& scope,
                     const std::string* rootId = nullptr);
  SceneObject* placePrefab(const nlohmann::json& entry, SceneObject* parent, const Scope& scope,
                           const std::string& localId, const Where& at);
  // An entry's components and children (also those added to a prefab instance).
  void addContents(SceneObject& obj, const nlohmann::json& entry, const std::string& fullId,
                   const Scope& scope);
  void applyProperties(SceneObject& o, const nlohmann::json& entry, bool isOverride, Where at);
  void loadComponent(SceneObject& o, const nlohmann::json& c, const Where& at,
                     const std::string& refScope);
  void overrideComponents(SceneObject& o, const nlohmann::json& comps, const Where& at,
                          const std::string& refScope);
  void loadFields(Component& c, const nlohmann::json& fields, Where at,
                  const std::string& refScope);
  const Prefab& prefab(const std::string& name, const Where& at);
  void countValues(std::size_t n, const Where& at);
  [[noreturn]] static void fail(const Where& at, const std::string& msg);
  void finish();

  Engine& engine_;
  std::vector<std::shared_ptr<SceneObject>> staged_;
  std::unordered_map<std::string, SceneObject*> ids_;
  std::unordered_map<std::string, Prefab> prefabs_;
  // The component field whose value is being read; deferred work is filed under it, so that an
  // override reading the field again drops what the first value left (it points into storage
  // the new value replaces).
  struct FieldKey {
    const Component* component = nullptr;
    const FieldInfo* field = nullptr;
    bool operator==(const FieldKey&) const = default;
    bool operator<(const FieldKey& o) const {
      return component != o.component ? std::less<>()(component, o.component)
                                      : std::less<>()(field, o.field);
    }
  };
  struct Pending {
    std::string id;
    std::function<void(SceneObject*)> done;
    Where where;
    FieldKey owner;
  };
  struct After {
    std::function<void()> fn;
    Where where;
    FieldKey owner;
  };
  void dropDeferred(const FieldKey& key);
  std::vector<Pending> pending_;
  std::vector<After> after_;
  std::set<FieldKey> fieldsRead_;  // an override reads a field again: only then drop
  std::vector<std::pair<Component*, Where>> toValidate_;
  std::size_t bytesRead_ = 0;
  std::size_t valuesExpanded_ = 0;
};

}  // namespace gw
