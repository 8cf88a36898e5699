#include "engine/core/scene_loader.h"

#include <set>

#include "engine/core/bounded_read.h"
#include "engine/core/component.h"
#include "engine/core/content_name.h"
#include "engine/core/engine.h"
#include "engine/core/excerpt.h"
#include "engine/core/json_reader.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_limits.h"

namespace gw {
namespace {
const std::set<std::string> kObjectKeys = {"id",       "name",     "tag",   "active",
                                           "position", "rotation", "scale", "components",
                                           "children", "prefab",   "set",   "keep"};
const std::set<std::string> kOverrideKeys = {"name",     "tag",   "active",    "position",
                                             "rotation", "scale", "components"};
using namespace scene_limits;
}  // namespace

// What a field loader may ask while one field is read: its references and late steps keep the
// place they were read at, for errors found once the whole file is in.
class SceneLoader::FieldContext : public LoadContext {
 public:
  FieldContext(SceneLoader& loader, const Where& at, const std::string& refScope,
               const FieldKey& owner)
      : loader_(loader), at_(at), refScope_(refScope), owner_(owner) {}
  void resolveLater(const std::string& id, std::function<void(SceneObject*)> done) override {
    // "/id" names an object of the scene from inside a prefab (a panel's button bound to the
    // scene's manager); other ids are local to the prefab being read.
    std::string full = !id.empty() && id[0] == '/' ? id.substr(1) : refScope_ + id;
    loader_.pending_.push_back({std::move(full), std::move(done), at_, owner_});
  }
  void afterResolve(std::function<void()> fn) override {
    loader_.after_.push_back({std::move(fn), at_, owner_});
  }

 private:
  SceneLoader& loader_;
  const Where& at_;
  const std::string& refScope_;
  FieldKey owner_;
};

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}

void SceneLoader::fail(const Where& at, const std::string& msg) {
  std::string s = at.file;
  if (!at.objectId.empty()) s += ": object '" + excerpt(at.objectId) + "'";
  if (!at.field.empty()) s += ": field '" + excerpt(at.field) + "'";
  throw SceneError(s + ": " + msg);
}

std::vector<std::shared_ptr<SceneObject>> SceneLoader::loadFile(const std::filesystem::path& file) {
  std::string text, error;
  if (!readFileBounded(file, kMaxFileBytes, text, error))
    throw SceneError(file.string() + ": cannot open scene file (" + error + ")");
  return loadText(text, file.string());
}

nlohmann::json SceneLoader::parse(const std::string& text, const std::string& file,
                                  const char* kind, std::size_t& values) {
  Where at{file, "", ""};
  countBytes(text.size(), at);
  nlohmann::json doc;
  JsonReadResult r = readJson(text, kMaxValueDepth, doc);
  if (!r.ok) fail(at, std::string("malformed ") + kind + " file: " + r.error);
  values = r.values;
  return doc;
}

void SceneLoader::countBytes(std::size_t n, const Where& at) {
  bytesRead_ += n;
  if (n > kMaxFileBytes)
    fail(at, "larger than the limit of " + std::to_string(kMaxFileBytes) + " bytes");
  if (bytesRead_ > kMaxLoadBytes)
    fail(at, "the scene and its prefabs are larger than " + std::to_string(kMaxLoadBytes) +
                 " bytes in all");
}

std::vector<std::shared_ptr<SceneObject>> SceneLoader::loadText(const std::string& text,
                                                                const std::string& displayName) {
  Where at{displayName, "", ""};
  std::size_t values = 0;
  nlohmann::json doc = parse(text, displayName, "scene", values);
  countValues(values, at);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    fail(at, "a scene file is an object with an \"objects\" list");
  Scope scope{displayName, "", "", 0, 0};
  for (auto& entry : doc["objects"]) build(entry, nullptr, scope);
  finish();
  return std::move(staged_);
}

void SceneLoader::countValues(std::size_t n, const Where& at) {
  valuesExpanded_ += n;
  if (valuesExpanded_ > kMaxExpandedValues)
    fail(at, "the scene asks for more than " + std::to_string(kMaxExpandedValues) +
                 " values with its prefabs placed");
}

const SceneLoader::Prefab& SceneLoader::prefab(const std::string& name, const Where& at) {
  auto it = prefabs_.find(name);
  if (it != prefabs_.end()) return it->second;
  if (std::string why = contentNameError(name); !why.empty()) fail(at, "bad prefab " + why);
  auto path = engine_.contentRoot() / "scenes" / "prefabs" / (name + ".json");
  Prefab p;
  p.file = path.string();
  std::string text, error;
  if (!readFileBounded(path, kMaxFileBytes, text, error))
    fail(at, "prefab '" + name + "' not found or unreadable (" + p.file + ": " + error + ")");
  p.parsed = prefab_cache::find(path, text);
  if (p.parsed) {
    countBytes(text.size(), {p.file, "", ""});
  } else {
    std::size_t values = 0;
    nlohmann::json doc = parse(text, p.file, "prefab", values);
    p.parsed = prefab_cache::store(path, std::move(text), std::move(doc), values);
  }
  const nlohmann::json& d = p.parsed->doc;
  if (!d.is_object() || !d.contains("objects") || !d["objects"].is_array() ||
      d["objects"].size() != 1)
    fail({p.file, "", ""}, "a prefab file holds exactly one root object");
  return prefabs_.emplace(name, std::move(p)).first->second;
}

