/*
 * Records one built scene as tables of positions, and makes new scenes from them. The constructor
 * numbers objects and components by their place in the lists, then stores parents, owners and the
 * fields set as such numbers, so a place in the template is also the place in a copy. copyScene
 * works in three passes: objects with their parents, then components, then field values, which
 * come last because a handle may point at an object or component further down. It does not check
 * the files itself; current() answers that.
 */
#include "engine/core/scene_template.h"

#include "engine/core/bounded_read.h"
#include "engine/core/component.h"
#include "engine/core/copy_map.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_loader.h"
#include "engine/core/slot_pool.h"

namespace gw {

namespace {
std::uint32_t placeOf(const PointerTable<std::uint32_t>& places, const void* key) {
  const std::uint32_t* place = places.find(key);
  return place ? *place : SceneTemplate::kNoPlace;
}
}  // namespace

SceneTemplate::SceneTemplate(Source scene, std::vector<Source> prefabs,
                             std::vector<std::shared_ptr<SceneObject>> objects,
                             std::vector<const Component*> made,
                             const std::vector<FieldSet>& fieldsSet)
    : scene_(std::move(scene)),
      prefabs_(std::move(prefabs)),
      objects_(std::move(objects)) {
  objectPlaces_.reserve(objects_.size());
  for (std::uint32_t i = 0; i < objects_.size(); ++i)
    *objectPlaces_.insert(objects_[i].get()).first = i;
  // The place table is complete by now, so a parent is found wherever it stands. An object whose
  // parent is not in the table gets kNoPlace.
  parents_.reserve(objects_.size());
  for (const auto& o : objects_) parents_.push_back(placeOf(objectPlaces_, o->parent()));
  componentPlaces_.reserve(made.size());
  made_.reserve(made.size());
  for (std::uint32_t i = 0; i < made.size(); ++i) {
    *componentPlaces_.insert(made[i]).first = i;
    made_.push_back({made[i], placeOf(objectPlaces_, &made[i]->object()), 0, 0});
  }
  // Each component's fields, in the order first read; an override reading a field again
  // replaced the value, which the copy takes as it is now.
  std::vector<std::vector<std::uint32_t>> byComponent(made_.size());
  for (const auto& [component, field] : fieldsSet) {
    // The place is used as an index unchecked, so a component named in fieldsSet must also be in
    // made.
    auto& list = byComponent[placeOf(componentPlaces_, component)];
    // Reads of fields 3, 1, 3 leave the list 3, 1.
    if (std::find(list.begin(), list.end(), field) == list.end()) list.push_back(field);
  }
  // The lists are laid end to end with half-open spans: lists of 2, 0 and 3 fields give 0..2, 2..2
  // and 2..5.
  for (std::size_t i = 0; i < made_.size(); ++i) {
    made_[i].firstField = static_cast<std::uint32_t>(fields_.size());
    fields_.insert(fields_.end(), byComponent[i].begin(), byComponent[i].end());
    made_[i].endField = static_cast<std::uint32_t>(fields_.size());
  }
}

bool SceneTemplate::current() const {
  if (!fileHolds(scene_.file, scene_.parsed->text)) return false;
  for (const Source& p : prefabs_)
    if (!fileHolds(p.file, p.parsed->text)) return false;
  return true;
}

std::vector<std::shared_ptr<SceneObject>> SceneLoader::copyScene(const SceneTemplate& t) {
  std::vector<std::shared_ptr<SceneObject>> objects;
  objects.reserve(t.objects_.size());
  for (std::size_t i = 0; i < t.objects_.size(); ++i) {
    const SceneObject& from = *t.objects_[i];
    auto o = objectLike(from, from.name_);
    o->fileId_ = from.fileId_;
    // Only the objects copied so far are in the list, so a parent must stand before its children
    // in objects_.
    if (t.parents_[i] != SceneTemplate::kNoPlace) o->setParent(objects[t.parents_[i]].get(), false);
    o->children_.reserve(from.children_.size());
    o->components_.reserve(from.components_.size());
    objects.push_back(std::move(o));
  }
  // In the order the build made them, so that each class's storage holds them in that order.
  std::vector<Component*> components;
  components.reserve(t.made_.size());
  for (const SceneTemplate::Made& m : t.made_)
    components.push_back(componentLike(*m.component, *objects[m.object]));
  const CopyMap map(t.objectPlaces_, t.componentPlaces_, objects, components);
  for (std::size_t i = 0; i < t.made_.size(); ++i) {
    const SceneTemplate::Made& m = t.made_[i];
    const auto& fields = m.component->type_->fields;
    // Fields the files did not set are skipped here and keep what componentLike gave them.
    for (std::uint32_t f = m.firstField; f < m.endField; ++f)
      fields[t.fields_[f]].copy(*components[i], *m.component, map);
  }
  return objects;
}

}  // namespace gw
