/*
 * Builds a tree of scene objects from JSON: loadFile and loadText obtain a parsed document,
 * buildScene walks its entries depth first through build, and finish settles what had to wait. An
 * entry that places a prefab goes through placePrefab, which builds the prefab's root in the same
 * way or copies an earlier placement, then applies the entry's overrides. References are only
 * noted while fields are read, since their target may come later, so finish must run after the
 * last object and before the document goes away. All steps share the loader's id map, its lists of
 * deferred work and its running totals for the limits. Errors leave through fail as a SceneError
 * that names the file, object and field.
 */
#include "engine/core/scene_loader.h"

#include <array>

#include "engine/core/bounded_read.h"
#include "engine/core/component.h"
#include "engine/core/content_name.h"
#include "engine/core/engine.h"
#include "engine/core/excerpt.h"
#include "engine/core/json_reader.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_limits.h"
#include "engine/core/slot_pool.h"

namespace gw {
namespace {
using namespace scene_limits;

// The order is shared with kKeyNames: a key's number is its index there and in EntryKeys, and its
// bit in kOverrideKeys. A new key needs its name at the same position, and kKeyCount must stay
// last.
enum Key : std::uint8_t {
  kId, kName, kTag, kActive, kPosition, kRotation, kScale, kComponents, kChildren, kPrefab, kSet,
  kKeep, kKeyCount
};
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "id",    "name",       "tag",      "active", "position", "rotation",
    "scale", "components", "children", "prefab", "set",      "keep"};
// What an override may change on an object a prefab made.
constexpr unsigned kOverrideKeys = 1u << kName | 1u << kTag | 1u << kActive | 1u << kPosition |
                                   1u << kRotation | 1u << kScale | 1u << kComponents;

// Length and first character rule out most names before the full comparison. Reading k[0] is fine
// for an empty key too: no name in the table is empty, so the length test has already failed.
int keyIndex(std::string_view k) {
  for (int i = 0; i < kKeyCount; ++i) {
    std::string_view name = kKeyNames[static_cast<std::size_t>(i)];
    if (name.size() == k.size() && name[0] == k[0] && name == k) return i;
  }
  // The caller decides when to report this: build waits until it knows the object's id, while an
  // override in "set" fails at once.
  return -1;
}
}  // namespace

// The values of one entry by key, null where the key is absent. The pointers lead into the JSON
// tree, so they last only as long as the document does.
struct SceneLoader::EntryKeys {
  std::array<const JsonValue*, kKeyCount> at{};
  const JsonValue* operator[](Key k) const { return at[k]; }
};

// What a field loader may ask while one field is read: its references and late steps keep the
// place they were read at, for errors found once the whole file is in.
class SceneLoader::FieldContext : public LoadContext {
 public:
  // Lives on the stack for one field read and only refers to the caller's place. Whatever is
  // deferred is queued with the place and owner beside it, because it is used long after this
  // object is gone.
  FieldContext(SceneLoader& loader, const Where& at, std::string_view refScope,
               const FieldKey& owner)
      : loader_(loader), at_(at), refScope_(refScope), owner_(owner) {}
  void resolveLater(const std::string& id, std::function<void(SceneObject*)> done) override {
    // "/id" names an object of the scene from inside a prefab (a panel's button bound to the
    // scene's manager); other ids are local to the prefab being read.
    std::string full;
    // With the reference scope "menu/panel/", the id "ok" becomes "menu/panel/ok" and "/manager"
    // becomes "manager". In the scene file itself the scope is empty, so both forms name the same
    // object there.
    if (!id.empty() && id[0] == '/') {
      full = id.substr(1);
    } else {
      full.reserve(refScope_.size() + id.size());
      full.append(refScope_).append(id);
    }
    // No lookup yet: the id may belong to an object further down the file. The owner lets a later
    // override of the same field withdraw this reference.
    loader_.pending_.push_back({std::move(full), std::move(done), at_, owner_});
  }
  // These steps run in finish once every reference has been resolved, so they may use the objects
  // that other fields refer to.
  void afterResolve(std::function<void()> fn) override {
    loader_.after_.push_back({std::move(fn), at_, owner_});
  }

