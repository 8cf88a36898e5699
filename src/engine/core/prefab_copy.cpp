// A prefab's later placements in a load, copied from what its first placement built.
#include <algorithm>
#include <span>

#include "engine/core/bounded_read.h"
#include "engine/core/component.h"
#include "engine/core/copy_map.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_limits.h"
#include "engine/core/scene_loader.h"
#include "engine/core/slot_pool.h"

namespace gw {
namespace {
using namespace scene_limits;

// kOutside stands for an address that was never recorded. For an object's parent that means the
// placement's surroundings; for an alias, component or field owner it makes the recording
// unusable.
std::uint32_t placeIn(const PointerTable<std::uint32_t>& places, const void* p) {
  const std::uint32_t* at = places.find(p);
  return at ? *at : KeptPlacement::kOutside;
}

// The component is widened before the shift, as shifting a 32-bit value by 32 is undefined.
// Component 2, field 3 gives 0x200000003.
std::uint64_t fieldKey(std::uint32_t component, std::uint32_t field) {
  return std::uint64_t{component} << 32 | field;
}
}  // namespace

// Copies the object's own settings only. The caller still has to set the parent, the file id and
// the components.
std::shared_ptr<SceneObject> SceneLoader::objectLike(const SceneObject& from, std::string name) {
  auto o = std::allocate_shared<SceneObject>(detail::PooledAllocator<SceneObject, SceneObject>(),
                                             engine_, std::move(name));
  o->tag_ = from.tag_;
  o->activeSelf_ = from.activeSelf_;
  o->keep_ = from.keep_;
  o->localPos_ = from.localPos_;
  o->localRot_ = from.localRot_;
  o->localScale_ = from.localScale_;
  if (from.version_ != 0) o->touch();  // the file set its pose
  o->children_.reserve(from.children_.size());
  o->components_.reserve(from.components_.size());
  return o;
}

// Makes a component with its type, owner and enabled flag but none of the source's field values;
// the callers fill those in once all objects and components exist. The raw pointer stays good
// because only the owning pointer moves.
Component* SceneLoader::componentLike(const Component& from, SceneObject& owner) {
  auto c = from.type_->create();
  c->type_ = from.type_;
  c->object_ = &owner;
  c->enabled_ = from.enabled_;
  Component* made = c.get();
  owner.components_.push_back(std::move(c));
  return made;
}

// Turns an object into an index and an id tail that any later root id can be put before: root
// "car" and id "car/wheel" leave "/wheel". A parent must be recorded before its children, or it
// reads as kOutside.
void SceneLoader::recordObject(SceneObject& o, const Scope& scope) {
  KeptPlacement& k = *recording_->kept;
  const std::string_view id = o.fileId();
  if (!id.starts_with(recording_->rootId)) k.usable = false;
  const auto place = static_cast<std::uint32_t>(k.objects.size());
  k.objects.push_back({placeIn(k.objectPlaces, o.parent()),
                       std::string(id.substr(std::min(id.size(), recording_->rootId.size()))),
                       scope.file});
  *k.objectPlaces.insert(&o).first = place;
  // Own ids and aliases share one list, so a copy registers them in the same order.
  k.ids.push_back({place, false, {}});
}

// Sources and files grow together, so the same index in both means the same prefab;
// keepPlacement() relies on this. A name met again is skipped.
void SceneLoader::recordPrefab(const std::string& name, const Prefab& p) {
  KeptPlacement& k = *recording_->kept;
  for (const KeptPlacement::Source& s : k.sources)
    if (s.name == name) return;
  k.sources.push_back({name, p.file, p.parsed});
  recording_->files.push_back(&p.file);
}

void SceneLoader::recordAlias(SceneObject& o, std::string_view alias) {
  KeptPlacement& k = *recording_->kept;
  const std::uint32_t place = placeIn(k.objectPlaces, &o);
  if (place == KeptPlacement::kOutside || !alias.starts_with(recording_->rootId)) {
    k.usable = false;
    return;
  }
  k.ids.push_back({place, true, std::string(alias.substr(recording_->rootId.size()))});
}

void SceneLoader::recordComponent(const Component& c, const Where& at) {
  KeptPlacement& k = *recording_->kept;
  const std::uint32_t object = placeIn(k.objectPlaces, c.object_);
  if (object == KeptPlacement::kOutside) k.usable = false;
  *k.componentPlaces.insert(&c).first = static_cast<std::uint32_t>(k.made.size());
  // `from` points at the first placement's live component for now; keepPlacement() swaps it for
  // the kept one.
  k.made.push_back({object, &c, at.file, static_cast<bool>(c.type_->validate)});
}

void SceneLoader::recordField(const Component& c, const FieldInfo& f, const JsonValue& value,
                              std::string_view refScope, const Where& at, bool reread) {
  KeptPlacement& k = *recording_->kept;
  const std::string_view root = recording_->rootId;
  const std::uint32_t component = placeIn(k.componentPlaces, &c);
  if (component == KeptPlacement::kOutside || !refScope.starts_with(root) ||
      !at.objectId.starts_with(root)) {
    k.usable = false;
    return;
  }
  // The field index comes from pointer subtraction, so `f` must be an element of the type's own
  // field list. The value is kept by address and needs its parsed tree to stay alive.
  k.fields.push_back({component, static_cast<std::uint32_t>(&f - c.type_->fields.data()), &value,
                      std::string(refScope.substr(root.size())),
                      std::string(at.objectId.substr(root.size())), at.file, reread});
}

// Closes a recording once the first placement is built: it redirects file names, decides how each
// field is reproduced, then builds a separate copy for later placements to copy from. It stops
// before building when the recording is unusable.
void SceneLoader::keepPlacement(Recording& r, const Prefab& p, const std::string& name,
                                std::size_t firstObject, const DeferredMark& since) {
  KeptPlacement& k = *r.kept;
  k.recorded = true;
  // The placement's own prefab goes to the front of both lists, which keeps their indexes in step
  // and lets keptHolds() check it as the first source.
  k.sources.push_front({name, p.file, p.parsed});
  r.files.insert(r.files.begin(), &p.file);
  // The errors of later loads name the files through the kept names, not this load's.
  auto keptFile = [&](const std::string*& file) {
    // Matches by address, not by file name, so only pointers noted in this recording are found.
    auto at = std::find(r.files.begin(), r.files.end(), file);
    if (at == r.files.end()) {
      k.usable = false;
      return;
    }
    file = &k.sources[static_cast<std::size_t>(at - r.files.begin())].file;
  };
  for (auto& o : k.objects) keptFile(o.file);
  for (auto& m : k.made) keptFile(m.file);
  for (auto& f : k.fields) keptFile(f.file);
  if (!k.usable) return;
  // Fields that left work for the end of the load are read again by every copy, so that the
  // work is done for the copy's own objects and ids; the rest are copied as they stand.
  std::vector<std::uint64_t> read, seen;
  // Work that can't be traced to a recorded component and a field can't be repeated for a copy, so
  // it rules the recording out.
  auto note = [&](const FieldKey& owner) {
    const std::uint32_t component = placeIn(k.componentPlaces, owner.component);
    if (component == KeptPlacement::kOutside || !owner.field) {
      k.usable = false;
      return;
    }
    const auto& fields = owner.component->type_->fields;
    read.push_back(fieldKey(component, static_cast<std::uint32_t>(owner.field - fields.data())));
  };
  // Entries from the mark onward were added since this placement began; earlier ones belong to
  // other work.
  for (std::size_t i = since.pending; i < pending_.size(); ++i) note(pending_[i].owner);
  for (std::size_t i = since.after; i < after_.size(); ++i) note(after_[i].owner);
  if (!k.usable) return;
  std::sort(read.begin(), read.end());
  for (KeptPlacement::Field& f : k.fields) {
    const std::uint64_t key = fieldKey(f.component, f.field);
    // This test comes first so that each record of a deferred field is read again, in order.
    // Otherwise, a field recorded twice gets Copy for the first record and None for the second,
    // because one copy already carries the final value.
    if (std::binary_search(read.begin(), read.end(), key)) {
      f.use = KeptPlacement::Use::Read;
    } else if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
      f.use = KeptPlacement::Use::None;  // read again by an override: the value stands as left
    } else {
      f.use = KeptPlacement::Use::Copy;
      seen.push_back(key);
    }
  }
  // The build as it stands now: the placement's own overrides and contents come next, and the
  // copies must not see them.
  const std::span<const std::shared_ptr<SceneObject>> from(staged_.data() + firstObject,
                                                           staged_.size() - firstObject);
  k.built.reserve(from.size());
  for (std::size_t i = 0; i < from.size(); ++i) {
    auto o = objectLike(*from[i], from[i]->name_);
    // A parent's place is lower than its child's, so its kept object is already in `built`.
    if (const std::uint32_t parent = k.objects[i].parent; parent != KeptPlacement::kOutside)
      o->setParent(k.built[parent].get(), false);
    k.built.push_back(std::move(o));
  }
  std::vector<Component*> made;
  made.reserve(k.made.size());
  for (const KeptPlacement::Made& m : k.made)
    made.push_back(componentLike(*m.from, *k.built[m.object]));
  // The place tables still hold the first placement's addresses here, which is what the sources of
  // these copies refer to. They may be refilled only after the copying.
  const CopyMap map(k.objectPlaces, k.componentPlaces, k.built, made);
  for (const KeptPlacement::Field& f : k.fields)
    if (f.use == KeptPlacement::Use::Copy)
      made[f.component]->type_->fields[f.field].copy(*made[f.component], *k.made[f.component].from,
                                                     map);
  // From here the tables are keyed by the kept objects and components, as copyPlacement() uses
  // those as its sources.
  k.objectPlaces.clear();
  k.componentPlaces.clear();
  for (std::uint32_t i = 0; i < k.built.size(); ++i) *k.objectPlaces.insert(k.built[i].get()).first = i;
  for (std::uint32_t i = 0; i < made.size(); ++i) {
    *k.componentPlaces.insert(made[i]).first = i;
    k.made[i].from = made[i];
  }
}

