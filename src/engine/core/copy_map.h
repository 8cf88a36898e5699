/*
 * Translates pointers in two steps: a place table turns the original's pointer into an index, and
 * the copy's span gives the entry at that index. Both spans must therefore be in the same order as
 * the tables, and at least as long as their highest index requires.
 */
#pragma once
// The objects and components of a build to those of its copy, by their place in each.
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/field_codec.h"
#include "engine/core/pointer_table.h"

namespace gw {

class CopyMap final : public HandleMap {
 public:
  // Only references and spans are kept, so the tables and arrays must outlive the map.
  CopyMap(const PointerTable<std::uint32_t>& objectPlaces,
          const PointerTable<std::uint32_t>& componentPlaces,
          std::span<const std::shared_ptr<SceneObject>> objects,
          std::span<Component* const> components)
      : objectPlaces_(objectPlaces),
        componentPlaces_(componentPlaces),
        objects_(objects),
        components_(components) {}
  SceneObject* object(const SceneObject* from) const override {
    // A pointer without a place in the build gives null.
    const std::uint32_t* i = objectPlaces_.find(from);
    return i ? objects_[*i].get() : nullptr;
  }
  Component* component(const Component* from) const override {
    const std::uint32_t* i = componentPlaces_.find(from);
    return i ? components_[*i] : nullptr;
  }

 private:
  const PointerTable<std::uint32_t>& objectPlaces_;
  const PointerTable<std::uint32_t>& componentPlaces_;
  std::span<const std::shared_ptr<SceneObject>> objects_;
  std::span<Component* const> components_;
};

}  // namespace gw