SceneObject* SceneLoader::build(const nlohmann::json& entry, SceneObject* parent,
                                const Scope& scope, const std::string* rootId) {
  Where at{scope.file, "", ""};
  if (!entry.is_object()) fail(at, "an object entry must be a JSON object");
  // A prefab's root takes the id of the entry that places it.
  std::string localId;
  if (rootId) {
    localId = *rootId;
  } else {
    if (!entry.contains("id") || !entry["id"].is_string() || entry["id"].get<std::string>().empty())
      fail(at, "an object needs a non-empty string \"id\"");
    localId = entry["id"].get<std::string>();
  }
  std::string fullId = scope.idScope + localId;
  at.objectId = fullId;
  for (auto& [k, v] : entry.items())
    if (!kObjectKeys.count(k)) fail(at, "unknown key '" + excerpt(k) + "'");
  if (localId.find('/') != std::string::npos) fail(at, "an id may not contain '/'");
  if (scope.depth > kMaxObjectDepth)
    fail(at, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");

  if (entry.contains("prefab")) return placePrefab(entry, parent, scope, localId, at);

  if (ids_.count(fullId)) fail(at, "duplicate id");
  if (staged_.size() >= kMaxObjects)
    fail(at, "more than " + std::to_string(kMaxObjects) + " objects with the prefabs placed");
  if (entry.contains("name") && !entry["name"].is_string()) fail(at, "\"name\" must be a string");
  std::string name = entry.contains("name") ? entry["name"].get<std::string>() : localId;
  auto o = std::make_shared<SceneObject>(engine_, name);
  SceneObject* obj = o.get();
  o->setFileId(fullId);
  staged_.push_back(o);
  ids_[fullId] = obj;
  if (parent) obj->setParent(parent, false);
  applyProperties(*obj, entry, false, at);
  addContents(*obj, entry, fullId, scope);
  return obj;
}

SceneObject* SceneLoader::placePrefab(const nlohmann::json& entry, SceneObject* parent,
                                      const Scope& scope, const std::string& localId,
                                      const Where& at) {
  if (!entry["prefab"].is_string()) fail(at, "\"prefab\" must be a name");
  if (scope.prefabDepth > kMaxPrefabDepth) fail(at, "prefabs nested too deep");
  std::string pname = entry["prefab"].get<std::string>();
  const Prefab& p = prefab(pname, at);
  countValues(p.parsed->values, at);
  const std::string fullId = scope.idScope + localId;
  // The prefab's root takes the instance's id; its inner objects live under "id/", and the
  // root's own id in the prefab file names the root from inside.
  const nlohmann::json& root = p.parsed->doc["objects"][0];
  std::string innerRootId;
  if (root.is_object() && root.contains("id")) {
    if (!root["id"].is_string()) fail({p.file, "", ""}, "an object needs a non-empty string \"id\"");
    innerRootId = root["id"].get<std::string>();
  }
  Scope inner{p.file, scope.idScope, fullId + "/", scope.depth, scope.prefabDepth + 1};
  SceneObject* obj = build(root, parent, inner, &localId);
  if (!innerRootId.empty()) ids_[fullId + "/" + innerRootId] = obj;
  applyProperties(*obj, entry, true, at);
  if (entry.contains("set")) {
    if (!entry["set"].is_object()) fail(at, "\"set\" maps inner ids to overrides");
    for (auto& [innerId, ov] : entry["set"].items()) {
      Where target{scope.file, fullId + "/" + innerId, ""};
      auto it = ids_.find(target.objectId);
      SceneObject* o = innerId == "." ? obj : (it == ids_.end() ? nullptr : it->second);
      if (!o) fail(target, "the prefab '" + pname + "' has no object '" + excerpt(innerId) + "'");
      if (!ov.is_object()) fail(target, "an override must be a JSON object");
      for (auto& [k, v] : ov.items())
        if (!kOverrideKeys.count(k)) fail(target, "unknown override key '" + excerpt(k) + "'");
      applyProperties(*o, ov, true, target);
      if (ov.contains("components"))
        overrideComponents(*o, ov["components"], target, scope.refScope);
    }
  }
  addContents(*obj, entry, fullId, scope);
  return obj;
}

void SceneLoader::addContents(SceneObject& obj, const nlohmann::json& entry,
                              const std::string& fullId, const Scope& scope) {
  Where at{scope.file, fullId, ""};
  if (entry.contains("components")) {
    if (!entry["components"].is_array()) fail(at, "\"components\" must be a list");
    for (auto& c : entry["components"]) loadComponent(obj, c, at, scope.refScope);
  }
  if (entry.contains("children")) {
    if (!entry["children"].is_array()) fail(at, "\"children\" must be a list");
    Scope child{scope.file, scope.refScope, scope.refScope, scope.depth + 1, scope.prefabDepth};
    for (auto& ch : entry["children"]) build(ch, &obj, child);
  }
}

void SceneLoader::applyProperties(SceneObject& o, const nlohmann::json& e, bool isOverride,
                                  Where at) {
  if (e.contains("name") && !e["name"].is_string()) fail(at, "\"name\" must be a string");
  if (e.contains("name") && isOverride) o.setName(e["name"].get<std::string>());
  if (e.contains("tag")) {
    if (!e["tag"].is_string()) fail(at, "\"tag\" must be a string");
    o.setTag(e["tag"].get<std::string>());
  }
  if (e.contains("active")) {
    if (!e["active"].is_boolean()) fail(at, "\"active\" must be true or false");
    o.activeSelf_ = e["active"].get<bool>();
  }
  if (e.contains("keep")) {
    if (!e["keep"].is_boolean()) fail(at, "\"keep\" must be true or false");
    o.keep_ = e["keep"].get<bool>();
  }
  try {
    if (e.contains("position")) {
      at.field = "position";
      o.setLocalPosition(vec3FromJson(e["position"]));
    }
    if (e.contains("rotation")) {
      at.field = "rotation";
      o.setLocalRotation(rotationFromJson(e["rotation"]));
    }
    if (e.contains("scale")) {
      at.field = "scale";
      o.setLocalScale(vec3FromJson(e["scale"]));
    }
  } catch (const FieldError& err) {
    fail(at, err.what());
  }
}

void SceneLoader::loadComponent(SceneObject& o, const nlohmann::json& c, const Where& at,
                                const std::string& refScope) {
  if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
    fail(at, "a component entry needs a \"type\"");
  std::string typeName = c["type"].get<std::string>();
  const TypeInfo* type = registry::find(typeName);
  if (!type) fail(at, "unknown component '" + excerpt(typeName) + "'");
  auto comp = type->create();
  comp->type_ = type;
  comp->object_ = &o;
  o.components_.push_back(comp);
  if (c.contains("enabled")) {
    if (!c["enabled"].is_boolean()) fail(at, "\"enabled\" must be true or false");
    comp->enabled_ = c["enabled"].get<bool>();
  }
  loadFields(*comp, c, at, refScope);
  if (type->validate) toValidate_.push_back({comp.get(), at});
}

void SceneLoader::overrideComponents(SceneObject& o, const nlohmann::json& comps,
                                     const Where& at, const std::string& refScope) {
  if (!comps.is_object()) fail(at, "component overrides map a type name to its fields");
  for (auto& [typeName, fields] : comps.items()) {
    Component* c = o.getComponent(typeName);
    if (!c) fail(at, "no component '" + excerpt(typeName) + "' to override");
    if (!fields.is_object())
      fail(at, "overrides of '" + excerpt(typeName) + "' must be a JSON object");
    if (fields.contains("enabled")) {
      if (!fields["enabled"].is_boolean()) fail(at, "\"enabled\" must be true or false");
      c->enabled_ = fields["enabled"].get<bool>();
    }
    loadFields(*c, fields, at, refScope);
  }
}

void SceneLoader::loadFields(Component& c, const nlohmann::json& fields, Where at,
                             const std::string& refScope) {
  for (auto& [key, value] : fields.items()) {
    if (key == "type" || key == "enabled") continue;
    at.field = c.type().name + "." + key;
    const FieldInfo* f = c.type().field(key);
    if (!f) fail(at, "unknown field");
    FieldKey owner{&c, f};
    if (!fieldsRead_.insert(owner).second) dropDeferred(owner);
    FieldContext ctx(*this, at, refScope, owner);
    try {
      f->load(c, value, ctx);
    } catch (const FieldError& err) {
      fail(at, err.what());
    }
  }
}

void SceneLoader::dropDeferred(const FieldKey& key) {
  std::erase_if(pending_, [&](const Pending& p) { return p.owner == key; });
  std::erase_if(after_, [&](const After& a) { return a.owner == key; });
}

void SceneLoader::finish() {
  for (auto& p : pending_) {
    auto it = ids_.find(p.id);
    if (it == ids_.end()) fail(p.where, "reference to a missing id '" + excerpt(p.id) + "'");
    try {
      p.done(it->second);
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
