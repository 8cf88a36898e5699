/*
 * Previews a mode's machine in the skin or in its stock paint and stores a stock choice. On start
 * the stored keys decide which one shows; ChooseSkin and ChooseStock then switch the marks and
 * materials without storing anything. StoreChoice writes the result.
 */
#include "frontend/skin_choice.h"

#include <string>

#include "engine/core/reflection.h"
#include "engine/media/mesh_renderer.h"
#include "level/object_ops.h"
#include "store/level_table.h"
#include "store/progress.h"

namespace gw {

void VehicleSkinChoice::describe(TypeBuilder& t) {
  t.field("modeGlow", &VehicleSkinChoice::modeGlow)
      .field("firstParts", &VehicleSkinChoice::firstParts)
      .field("secondParts", &VehicleSkinChoice::secondParts)
      .field("firstSkin", &VehicleSkinChoice::firstSkin)
      .field("secondSkin", &VehicleSkinChoice::secondSkin)
      .field("skinMark", &VehicleSkinChoice::skinMark)
      .field("stockMark", &VehicleSkinChoice::stockMark)
      .field("skinChosen", &VehicleSkinChoice::skinChosen)
      .op("ChooseSkin", &VehicleSkinChoice::choose, true)
      .op("ChooseStock", &VehicleSkinChoice::choose, false)
      .op("StoreChoice", &VehicleSkinChoice::StoreChoice)
      .validate(&VehicleSkinChoice::check);
}

void VehicleSkinChoice::check(const VehicleSkinChoice& c) {
  if (!modeFromGlow(c.modeGlow))
    throw FieldError("modeGlow: a mode glow index 0..4, got " + std::to_string(c.modeGlow));
}

void VehicleSkinChoice::onStart() {
  // A key written and holding anything but the skin means the player chose stock paint.
  auto stock = [&](VehicleRole role) {
    const store::SkinKey key = store::skinKey(modeGlow, role);
    return key.key.has() && !key.applied();
  };
  // One role stored as stock is enough to show the whole machine in stock paint; with no key
  // written, the skin is shown.
  choose(!(stock(VehicleRole::First) || stock(VehicleRole::Second)));
}

void VehicleSkinChoice::choose(bool skin) {
  // Must be set before the preview calls, which read it to pick the material.
  skinChosen = skin;
  ops::setActive(skinMark, skin);
  ops::setActive(stockMark, !skin);
  preview(firstParts, firstStock_, firstSkin);
  preview(secondParts, secondStock_, secondSkin);
}

void VehicleSkinChoice::preview(const ObjectRefs& parts, std::vector<Material>& stock,
                                const Material& skin) {
  // The original materials are copied once, on the first preview, before a skin covers them. A
  // part without a renderer or material adds a blank entry, so stock[i] still belongs to parts[i].
  if (stock.empty())
    for (const ObjectRef& o : parts) {
      MeshRenderer* r = o ? o->getComponent<MeshRenderer>() : nullptr;
      stock.push_back(r && r->firstMaterial() ? *r->firstMaterial() : Material{});
    }
  for (size_t i = 0; i < parts.size(); ++i)
    if (MeshRenderer* r = parts[i] ? parts[i]->getComponent<MeshRenderer>() : nullptr)
      r->setMaterial(0, skinChosen ? skin : stock[i]);
}

// Has to run after MainMenu::selectVehicle, which applies the skin to the same roles; in the
// reverse order the skin would replace the stock choice. Only roles with a key name and a flag of
// 1 are written.
void VehicleSkinChoice::StoreChoice() {
  if (skinChosen) return;  // the select operation wrote the skin already
  const store::RoleKeys roles = store::roleKeys(modeGlow);
  if (!roles.first.name.empty() && roles.first.get() == 1)
    store::skinKey(modeGlow, VehicleRole::First).key.set("");
  if (!roles.second.name.empty() && roles.second.get() == 1)
    store::skinKey(modeGlow, VehicleRole::Second).key.set("");
}

GW_COMPONENT(VehicleSkinChoice);

}  // namespace gw
