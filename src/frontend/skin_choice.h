#pragma once
// The paint choice of a vehicle panel: the mode's skin or the stock paint. The showroom's
// machines preview the choice; `StoreChoice`, bound after the mode's select operation on the
// start button, keeps the stock paint by clearing the skin key the select operation wrote.
// The choice is taken from the stored key at start, so it survives a restart.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/media/material.h"

namespace gw {

class TypeBuilder;

class VehicleSkinChoice : public Component {
 public:
  static void describe(TypeBuilder& t);

  int modeGlow = 0;        // the mode of this panel, 0..4
  ObjectRefs firstParts;   // showroom parts painted by the first role's skin
  ObjectRefs secondParts;  // and by the second role's (none in mode 5)
  Material firstSkin;
  Material secondSkin;
  ObjectRef skinMark;   // shown while the skin is chosen
  ObjectRef stockMark;  // shown while the stock paint is chosen
  bool skinChosen = true;

  void onStart() override;
  // The skin (true) or the stock paint; bound as "ChooseSkin" and "ChooseStock".
  void choose(bool skin);
  void StoreChoice();

 private:
  static void check(const VehicleSkinChoice& c);
  void preview(const ObjectRefs& parts, std::vector<Material>& stock, const Material& skin);
  std::vector<Material> firstStock_;
  std::vector<Material> secondStock_;
};

}  // namespace gw
