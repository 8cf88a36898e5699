/*
 * Defines the skin rules and the one routine that carries them out. Each mode class passes a rule
 * and its own object list to SkinSwitch::apply, which compares the stored string, checks the
 * material index and then replaces a material on each listed renderer. The describe functions
 * register the fields and ops by name for each class.
 */
#include "vehicles/vehicle_skins.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/media/mesh_renderer.h"
#include "engine/persist/prefs.h"

namespace gw {

// key, literal, material index, log line.
const SkinRule MaterialScript::kTruck = {"SetTruckTex", "TruckTex01", 0, "Truck Tex 01"};
const SkinRule MaterialScript::kLifter = {"SetLifteTex", "LifterTex01", 1, "Lifter Tex 01"};
const SkinRule MaterialScript2::kExcavator = {"SetExcavatorTex", "ExcavatorTex01", 0,
                                              "Excavator Tex 01"};
const SkinRule MaterialScript2::kCarry = {"SetCarryTex", "CarryTex01", 2, "TruckCarry Tex 01"};
// Same literal and material index as in MaterialScript2 but a separate key, so the choice for this
// mode is stored independently.
const SkinRule MaterialScript3::kExcavator = {"SetExcavatorTexMode3", "ExcavatorTex01", 0,
                                              "Excavator Tex 01"};
const SkinRule MaterialScript3::kCarry = {"SetCarryTexMode3", "CarryTex01", 2, "TruckCarry Tex 01"};
const SkinRule MaterialScript4::kLoader = {"SetLoaderTexMode4", "LoaderTex01", 0,
                                           "Excavator Tex 01"};
const SkinRule MaterialScript4::kCarry = {"SetCarryTexMode4", "CarryTex01", 2, "TruckCarry Tex 01"};
// The empty last field makes apply finish without a log line.
const SkinRule MaterialScript5::kRoller = {"SetRoadRollerTexMode5", "RoadRollerTex01", 0, ""};

bool SkinSwitch::apply(const SkinRule& rule, const ObjectRefs& list) const {
  // An unset key behaves like any other mismatch as long as the string read back differs from the
  // literal; nothing is changed or logged.
  if (prefs().getString(rule.key) != rule.literal) return false;
  // Checked before Mat is indexed: a rule with material 2 needs at least three entries in Mat.
  if (rule.material >= Mat.size()) {
    logError(type().name + " on '" + object().path() + "': Mat has no material " +
             std::to_string(rule.material) + " for " + rule.key + "; skin not applied");
    // True means that the key matched, not that a skin was put on.
    return true;
  }
  // Only material slot 0 of a renderer is replaced. Entries that are empty or have no renderer are
  // logged with their index, and the rest are still skinned.
  for (size_t i = 0; i < list.size(); ++i) {
    MeshRenderer* r = list[i] ? list[i]->getComponent<MeshRenderer>() : nullptr;
    if (r)
      r->setMaterial(0, Mat[rule.material]);
    else
      logLine(std::string(list.name().empty() ? type().name : list.name()) + "[" +
              std::to_string(i) + "]: no renderer to skin; skipped");
  }
  // Reads the first character, so a rule's log line may be empty but must not be null.
  if (*rule.logLine) logLine(rule.logLine);
  return true;
}

void MaterialScript::describe(TypeBuilder& t) {
  // Mat is declared in SkinSwitch, which has no describe of its own, so each mode class registers
  // it here.
  t.field("Mat", &MaterialScript::Mat)
      .field("Truck", &MaterialScript::Truck)
      .field("Lifter", &MaterialScript::Lifter)
      .op("MatChangfeFn", &MaterialScript::MatChangfeFn)
      .op("MatChangfn2", &MaterialScript::MatChangfn2);
}

void MaterialScript2::describe(TypeBuilder& t) {
  t.field("Mat", &MaterialScript2::Mat)
      .field("Excavator", &MaterialScript2::Excavator)
      .field("TruckCarry", &MaterialScript2::TruckCarry)
      .op("MatChangfeFn", &MaterialScript2::MatChangfeFn)
      .op("MatChangfn2", &MaterialScript2::MatChangfn2);
}

void MaterialScript3::describe(TypeBuilder& t) {
  t.field("Mat", &MaterialScript3::Mat)
      .field("Excavator", &MaterialScript3::Excavator)
      .field("TruckCarry", &MaterialScript3::TruckCarry)
      .op("MatChangfeFn", &MaterialScript3::MatChangfeFn)
      .op("MatChangfn2", &MaterialScript3::MatChangfn2);
}

void MaterialScript4::describe(TypeBuilder& t) {
  t.field("Mat", &MaterialScript4::Mat)
      .field("Loader", &MaterialScript4::Loader)
      .field("TruckCarry", &MaterialScript4::TruckCarry)
      .op("MatChangfeFn", &MaterialScript4::MatChangfeFn)
      .op("MatChangfn2", &MaterialScript4::MatChangfn2);
}

// No MatChangfn2 op is registered, since this class keeps the empty one of the base.
void MaterialScript5::describe(TypeBuilder& t) {
  t.field("Mat", &MaterialScript5::Mat)
      .field("RoadRoller", &MaterialScript5::RoadRoller)
      .op("MatChangfeFn", &MaterialScript5::MatChangfeFn);
}

GW_COMPONENT(MaterialScript);
GW_COMPONENT(MaterialScript2);
GW_COMPONENT(MaterialScript3);
GW_COMPONENT(MaterialScript4);
GW_COMPONENT(MaterialScript5);

}  // namespace gw