// Tells whether a kept placement still matches its prefabs. A nested prefab already in this load
// must be the very same tree; one not yet loaded must have the same path and file bytes.
bool SceneLoader::keptHolds(const KeptPlacement& k, const Prefab& p) {
  if (k.sources.empty() || k.sources.front().parsed != p.parsed) return false;
  std::size_t bytes = 0;
  for (std::size_t i = 1; i < k.sources.size(); ++i) {
    const KeptPlacement::Source& s = k.sources[i];
    if (auto found = prefabs_.find(s.name); found != prefabs_.end()) {
      if (found->second.parsed != s.parsed) return false;
      continue;
    }
    if (prefabPath(s.name).string() != s.file || !fileHolds(s.file, s.parsed->text)) return false;
    bytes += s.parsed->text.size();
  }
  // Over the limit: the build from the text says where.
  if (bytesRead_ + bytes > kMaxLoadBytes) return false;
  // Registers nested prefabs only after all checks have passed, so a false result leaves prefabs_
  // and the byte count as they were.
  for (std::size_t i = 1; i < k.sources.size(); ++i) {
    const KeptPlacement::Source& s = k.sources[i];
    auto [at, added] = prefabs_.try_emplace(s.name, Prefab{s.parsed, s.file});
    if (added) countBytes(s.parsed->text.size(), {&at->second.file, {}, nullptr, {}});
  }
  return true;
}