 private:
  SceneLoader& loader_;
  const Where& at_;
  std::string_view refScope_;
  FieldKey owner_;
};

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}

// Puts the known parts of the place before the message, as in "menu.json: object 'panel/ok': field
// 'Button.target': unknown field". Empty parts are left out, and a field without a type, such as
// "position", stands alone. It always throws, so callers need no return after it.
void SceneLoader::fail(const Where& at, const std::string& msg) {
  std::string s = at.file ? *at.file : std::string();
  if (!at.objectId.empty()) s += ": object '" + excerpt(at.objectId) + "'";
  if (!at.field.empty()) {
    std::string field = at.type ? at.type->name + "." + std::string(at.field) : std::string(at.field);
    s += ": field '" + excerpt(field) + "'";
  }
  throw SceneError(s + ": " + msg);
}

std::vector<std::shared_ptr<SceneObject>> SceneLoader::loadFile(const std::filesystem::path& file) {
  return loadFile(file, [] {});
}

// Takes the cheapest source that still holds: the kept template is copied, a kept parse is built
// and turned into a template, and otherwise the file is read, parsed and built. On the two paths
// that end in a copy, unload runs just before the copy is made.
std::vector<std::shared_ptr<SceneObject>> SceneLoader::loadFile(const std::filesystem::path& file,
                                                                FunctionRef<void()> unload) {
  const std::string name = file.string();
  std::shared_ptr<const SceneTemplate>& kept = engine_.sceneTemplate_;
  if (kept && kept->file() == name && kept->current()) {
    // Held here: the running scene's last steps may load another scene, which drops it.
    const std::shared_ptr<const SceneTemplate> from = kept;
    unload();
    return copyScene(*from);
  }
  // Only the latest scene is kept: another one, or a change, frees the memory of the last.
  kept.reset();
  // Null means there is no parse to reuse. The answer has to be saved in keep now, because parsed
  // is filled in either case further down.
  std::shared_ptr<const parsed_files::Parsed> parsed = parsed_files::current(file);
  // A scene loaded again with the same bytes (the next level of a mode) keeps what it builds,
  // for the loads after it; a scene's first load stays a plain build, as quick as it can be.
  const bool keep = parsed != nullptr;
  if (parsed) {
    // A reused parse reads nothing from disk but still counts towards the limits, so a scene
    // passes or fails the same way on each route. The other branch counts its bytes inside parse.
    countBytes(parsed->text.size(), {&name, {}, nullptr, {}});
  } else {
    std::string text, error;
    if (!readFileBounded(file, kMaxFileBytes, text, error))
      throw SceneError(file.string() + ": cannot open scene file (" + error + ")");
    auto fresh = std::make_shared<parsed_files::Parsed>();
    fresh->text = std::move(text);
    parse(fresh->text, name, "scene", fresh->values, fresh->doc);
    parsed = parsed_files::store(file, std::move(fresh), parsed_files::Kind::Scene);
  }
  if (!keep) return buildScene(parsed->doc, parsed->values, name);
  return buildAndKeep(std::move(parsed), name, unload);
}

// Builds the scene once as a template and hands the caller a copy, so the template's own objects
// never become the running scene. The template also takes the parsed scene and each prefab used.
std::vector<std::shared_ptr<SceneObject>> SceneLoader::buildAndKeep(
    std::shared_ptr<const parsed_files::Parsed> parsed, const std::string& name,
    FunctionRef<void()> unload) {
  // Must be set before the build: it makes loadComponent and loadFields note every component made
  // and every field set, which the template needs. It also stops placePrefab from starting to
  // record placements.
  keeping_ = true;
  auto built = buildScene(parsed->doc, parsed->values, name);
  std::vector<SceneTemplate::Source> prefabs;
  prefabs.reserve(prefabs_.size());
  for (auto& [prefabName, p] : prefabs_) prefabs.push_back({p.file, p.parsed});
  auto t = std::make_shared<const SceneTemplate>(SceneTemplate::Source{name, std::move(parsed)},
                                                 std::move(prefabs), std::move(built),
                                                 std::move(made_), fieldsSet_);
  // Reached only when the build succeeded. After an error the engine's slot stays empty, as
  // loadFile cleared it first.
  engine_.sceneTemplate_ = t;
  // Built without error: the copy cannot fail, so the running scene may go first.
  unload();
  return copyScene(*t);
}

