/*
 * Compares two loaded scenes for tests. expectSameScene walks both object lists in step and
 * reports differences as test failures, while PlaceMap turns pointers into the first scene into
 * their counterparts in the second, so references are judged by position and not by address. Both
 * lists must therefore hold their objects in the same order. sceneText supplies a scene's JSON
 * text.
 */
#pragma once
// Two loads of one scene compared object by object and field by field, the handles of the first
// taken to the second's objects by place: what a load made by copying must equal what a build
// from the text makes. A difference names the object and the field.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/bounded_read.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"

namespace gw::test {

// Holds raw pointers and owns nothing, so the objects of both lists must outlive it.
class PlaceMap final : public HandleMap {
 public:
  PlaceMap(const std::vector<std::shared_ptr<SceneObject>>& from,
           const std::vector<std::shared_ptr<SceneObject>>& to) {
    // Stops at the shorter list, here and for the components, so surplus entries stay unmapped and
    // nothing is read past the end.
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
      objects_[from[i].get()] = to[i].get();
      const auto& cf = from[i]->components();
      const auto& ct = to[i]->components();
      for (std::size_t k = 0; k < cf.size() && k < ct.size(); ++k)
        components_[cf[k].get()] = ct[k].get();
    }
  }
  // Null is never a key, so null maps to null. An object outside the first list gives null too.
  SceneObject* object(const SceneObject* o) const override {
    auto it = objects_.find(o);
    return it == objects_.end() ? nullptr : it->second;
  }
  Component* component(const Component* c) const override {
    auto it = components_.find(c);
    return it == components_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<const SceneObject*, SceneObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

// The text of one of the content root's scenes.
inline std::string sceneText(const Engine& engine, const std::string& scene) {
  std::string text, error;
  // The read is limited to 64 MiB. A failure is recorded without ending the test, so the caller
  // still gets a string back.
  const auto file = engine.contentRoot() / "scenes" / (scene + ".json");
  if (!readFileBounded(file, std::size_t{64} << 20, text, error))
    ADD_FAILURE() << file << ": " << error;
  return text;
}

// Stricter than ==: 0.0 and -0.0 differ, while a NaN equals a NaN with the same bits. Padding
// bytes would be compared too, so use it only for types without any.
inline bool sameBits(const void* a, const void* b, std::size_t n) {
  return std::memcmp(a, b, n) == 0;
}

// Every field of every component, not only those the file sets.
inline void expectSameScene(const std::vector<std::shared_ptr<SceneObject>>& copy,
                            const std::vector<std::shared_ptr<SceneObject>>& built,
                            const std::string& scene) {
  // Guards the indexing of built below. On a mismatch it leaves only this function; the calling
  // test goes on.
  ASSERT_EQ(copy.size(), built.size()) << scene;
  const PlaceMap map(copy, built);
  int differences = 0;
  // The limit is checked between objects, so one object with many differences can still take the
  // count past 20.
  for (std::size_t i = 0; i < copy.size() && differences < 20; ++i) {
    const SceneObject& c = *copy[i];
    const SceneObject& b = *built[i];
    const std::string where = scene + ": object '" + b.fileId() + "'";
    auto differ = [&](const std::string& what) {
      ADD_FAILURE() << where << ": " << what;
      ++differences;
    };
    if (c.fileId() != b.fileId()) differ("id '" + c.fileId() + "'");
    if (c.name() != b.name()) differ("name '" + c.name() + "'");
    if (c.tag() != b.tag()) differ("tag '" + c.tag() + "'");
    if (c.activeSelf() != b.activeSelf()) differ("active");
    if (c.keptAcrossLoads() != b.keptAcrossLoads()) differ("keep");
    // For a root both sides are null, so roots match without a special case.
    if (map.object(c.parent()) != b.parent()) differ("parent");
    const Vec3 cp = c.localPosition(), bp = b.localPosition();
    const Vec3 cs = c.localScale(), bs = b.localScale();
    const Quat cr = c.localRotation(), br = b.localRotation();
    if (!sameBits(&cp, &bp, sizeof cp) || !sameBits(&cr, &br, sizeof cr) ||
        !sameBits(&cs, &bs, sizeof cs))
      differ("local pose");
    if (c.children().size() != b.children().size()) {
      differ("children");
    } else {
      for (std::size_t k = 0; k < c.children().size(); ++k)
        if (map.object(c.children()[k]) != b.children()[k]) differ("child order");
    }
    if (c.components().size() != b.components().size()) {
      differ("component count");
      // With unequal counts the pairing by index means nothing, so the components are skipped.
      continue;
    }
    for (std::size_t k = 0; k < c.components().size(); ++k) {
      const Component& cc = *c.components()[k];
      const Component& bc = *b.components()[k];
      // Types are compared by the address of their descriptor. The field checks below read both
      // components through one field list, so a mismatch has to skip them.
      if (&cc.type() != &bc.type()) {
        differ("component " + std::to_string(k) + " is a " + cc.type().name);
        continue;
      }
      if (cc.enabled() != bc.enabled()) differ(cc.type().name + " enabled");
      for (const FieldInfo& f : cc.type().fields)
        if (!f.same(cc, bc, map)) differ("field '" + cc.type().name + "." + f.name + "'");
    }
  }
}

}  // namespace gw::test
