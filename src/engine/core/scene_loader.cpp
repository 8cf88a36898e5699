#include "engine/core/scene_loader.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace gw {
namespace {
const std::set<std::string> kObjectKeys = {"id",       "name",     "tag",   "active",
                                           "position", "rotation", "scale", "components",
                                           "children", "prefab",   "set",   "keep"};
const std::set<std::string> kOverrideKeys = {"name",     "tag",   "active",    "position",
                                             "rotation", "scale", "components"};
}  // namespace

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}

void SceneLoader::fail(const std::string& msg) const {
  std::string s = where_.file;
  if (!where_.objectId.empty()) s += ": object '" + where_.objectId + "'";
  if (!where_.field.empty()) s += ": field '" + where_.field + "'";
  throw SceneError(s + ": " + msg);
}

std::vector<std::shared_ptr<SceneObject>> SceneLoader::loadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw SceneError(file.string() + ": cannot open scene file");
  std::stringstream ss;
  ss << in.rdbuf();
  return loadText(ss.str(), file.string());
}

std::vector<std::shared_ptr<SceneObject>> SceneLoader::loadText(const std::string& text,
                                                                const std::string& displayName) {
  where_ = {displayName, "", ""};
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text, nullptr, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    fail(std::string("malformed scene file: ") + e.what());
  }
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    fail("a scene file is an object with an \"objects\" list");
  for (auto& entry : doc["objects"]) build(entry, nullptr, "", "", displayName, 0);
  finish();
  return std::move(staged_);
}

const nlohmann::json& SceneLoader::prefab(const std::string& name) {
  auto it = prefabs_.find(name);
  if (it != prefabs_.end()) return it->second;
  if (name.find("..") != std::string::npos) fail("bad prefab name '" + name + "'");
  auto path = engine_.contentRoot() / "scenes" / "prefabs" / (name + ".json");
  std::ifstream in(path);
  if (!in) fail("prefab '" + name + "' not found (" + path.string() + ")");
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in, nullptr, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    throw SceneError(path.string() + ": malformed prefab file: " + e.what());
  }
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array() ||
      doc["objects"].size() != 1)
    throw SceneError(path.string() + ": a prefab file holds exactly one root object");
  return prefabs_.emplace(name, std::move(doc)).first->second;
}

SceneObject* SceneLoader::build(const nlohmann::json& entry, SceneObject* parent,
                                const std::string& idScope, const std::string& refScope,
                                const std::string& file, int depth) {
  where_ = {file, "", ""};
  if (!entry.is_object()) fail("an object entry must be a JSON object");
  if (!entry.contains("id") || !entry["id"].is_string() || entry["id"].get<std::string>().empty())
    fail("an object needs a non-empty string \"id\"");
  std::string localId = entry["id"].get<std::string>();
  std::string fullId = idScope + localId;
  where_.objectId = fullId;
  for (auto& [k, v] : entry.items())
    if (!kObjectKeys.count(k)) fail("unknown key '" + k + "'");
  if (localId.find('/') != std::string::npos) fail("an id may not contain '/'");

  if (entry.contains("prefab")) {
    if (!entry["prefab"].is_string()) fail("\"prefab\" must be a name");
    if (depth > 8) fail("prefabs nested too deep");
    std::string pname = entry["prefab"].get<std::string>();
    const nlohmann::json& pdoc = prefab(pname);
    std::string pfile = (engine_.contentRoot() / "scenes" / "prefabs" / (pname + ".json")).string();
    // The prefab's root takes the instance's id; its inner objects live under "id/", and the
    // root's own id in the prefab file names the root from inside.
    nlohmann::json root = pdoc["objects"][0];
    std::string innerRootId = root.value("id", std::string());
    root["id"] = localId;
    SceneObject* obj = build(root, parent, idScope, fullId + "/", pfile, depth + 1);
    if (!innerRootId.empty()) ids_[fullId + "/" + innerRootId] = obj;
    where_ = {file, fullId, ""};
    refScope_ = refScope;
    applyProperties(*obj, entry, true);
    if (entry.contains("set")) {
      if (!entry["set"].is_object()) fail("\"set\" maps inner ids to overrides");
      for (auto& [inner, ov] : entry["set"].items()) {
        where_ = {file, fullId + "/" + inner, ""};
        refScope_ = refScope;
        auto it = ids_.find(fullId + "/" + inner);
        SceneObject* target = inner == "." ? obj : (it == ids_.end() ? nullptr : it->second);
        if (!target) fail("the prefab '" + pname + "' has no object '" + inner + "'");
        if (!ov.is_object()) fail("an override must be a JSON object");
        for (auto& [k, v] : ov.items())
          if (!kOverrideKeys.count(k)) fail("unknown override key '" + k + "'");
        applyProperties(*target, ov, true);
        if (ov.contains("components")) overrideComponents(*target, ov["components"]);
      }
    }
    addContents(*obj, entry, fullId, refScope, file, depth);
    return obj;
  }

  if (ids_.count(fullId)) fail("duplicate id");
  if (entry.contains("name") && !entry["name"].is_string()) fail("\"name\" must be a string");
  std::string name = entry.contains("name") ? entry["name"].get<std::string>() : localId;
  auto o = std::make_shared<SceneObject>(engine_, name);
  SceneObject* obj = o.get();
  o->setFileId(fullId);
  staged_.push_back(o);
  ids_[fullId] = obj;
  if (parent) obj->setParent(parent, false);
  refScope_ = refScope;
  applyProperties(*obj, entry, false);
  addContents(*obj, entry, fullId, refScope, file, depth);
  return obj;
}