// The strings in out point into text, so the caller must keep the text unmoved for as long as the
// tree is used. The size is checked before any parsing is done.
void SceneLoader::parse(std::string_view text, const std::string& file, const char* kind,
                        std::size_t& values, JsonTree& out) {
  Where at{&file, {}, nullptr, {}};
  countBytes(text.size(), at);
  JsonReadResult r = readJson(text, kMaxValueDepth, out);
  if (!r.ok) fail(at, std::string("malformed ") + kind + " file: " + r.error);
  values = r.values;
}

// Checks one file and the running total of the load; a size equal to a limit passes. Four files of
// 8 MiB just fill the 32 MiB total, and one more byte fails. A prefab adds its bytes once per
// load, however often it is placed, because prefab() looks it up in prefabs_ first.
void SceneLoader::countBytes(std::size_t n, const Where& at) {
  bytesRead_ += n;
  if (n > kMaxFileBytes)
    fail(at, "larger than the limit of " + std::to_string(kMaxFileBytes) + " bytes");
  if (bytesRead_ > kMaxLoadBytes)
    fail(at, "the scene and its prefabs are larger than " + std::to_string(kMaxLoadBytes) +
                 " bytes in all");
}

// The scene itself bypasses the kept template and the kept parses; prefabs it places still go
// through prefab() and may reuse theirs.
std::vector<std::shared_ptr<SceneObject>> SceneLoader::loadText(const std::string& text,
                                                                const std::string& displayName) {
  std::size_t values = 0;
  JsonTree doc;  // its strings point into `text`
  parse(text, displayName, "scene", values, doc);
  return buildScene(doc, values, displayName);
}

// Runs one whole load. The ids, totals and deferred lists are not cleared here, so a second build
// on the same loader would meet the ids of the first as duplicates.
std::vector<std::shared_ptr<SceneObject>> SceneLoader::buildScene(const JsonTree& doc,
                                                                  std::size_t values,
                                                                  const std::string& displayName) {
  Where at{&displayName, {}, nullptr, {}};
  countValues(values, at);
  const JsonValue* objects = doc.root().find("objects");
  if (!objects || !objects->is_array())
    fail(at, "a scene file is an object with an \"objects\" list");
  // An object entry holds a handful of values at least: room for the ids without growing.
  ids_.reserve(values / 8);
  // The top scope has no id prefix and both depths at zero; children and prefabs derive theirs
  // from it.
  Scope scope{&displayName, {}, {}, 0, 0};
  for (const JsonValue& entry : *objects) build(entry, nullptr, scope);
  finish();  // the tree is still there for work deferred to here
  // Moving the list out hands the caller ownership of the objects. Until here staged_ holds them,
  // which keeps the raw pointers in the id map and the deferred lists valid.
  return std::move(staged_);
}

// Unlike bytes, values count once per placement. A prefab of 50000 values may be built 83 times
// (4150000) under the limit of 4194304, less what the scene itself uses; the 84th makes 4200000
// and fails.
void SceneLoader::countValues(std::size_t n, const Where& at) {
  valuesExpanded_ += n;
  if (valuesExpanded_ > kMaxExpandedValues)
    fail(at, "the scene asks for more than " + std::to_string(kMaxExpandedValues) +
                 " values with its prefabs placed");
}

