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
// Every error names the file, the object id and the field.
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/field_codec.h"

namespace gw {

class Engine;
class SceneObject;
struct FieldInfo;

struct SceneError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SceneLoader : public LoadContext {
 public:
  explicit SceneLoader(Engine& engine);
  std::vector<std::shared_ptr<SceneObject>> loadFile(const std::filesystem::path& file);
  std::vector<std::shared_ptr<SceneObject>> loadText(const std::string& text,
                                                     const std::string& displayName);

  void resolveLater(const std::string& id, std::function<void(SceneObject*)> done) override;
  void afterResolve(std::function<void()> fn) override;

 private:
  struct Where {
    std::string file, objectId, field;
  };
  SceneObject* build(const nlohmann::json& entry, SceneObject* parent, const std::string& idScope,
                     const std::string& refScope, const std::string& file, int depth);
  // An entry's components and children (also those added to a prefab instance).
  void addContents(SceneObject& obj, const nlohmann::json& entry, const std::string& fullId,
                   const std::string& refScope, const std::string& file, int depth);
  void applyProperties(SceneObject& o, const nlohmann::json& entry, bool isOverride);
  void loadComponent(SceneObject& o, const nlohmann::json& c);
  void overrideComponents(SceneObject& o, const nlohmann::json& comps);
  void loadFields(Component& c, const nlohmann::json& fields, bool isOverride);
  const nlohmann::json& prefab(const std::string& name);
  [[noreturn]] void fail(const std::string& msg) const;
  void finish();

  Engine& engine_;
  std::vector<std::shared_ptr<SceneObject>> staged_;
  std::unordered_map<std::string, SceneObject*> ids_;
  std::unordered_map<std::string, nlohmann::json> prefabs_;
  // The component field whose value is being read; deferred work is filed under it, so that an
  // override reading the field again drops what the first value left (it points into storage
  // the new value replaces).
  struct FieldKey {
    const Component* component = nullptr;
    const FieldInfo* field = nullptr;
    bool operator==(const FieldKey&) const = default;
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
  FieldKey reading_;
  std::vector<std::pair<Component*, Where>> toValidate_;
  Where where_;
  std::string refScope_;  // id prefix for references in the values being read
};

}  // namespace gw