// Checks the totals for the whole copy beforehand, since copyPlacement() adds objects and values
// without testing these limits itself. Reaching a limit exactly still fits.
bool SceneLoader::copyFits(const KeptPlacement& k, const Scope& scope) const {
  return staged_.size() + k.objects.size() <= kMaxObjects &&
         scope.depth + k.depth <= kMaxObjectDepth &&
         scope.prefabDepth + k.prefabDepth <= kMaxPrefabDepth &&
         valuesExpanded_ + k.values <= kMaxExpandedValues;
}

// Rebuilds a kept placement in stages: objects, ids, components, then fields. Fields come last
// because they may refer to any object or component of the copy.
SceneObject* SceneLoader::copyPlacement(const KeptPlacement& k, SceneObject* parent,
                                        const Scope& scope, std::string_view localId) {
  valuesExpanded_ += k.values;
  // Taken before any field is read, so it marks where this copy's deferred entries start.
  const DeferredMark since{pending_.size(), after_.size()};
  std::string rootId;
  rootId.reserve(scope.idScope.size() + localId.size());
  rootId.append(scope.idScope).append(localId);
  const std::size_t first = staged_.size();
  for (std::size_t i = 0; i < k.objects.size(); ++i) {
    const KeptPlacement::Object& place = k.objects[i];
    const SceneObject& from = *k.built[i];
    auto o = objectLike(from, i == 0 && !k.rootNamed ? std::string(localId) : from.name_);
    o->fileId_.reserve(rootId.size() + place.idTail.size());
    o->fileId_.append(rootId).append(place.idTail);
    // Places count from this copy's first object: with `first` at 40, parent place 2 is
    // staged_[42]. An outside parent becomes the caller's parent, which may be null.
    SceneObject* above = place.parent == KeptPlacement::kOutside
                             ? parent
                             : staged_[first + place.parent].get();
    if (above) o->setParent(above, false);
    staged_.push_back(std::move(o));
  }
  // The span is taken after the last push_back, since growth of staged_ would leave it dangling.
  const std::span<const std::shared_ptr<SceneObject>> objects(staged_.data() + first,
                                                              staged_.size() - first);
  for (const KeptPlacement::IdStep& step : k.ids) {
    SceneObject* o = objects[step.object].get();
    if (step.alias) {
      ids_.assign(aliases_.emplace_back(rootId + step.tail), o);
      continue;
    }
    // Hashed once for both the duplicate check and the insert.
    const std::size_t hash = IdMap::hashOf(o->fileId());
    if (ids_.find(o->fileId(), hash))
      fail({k.objects[step.object].file, o->fileId(), nullptr, {}}, "duplicate id");
    ids_.insert(o->fileId(), hash, o);
  }
  // In the order the first placement made them, so each class's storage holds them so.
  std::vector<Component*> made;
  made.reserve(k.made.size());
  for (const KeptPlacement::Made& m : k.made) {
    SceneObject& owner = *objects[m.object];
    Component* c = componentLike(*m.from, owner);
    made.push_back(c);
    if (keeping_) made_.push_back(c);
    if (m.validate) toValidate_.emplace_back(c, Where{m.file, owner.fileId(), nullptr, {}});
  }
  // Links kept addresses to places, and places to this copy's objects and components, so
  // references inside the prefab can lead to the copy's own parts.
  const CopyMap map(k.objectPlaces, k.componentPlaces, objects, made);
  for (const KeptPlacement::Field& f : k.fields) {
    Component& to = *made[f.component];
    const FieldInfo& info = to.type_->fields[f.field];
    if (f.use == KeptPlacement::Use::Copy) {
      info.copy(to, *k.made[f.component].from, map);
    } else if (f.use == KeptPlacement::Use::Read) {
      const KeptPlacement::Object& owner = k.objects[k.made[f.component].object];
      const std::string& ownerId = objects[k.made[f.component].object]->fileId();
      // What an error names must last until the end of the load, where it may be found.
      const std::string_view named =
          f.whereTail == owner.idTail ? std::string_view(ownerId)
                                      : std::string_view(aliases_.emplace_back(rootId + f.whereTail));
      const Where at{f.file, named, to.type_, info.name};
      // The new root id goes before the recorded tail, so ids in the value are looked up within
      // this copy.
      readField(to, info, *f.value, at, rootId + f.refTail, f.reread ? &since : nullptr);
    }
    // Noted for Use::None too, so a field set twice is listed twice.
    if (keeping_) fieldsSet_.emplace_back(&to, f.field);
  }
  return objects[0].get();
}

}  // namespace gw