// Returns the prefab's parse, loading it on first use in this load. The reference is held while
// the prefab's contents are built, which can add further prefabs, so prefabs_ must be a container
// that leaves its elements in place. A file that cannot be read is blamed on the entry placing it,
// a malformed one on the prefab file.
const SceneLoader::Prefab& SceneLoader::prefab(const std::string& name, const Where& at) {
  auto it = prefabs_.find(name);
  if (it != prefabs_.end()) return it->second;
  if (std::string why = contentNameError(name); !why.empty()) fail(at, "bad prefab " + why);
  const std::filesystem::path path = prefabPath(name);
  Prefab p;
  p.file = path.string();
  const Where inFile{&p.file, {}, nullptr, {}};
  p.parsed = parsed_files::current(path);
  if (p.parsed) {
    countBytes(p.parsed->text.size(), inFile);
  } else {
    std::string text, error;
    if (!readFileBounded(path, kMaxFileBytes, text, error))
      fail(at, "prefab '" + name + "' not found or unreadable (" + p.file + ": " + error + ")");
    // Parsed in place: the tree's strings point into the kept text.
    auto parsed = std::make_shared<parsed_files::Parsed>();
    parsed->text = std::move(text);
    parse(parsed->text, p.file, "prefab", parsed->values, parsed->doc);
    p.parsed = parsed_files::store(path, std::move(parsed), parsed_files::Kind::Prefab);
  }
  const JsonValue* objects = p.parsed->doc.root().find("objects");
  // placePrefab takes element 0 of this list without a further check, so the test must come before
  // the prefab is stored.
  if (!objects || !objects->is_array() || objects->size() != 1)
    fail(inFile, "a prefab file holds exactly one root object");
  auto placed = prefabs_.emplace(name, std::move(p)).first;
  return placed->second;
}

std::filesystem::path SceneLoader::prefabPath(const std::string& name) const {
  return engine_.contentRoot() / "scenes" / "prefabs" / (name + ".json");
}