void SceneLoader::addContents(SceneObject& obj, const nlohmann::json& entry,
                              const std::string& fullId, const std::string& refScope,
                              const std::string& file, int depth) {
  if (entry.contains("components")) {
    if (!entry["components"].is_array()) fail("\"components\" must be a list");
    for (auto& c : entry["components"]) {
      where_ = {file, fullId, ""};
      refScope_ = refScope;
      loadComponent(obj, c);
    }
  }
  if (entry.contains("children")) {
    if (!entry["children"].is_array()) fail("\"children\" must be a list");
    for (auto& ch : entry["children"]) build(ch, &obj, refScope, refScope, file, depth);
  }
}

void SceneLoader::applyProperties(SceneObject& o, const nlohmann::json& e, bool isOverride) {
  try {
    if (e.contains("name") && isOverride) {
      if (!e["name"].is_string()) fail("\"name\" must be a string");
      o.setName(e["name"].get<std::string>());
    } else if (e.contains("name") && !e["name"].is_string()) {
      fail("\"name\" must be a string");
    }
    if (e.contains("tag")) {
      if (!e["tag"].is_string()) fail("\"tag\" must be a string");
      o.setTag(e["tag"].get<std::string>());
    }
    if (e.contains("active")) {
      if (!e["active"].is_boolean()) fail("\"active\" must be true or false");
      o.activeSelf_ = e["active"].get<bool>();
    }
    if (e.contains("keep")) {
      if (!e["keep"].is_boolean()) fail("\"keep\" must be true or false");
      o.keep_ = e["keep"].get<bool>();
    }
    if (e.contains("position")) {
      where_.field = "position";
      o.setLocalPosition(vec3FromJson(e["position"]));
    }
    if (e.contains("rotation")) {
      where_.field = "rotation";
      o.setLocalRotation(rotationFromJson(e["rotation"]));
    }
    if (e.contains("scale")) {
      where_.field = "scale";
      o.setLocalScale(vec3FromJson(e["scale"]));
    }
    where_.field.clear();
  } catch (const FieldError& err) {
    fail(err.what());
  }
}

void SceneLoader::loadComponent(SceneObject& o, const nlohmann::json& c) {
  where_.field.clear();
  if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
    fail("a component entry needs a \"type\"");
  std::string typeName = c["type"].get<std::string>();
  const TypeInfo* type = registry::find(typeName);
  if (!type) fail("unknown component '" + typeName + "'");
  auto comp = type->create();
  comp->type_ = type;
  comp->object_ = &o;
  o.components_.push_back(comp);
  if (c.contains("enabled")) {
    if (!c["enabled"].is_boolean()) fail("\"enabled\" must be true or false");
    comp->enabled_ = c["enabled"].get<bool>();
  }
  loadFields(*comp, c, false);
  if (type->validate) toValidate_.push_back({comp.get(), where_});
}

void SceneLoader::overrideComponents(SceneObject& o, const nlohmann::json& comps) {
  if (!comps.is_object()) fail("component overrides map a type name to its fields");
  for (auto& [typeName, fields] : comps.items()) {
    Component* c = o.getComponent(typeName);
    if (!c) fail("no component '" + typeName + "' to override");
    if (!fields.is_object()) fail("overrides of '" + typeName + "' must be a JSON object");
    if (fields.contains("enabled")) {
      if (!fields["enabled"].is_boolean()) fail("\"enabled\" must be true or false");
      c->enabled_ = fields["enabled"].get<bool>();
    }
    loadFields(*c, fields, true);
  }
}

void SceneLoader::loadFields(Component& c, const nlohmann::json& fields, bool) {
  for (auto& [key, value] : fields.items()) {
    if (key == "type" || key == "enabled") continue;
    where_.field = c.type().name + "." + key;
    const FieldInfo* f = c.type().field(key);
    if (!f) fail("unknown field");
    reading_ = {&c, f};
    dropDeferred(reading_);
    try {
      f->load(c, value, *this);
    } catch (const FieldError& err) {
      fail(err.what());
    }
    reading_ = {};
  }
  where_.field.clear();
}

void SceneLoader::dropDeferred(const FieldKey& key) {
  std::erase_if(pending_, [&](const Pending& p) { return p.owner == key; });
  std::erase_if(after_, [&](const After& a) { return a.owner == key; });
}

void SceneLoader::resolveLater(const std::string& id, std::function<void(SceneObject*)> done) {
  // "/id" names an object of the scene from inside a prefab (a panel's button bound to the
  // scene's manager); other ids are local to the prefab being read.
  std::string full = !id.empty() && id[0] == '/' ? id.substr(1) : refScope_ + id;
  pending_.push_back({std::move(full), std::move(done), where_, reading_});
}

void SceneLoader::afterResolve(std::function<void()> fn) {
  after_.push_back({std::move(fn), where_, reading_});
}

void SceneLoader::finish() {
  for (auto& p : pending_) {
    where_ = p.where;
    auto it = ids_.find(p.id);
    if (it == ids_.end()) fail("reference to a missing id '" + p.id + "'");
    try {
      p.done(it->second);
    } catch (const FieldError& err) {
      fail(err.what());
    }
  }
  for (auto& a : after_) {
    where_ = a.where;
    try {
      a.fn();
    } catch (const FieldError& err) {
      fail(err.what());
    }
  }
  for (auto& [c, w] : toValidate_) {
    where_ = w;
    try {
      c->type().validate(*c);
    } catch (const FieldError& err) {
      fail(err.what());
    }
  }
}

}  // namespace gw
