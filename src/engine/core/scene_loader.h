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
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/function_ref.h"
#include "engine/core/id_map.h"
#include "engine/core/json_value.h"
#include "engine/core/kept_placement.h"
#include "engine/core/parsed_file_cache.h"
#include "engine/core/scene_template.h"

namespace gw {

class Engine;
class SceneObject;
struct FieldInfo;
struct TypeInfo;

struct SceneError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine);
  std::vector<std::shared_ptr<SceneObject>> loadFile(const std::filesystem::path& file);
  // The same; where the rest of the load is a copy of a kept build, which cannot fail, `unload`
  // runs first, so the copy takes the memory the running scene gives back while it is warm.
  std::vector<std::shared_ptr<SceneObject>> loadFile(const std::filesystem::path& file,
                                                     FunctionRef<void()> unload);
  std::vector<std::shared_ptr<SceneObject>> loadText(const std::string& text,
                                                     const std::string& displayName);

 private:
  // Where an error is reported: the file, the object id and the field. Where work is deferred
  // to the end of the load (references, late steps, checks), the texts it points at (the file's
  // name, an object's own id or an alias, a registered field name) outlive the load.
  struct Where {
    const std::string* file = nullptr;
    std::string_view objectId;
    const TypeInfo* type = nullptr;  // the field's component, or none for "position" and the like
    std::string_view field;
  };
  // Where an entry sits: its file, the prefixes of the ids it defines and of those its
  // references name, and how deep it is nested. The prefixes live in the callers above.
  struct Scope {
    const std::string* file;
    std::string_view idScope;
    std::string_view refScope;
    int depth = 0;        // objects above it, across prefab boundaries
    int prefabDepth = 0;  // prefabs it sits inside
  };
  struct Prefab {
    std::shared_ptr<const parsed_files::Parsed> parsed;  // shared by the loads of the run
    std::string file;
  };
  // How much deferred work there was when a prefab placement began: an override only changes
  // objects that placement made, so what their fields left lies past this mark.
  struct DeferredMark {
    std::size_t pending = 0;
    std::size_t after = 0;
  };
  // The keys of an object entry or of an override, found in one pass.
  struct EntryKeys;
  class FieldContext;

  // Builds the scene from its parsed text and keeps what it built as the engine's template;
  // hands out a copy.
  std::vector<std::shared_ptr<SceneObject>> buildAndKeep(
      std::shared_ptr<const parsed_files::Parsed> parsed, const std::string& name,
      FunctionRef<void()> unload);
  // A copy of a built scene, defined with the template (scene_template.cpp).
  std::vector<std::shared_ptr<SceneObject>> copyScene(const SceneTemplate& t);
  std::vector<std::shared_ptr<SceneObject>> buildScene(const JsonTree& doc, std::size_t values,
                                                       const std::string& displayName);
  void parse(std::string_view text, const std::string& file, const char* kind,
             std::size_t& values, JsonTree& out);
  // Counts a file read towards the limits of one load.
  void countBytes(std::size_t n, const Where& at);
  SceneObject* build(const JsonValue& entry, SceneObject* parent, const Scope& scope,
                     const std::string_view* rootId = nullptr);
  SceneObject* placePrefab(const EntryKeys& keys, SceneObject* parent, const Scope& scope,
                           std::string_view localId, const Where& at);
  // An entry's components and children (also those added to a prefab instance).
  void addContents(SceneObject& obj, const EntryKeys& keys, std::string_view fullId,
                   const Scope& scope);
  void applyProperties(SceneObject& o, const EntryKeys& keys, bool isOverride, Where at);
  void loadComponent(SceneObject& o, const JsonValue& c, const Where& at,
                     std::string_view refScope);
  void overrideComponents(SceneObject& o, const JsonValue& comps, const Where& at,
                          std::string_view refScope, const DeferredMark& since);
  // `reread`: an override's values, replacing what the first read of a field deferred.
  void loadFields(Component& c, const JsonValue& fields, Where at, std::string_view refScope,
                  const DeferredMark* reread);
  void readField(Component& c, const FieldInfo& f, const JsonValue& value, const Where& at,
                 std::string_view refScope, const DeferredMark* reread);

  // A prefab's later placements copy what an earlier one built (prefab_copy.cpp).
  struct Recording {
    KeptPlacement* kept;
    std::string_view rootId;  // the first placement's full id
    int depth;                // the placement's nesting
    int prefabDepth;
    std::vector<const std::string*> files;  // the prefabs placed inside, by their file names here
  };
  void recordObject(SceneObject& o, const Scope& scope);
  void recordPrefab(const std::string& name, const Prefab& p);
  void recordAlias(SceneObject& o, std::string_view alias);
  void recordComponent(const Component& c, const Where& at);
  void recordField(const Component& c, const FieldInfo& f, const JsonValue& value,
                   std::string_view refScope, const Where& at, bool reread);
  // Settles what the copies take and what they read again, and keeps the build as it stands.
  void keepPlacement(Recording& r, const Prefab& p, const std::string& name,
                     std::size_t firstObject, const DeferredMark& since);
  // Whether the prefab files a kept build came from hold the same bytes now; the prefabs placed
  // inside it count towards this load as a build would count them.
  bool keptHolds(const KeptPlacement& kept, const Prefab& p);
  // Whether a copy stays within the limits; a placement that would not is built from its text,
  // which reports the error where it arises.
  bool copyFits(const KeptPlacement& kept, const Scope& scope) const;
  SceneObject* copyPlacement(const KeptPlacement& kept, SceneObject* parent, const Scope& scope,
                             std::string_view localId);
  // A new object with `from`'s own state and pose, the given name and no place yet.
  std::shared_ptr<SceneObject> objectLike(const SceneObject& from, std::string name);
  // A new component of `from`'s class and enabled flag on `owner`, its fields still unset.
  Component* componentLike(const Component& from, SceneObject& owner);
  const Prefab& prefab(const std::string& name, const Where& at);
  std::filesystem::path prefabPath(const std::string& name) const;
  void countValues(std::size_t n, const Where& at);
  [[noreturn]] static void fail(const Where& at, const std::string& msg);
  void finish();

  Engine& engine_;
  std::vector<std::shared_ptr<SceneObject>> staged_;
  // Keys point at each object's own file id, or at an alias kept in aliases_.
  IdMap ids_;
  std::deque<std::string> aliases_;
  std::unordered_map<std::string, Prefab> prefabs_;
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
  void dropDeferred(const FieldKey& key, const DeferredMark& since);
  std::vector<Pending> pending_;
  std::vector<After> after_;
  std::vector<std::pair<Component*, Where>> toValidate_;
  // Names looked up by their text: a scene names a few dozen classes and their fields again and
  // again, so most lookups are one compare with what the last lookup of a like name found.
  template <class Found>
  struct NameMemo {
    struct Slot {
      const void* scope = nullptr;  // the type a field name belongs to
      Found found = nullptr;
    };
    std::array<Slot, 256> slots{};
    static std::size_t slotOf(std::string_view name, const void* scope) {
      std::size_t h = reinterpret_cast<std::uintptr_t>(scope) >> 4;
      if (!name.empty()) {
        auto byte = [&](std::size_t i) { return static_cast<unsigned char>(name[i]); };
        h += name.size() * 131 + byte(0) * 31 + byte(name.size() - 1) * 7 + byte(name.size() / 2);
      }
      return h % 256;
    }
    template <class Lookup>
    Found get(std::string_view name, const void* scope, Lookup lookup) {
      Slot& s = slots[slotOf(name, scope)];
      if (s.found && s.scope == scope && s.found->name == name) return s.found;
      Found found = lookup();
      if (found) s = {scope, found};
      return found;
    }
  };
  NameMemo<const TypeInfo*> typeNames_;
  NameMemo<const FieldInfo*> fieldNames_;
  Recording* recording_ = nullptr;  // a prefab's first placement being built
  // What a load that keeps its result as a template notes as it builds.
  bool keeping_ = false;
  std::vector<const Component*> made_;
  std::vector<SceneTemplate::FieldSet> fieldsSet_;
  std::size_t bytesRead_ = 0;
  std::size_t valuesExpanded_ = 0;
};

}  // namespace gw