// Builds one entry and everything below it. rootId is given only for a prefab's root and replaces
// the id in the entry; parent is null for a top-level object. Objects are staged before their
// children, so parents come first in the result.
SceneObject* SceneLoader::build(const JsonValue& entry, SceneObject* parent, const Scope& scope,
                                const std::string_view* rootId) {
  Where at{scope.file, {}, nullptr, {}};
  if (!entry.is_object()) fail(at, "an object entry must be a JSON object");
  // One pass over the keys; the id is checked before an unknown key, which it names.
  EntryKeys keys;
  std::string_view unknownKey;
  bool unknown = false;
  for (const auto& [k, v] : entry.items()) {
    int i = keyIndex(k);
    if (i >= 0) {
      keys.at[static_cast<std::size_t>(i)] = &v;
    } else if (!unknown) {
      unknown = true;
      unknownKey = k;
    }
  }
  // A prefab's root takes the id of the entry that places it.
  std::string_view localId;
  if (rootId) {
    localId = *rootId;
  } else {
    const JsonValue* id = keys[kId];
    if (!id || !id->is_string() || id->text().empty())
      fail(at, "an object needs a non-empty string \"id\"");
    localId = id->text();
  }
  std::string fullId;
  fullId.reserve(scope.idScope.size() + localId.size());
  fullId.append(scope.idScope).append(localId);
  at.objectId = fullId;
  if (unknown) fail(at, "unknown key '" + excerpt(unknownKey) + "'");
  // The slash separates prefab levels. An object called "panel/ok" could otherwise collide with
  // "ok" inside a placement called "panel".
  if (localId.find('/') != std::string_view::npos) fail(at, "an id may not contain '/'");
  if (scope.depth > kMaxObjectDepth)
    fail(at, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
  // Depth is kept relative to the placement being recorded, so it holds wherever a copy goes: an
  // object at depth 5 in a placement at depth 3 records 2.
  if (recording_)
    recording_->kept->depth = std::max(recording_->kept->depth, scope.depth - recording_->depth);

  // This comes before the duplicate check because the entry makes no object of its own. A prefab
  // that is built gets the same full id for its root and is checked on that pass; checking here
  // and inserting would make it clash with itself.
  if (keys[kPrefab]) return placePrefab(keys, parent, scope, localId, at);

  // Hashed once for both the lookup and the insert. It is taken here because fullId is moved into
  // the object in between.
  const std::size_t idHash = IdMap::hashOf(fullId);
  if (ids_.find(fullId, idHash)) fail(at, "duplicate id");
  if (staged_.size() >= kMaxObjects)
    fail(at, "more than " + std::to_string(kMaxObjects) + " objects with the prefabs placed");
  const JsonValue* name = keys[kName];
  if (name && !name->is_string()) fail(at, "\"name\" must be a string");
  // From the objects' own pool: a scene's objects side by side, in the slots the last one left.
  auto o = std::allocate_shared<SceneObject>(detail::PooledAllocator<SceneObject, SceneObject>(),
                                             engine_, std::string(name ? name->text() : localId));
  SceneObject* obj = o.get();
  o->setFileId(std::move(fullId));
  staged_.push_back(std::move(o));
  // The object's own id text stays put as long as the object: the map's key points at it.
  at.objectId = obj->fileId();
  ids_.insert(obj->fileId(), idHash, obj);
  if (parent) obj->setParent(parent, false);
  if (recording_) recordObject(*obj, scope);
  applyProperties(*obj, keys, false, at);
  addContents(*obj, keys, obj->fileId(), scope);
  return obj;
}

// Gets the prefab's root by building or copying, then applies the placing entry in a fixed order:
// alias for the root, the entry's own properties, the "set" overrides, and last its extra
// components and children. As these are added after "set", that block reaches only what the prefab
// made.
SceneObject* SceneLoader::placePrefab(const EntryKeys& keys, SceneObject* parent,
                                      const Scope& scope, std::string_view localId,
                                      const Where& at) {
  if (!keys[kPrefab]->is_string()) fail(at, "\"prefab\" must be a name");
  if (scope.prefabDepth > kMaxPrefabDepth) fail(at, "prefabs nested too deep");
  if (recording_)
    recording_->kept->prefabDepth =
        std::max(recording_->kept->prefabDepth, scope.prefabDepth - recording_->prefabDepth);
  std::string pname = keys[kPrefab]->get<std::string>();
  const Prefab& p = prefab(pname, at);
  std::shared_ptr<KeptPlacement>* kept = nullptr;
  if (recording_) {
    recordPrefab(pname, p);  // part of what the placement being built keeps
  } else if (engine_.keepsPrefabBuilds_) {
    // A prefab goes through stages over the run: the first placement leaves a note and builds
    // plainly, the second is recorded while it builds, and later ones are copied if the recording
    // is usable and fits this scope. If the kept sources no longer match, it starts again with a
    // note. While a recording is under way, nested placements skip all this and are built.
    kept = &engine_.prefabBuilds_[pname];
    if (*kept && !keptHolds(**kept, p)) kept->reset();
    if (!*kept) {
      // Its first placement in the run is only noted: a prefab placed once costs nothing more.
      *kept = std::make_shared<KeptPlacement>();
      (*kept)->sources.push_back({pname, p.file, p.parsed});
      kept = nullptr;
    }
  }
  const bool copy = kept && (*kept)->recorded && (*kept)->usable && copyFits(**kept, scope);
  // Read before the prefab's own values are added, so a recording includes them: a prefab of 100
  // values that places one of 40 is kept as 140.
  const std::size_t valuesBefore = valuesExpanded_;
  if (!copy) countValues(p.parsed->values, at);
  std::string innerScope;
  innerScope.reserve(scope.idScope.size() + localId.size() + 1);
  // For a scope of "menu/" and the id "panel" this gives "menu/panel/", under which the prefab's
  // inner objects and references are found.
  innerScope.append(scope.idScope).append(localId).append("/");
  // The prefab's root takes the instance's id; its inner objects live under "id/", and the
  // root's own id in the prefab file names the root from inside.
  const JsonValue& root = p.parsed->doc.root()["objects"][0];
  std::string_view innerRootId;
  if (const JsonValue* rid = root.find("id")) {
    if (!rid->is_string()) fail({&p.file, {}, nullptr, {}}, "an object needs a non-empty string \"id\"");
    innerRootId = rid->text();
  }
  // Marks the ends of the deferred lists before the prefab adds to them, so that an override can
  // withdraw work left by this placement without searching older entries.
  const DeferredMark since{pending_.size(), after_.size()};
  SceneObject* obj = nullptr;
  if (copy) {
    obj = copyPlacement(**kept, parent, scope, localId);
  } else {
    // The root is named in the outer id scope but resolves its references in the inner one, and
    // its children then take the inner scope for both. Object depth stays the same because the
    // root stands in the entry's own place; only the prefab depth grows.
    Scope inner{&p.file, scope.idScope, innerScope, scope.depth, scope.prefabDepth + 1};
    // The prefab's second placement in the run is kept for the later ones; placements inside
    // it are part of what it keeps. A scene kept whole is copied whole from now on, so its own
    // build keeps nothing more.
    const bool record = kept && !(*kept)->recorded && !keeping_;
    if (record) *kept = std::make_shared<KeptPlacement>();
    const std::size_t firstObject = staged_.size();
    std::string rootId;
    if (record) rootId.append(scope.idScope).append(localId);
    Recording r{record ? kept->get() : nullptr, rootId, scope.depth, scope.prefabDepth, {}};
    // A build that fails part way keeps nothing.
    struct Unfinished {
      // Runs on leaving the block, also by an exception. It then clears recording_, which would
      // point at a dead local, and drops the half-filled recording so that no later placement
      // copies it.
      Recording*& recording;
      std::shared_ptr<KeptPlacement>* kept;
      ~Unfinished() {
        if (!kept) return;
        recording = nullptr;
        kept->reset();
      }
    } unfinished{recording_, record ? kept : nullptr};
    if (record) recording_ = &r;
    obj = build(root, parent, inner, &localId);
    if (record) {
      // Recording ends before this entry's alias, properties and overrides are applied. They
      // belong to this one placement, and what is kept must be the prefab as it was built.
      recording_ = nullptr;
      unfinished.kept = nullptr;
      KeptPlacement& k = **kept;
      // A root without a name was named after this placement's id, which differs from one
      // placement to the next, so the recording has to know which case it was.
      k.rootNamed = root.find("name") != nullptr;
      k.values = valuesExpanded_ - valuesBefore;
      keepPlacement(r, p, pname, firstObject, since);
    }
  }
  if (!innerRootId.empty()) {
    // The map's key points at this text, so it is stored with the loader and not in a local
    // string. A root with the id "root" placed as "menu/panel" can then be found as
    // "menu/panel/root" too.
    std::string_view alias = aliases_.emplace_back(std::string(innerScope).append(innerRootId));
    ids_.assign(alias, obj);
    if (recording_) recordAlias(*obj, alias);
  }
  applyProperties(*obj, keys, true, at);
  if (const JsonValue* set = keys[kSet]) {
    if (!set->is_object()) fail(at, "\"set\" maps inner ids to overrides");
    for (const auto& [innerId, ov] : set->items()) {
      // An inner id may itself contain slashes to reach into nested prefabs: "list/ok" under
      // "menu/panel/" finds "menu/panel/list/ok".
      const std::string targetId = std::string(innerScope).append(innerId);
      Where target{scope.file, targetId, nullptr, {}};
      SceneObject* o = nullptr;
      if (innerId == ".") {
        o = obj;
        target.objectId = aliases_.emplace_back(targetId);  // kept for errors found at the end
      } else if (const IdMap::Entry* found = ids_.find(targetId)) {
        o = found->object;
        target.objectId = found->id;  // the same text, kept for the whole load
      }
      if (!o) fail(target, "the prefab '" + pname + "' has no object '" + excerpt(innerId) + "'");
      if (!ov.is_object()) fail(target, "an override must be a JSON object");
      EntryKeys overrides;
      for (const auto& [k, v] : ov.items()) {
        int i = keyIndex(k);
        // The sign test must come first, as a shift by -1 is undefined. The mask has bits 1 to 7
        // set: "tag" is key 2 and passes, while "children" is key 8 and is refused.
        if (i < 0 || !(kOverrideKeys >> i & 1u))
          fail(target, "unknown override key '" + excerpt(k) + "'");
        overrides.at[static_cast<std::size_t>(i)] = &v;
      }
      applyProperties(*o, overrides, true, target);
      // References in an override are resolved in the scope of the file that wrote it, so a plain
      // id there names an object beside the placement and not one inside the prefab.
      if (overrides[kComponents])
        overrideComponents(*o, *overrides[kComponents], target, scope.refScope, since);
    }
  }
  // The object's own id text is passed on because deferred errors keep a view of it; the id in at
  // belongs to a local string of build.
  addContents(*obj, keys, obj->fileId(), scope);
  return obj;
}

// Adds to what the object already has, as a prefab's root may come with components and children.
// Components are read before the children exist, which works because their references are
// deferred.
void SceneLoader::addContents(SceneObject& obj, const EntryKeys& keys, std::string_view fullId,
                              const Scope& scope) {
  Where at{scope.file, fullId, nullptr, {}};
  if (const JsonValue* comps = keys[kComponents]) {
    if (!comps->is_array()) fail(at, "\"components\" must be a list");
    obj.components_.reserve(obj.components_.size() + comps->size());
    for (const JsonValue& c : *comps) loadComponent(obj, c, at, scope.refScope);
  }
  if (const JsonValue* children = keys[kChildren]) {
    if (!children->is_array()) fail(at, "\"children\" must be a list");
    obj.children_.reserve(obj.children_.size() + children->size());
    // Children use the reference scope as their id scope too. For a prefab's root this is where
    // ids change from the outer prefix to the inner one; elsewhere the two are already equal.
    Scope child{scope.file, scope.refScope, scope.refScope, scope.depth + 1, scope.prefabDepth};
    for (const JsonValue& ch : *children) build(ch, &obj, child);
  }
}

// Absent keys leave the object as it is, which lets the same code serve new objects and overrides.
// The place is taken by value so that naming a field in it does not reach the caller's errors.
void SceneLoader::applyProperties(SceneObject& o, const EntryKeys& e, bool isOverride, Where at) {
  if (const JsonValue* name = e[kName]) {
    if (!name->is_string()) fail(at, "\"name\" must be a string");
    // A new object already got its name in its constructor, so only an override sets it here.
    if (isOverride) o.setName(name->get<std::string>());
  }
  if (const JsonValue* tag = e[kTag]) {
    if (!tag->is_string()) fail(at, "\"tag\" must be a string");
    o.setTag(tag->get<std::string>());
  }
  if (const JsonValue* active = e[kActive]) {
    if (!active->is_boolean()) fail(at, "\"active\" must be true or false");
    o.activeSelf_ = active->get<bool>();
  }
  if (const JsonValue* keep = e[kKeep]) {
    if (!keep->is_boolean()) fail(at, "\"keep\" must be true or false");
    o.keep_ = keep->get<bool>();
  }
  try {
    if (const JsonValue* position = e[kPosition]) {
      at.field = "position";
      o.setLocalPosition(vec3FromJson(*position));
    }
    if (const JsonValue* rotation = e[kRotation]) {
      at.field = "rotation";
      o.setLocalRotation(rotationFromJson(*rotation));
    }
    if (const JsonValue* scale = e[kScale]) {
      at.field = "scale";
      o.setLocalScale(vec3FromJson(*scale));
    }
  } catch (const FieldError& err) {
    fail(at, err.what());
  }
}

void SceneLoader::loadComponent(SceneObject& o, const JsonValue& c, const Where& at,
                                std::string_view refScope) {
  const JsonValue* typeName = c.find("type");
  if (!typeName || !typeName->is_string()) fail(at, "a component entry needs a \"type\"");
  const TypeInfo* type =
      typeNames_.get(typeName->text(), nullptr, [&] { return registry::find(typeName->text()); });
  if (!type) fail(at, "unknown component '" + excerpt(typeName->text()) + "'");
  // Handle fields already carry their "Class.field" names when create() returns, before any value
  // is loaded into them.
  auto comp = type->create();
  comp->type_ = type;
  comp->object_ = &o;
  o.components_.push_back(comp);
  if (keeping_) made_.push_back(comp.get());
  if (recording_) recordComponent(*comp, at);
  if (const JsonValue* enabled = c.find("enabled")) {
    if (!enabled->is_boolean()) fail(at, "\"enabled\" must be true or false");
    comp->enabled_ = enabled->get<bool>();
  }
  loadFields(*comp, c, at, refScope, nullptr);
  // Checked only in finish, because overrides and resolved references can still change the fields.
  // Listing just the classes that have a check lets finish call it without testing for one.
  if (type->validate) toValidate_.emplace_back(comp.get(), at);
}

void SceneLoader::overrideComponents(SceneObject& o, const JsonValue& comps, const Where& at,
                                     std::string_view refScope, const DeferredMark& since) {
  if (!comps.is_object()) fail(at, "component overrides map a type name to its fields");
  for (const auto& [typeName, fields] : comps.items()) {
    Component* c = o.getComponent(typeName);
    if (!c) fail(at, "no component '" + excerpt(typeName) + "' to override");
    if (!fields.is_object())
      fail(at, "overrides of '" + excerpt(typeName) + "' must be a JSON object");
    if (const JsonValue* enabled = fields.find("enabled")) {
      if (!enabled->is_boolean()) fail(at, "\"enabled\" must be true or false");
      c->enabled_ = enabled->get<bool>();
    }
    // Passing the mark tells loadFields that this is a second reading, so deferred work of the
    // fields named here is withdrawn first. Fields not named keep their first value and their
    // pending references.
    loadFields(*c, fields, at, refScope, &since);
  }
}

void SceneLoader::loadFields(Component& c, const JsonValue& fields, Where at,
                             std::string_view refScope, const DeferredMark* reread) {
  const TypeInfo& type = c.type();
  at.type = &type;
  for (const auto& [key, value] : fields.items()) {
    // Both keys are handled by the callers, so a component class cannot have a loadable field by
    // either name.
    if (key == "type" || key == "enabled") continue;
    // Set to the key from the file first, so that the error for an unknown field can name it.
    at.field = key;
    const std::string_view name = key;  // a structured binding cannot be captured (clang 14)
    const FieldInfo* f = fieldNames_.get(name, &type, [&] { return type.field(name); });
    if (!f) fail(at, "unknown field");
    at.field = f->name;  // lives as long as the type, for work deferred to the end
    readField(c, *f, value, at, refScope, reread);
    if (recording_) recordField(c, *f, value, refScope, at, reread != nullptr);
    if (keeping_)
      fieldsSet_.emplace_back(&c, static_cast<std::uint32_t>(f - type.fields.data()));
  }
}

void SceneLoader::readField(Component& c, const FieldInfo& f, const JsonValue& value,
                            const Where& at, std::string_view refScope,
                            const DeferredMark* reread) {
  FieldKey owner{&c, &f};
  // An override reading the field again replaces what the first value left behind.
  if (reread) dropDeferred(owner, *reread);
  FieldContext ctx(*this, at, refScope, owner);
  try {
    f.load(c, value, ctx);
  } catch (const FieldError& err) {
    fail(at, err.what());
  }
}

// Withdraws one field's references and late steps, keeping the others in order. If a prefab's
// field refers to "a" and an override to "b", finish would otherwise resolve both, and a missing
// "a" would fail the load. Removal starts at the mark, so the lists never shrink below it and the
// marks of enclosing placements stay valid.
void SceneLoader::dropDeferred(const FieldKey& key, const DeferredMark& since) {
  auto dropFrom = [&](auto& list, std::size_t from) {
    auto first = list.begin() + static_cast<std::ptrdiff_t>(from);
    list.erase(std::remove_if(first, list.end(), [&](const auto& d) { return d.owner == key; }),
               list.end());
  };
  dropFrom(pending_, since.pending);
  dropFrom(after_, since.after);
}

// The order matters: references first, then the late steps that may use them, then the checks on
// finished components. The lists are walked while their callbacks run, so a callback must not
// defer further work. Each error is reported at the place where the value was read.
void SceneLoader::finish() {
  for (auto& p : pending_) {
    const IdMap::Entry* found = ids_.find(p.id);
    if (!found) fail(p.where, "reference to a missing id '" + excerpt(p.id) + "'");
    try {
      p.done(found->object);
    } catch (const FieldError& err) {
      fail(p.where, err.what());
    }
  }
  for (auto& a : after_) {
    try {
      a.fn();
    } catch (const FieldError& err) {
      fail(a.where, err.what());
    }
  }
  for (auto& [c, w] : toValidate_) {
    try {
      c->type().validate(*c);
    } catch (const FieldError& err) {
      fail(w, err.what());
    }
  }
}

}  // namespace gw
