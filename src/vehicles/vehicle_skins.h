#pragma once
// Vehicle skins in the gameplay scenes: at scene start each component compares the skin keys
// the main menu wrote with their literal and, on a match, puts one material of `Mat` on the
// renderer of every object of the role's list. Any other value leaves the scene's materials.
//
// One class per mode, each with its own field names; the rules stand in one table.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/media/material.h"

namespace gw {

class TypeBuilder;

// One skin operation: which stored key must hold which literal, the material index and the
// diagnostic line (empty: none).
struct SkinRule {
  const char* key;
  const char* literal;
  size_t material;
  const char* logLine;
};

class SkinSwitch : public Component {
 public:
  std::vector<Material> Mat;

  // Scene start runs both operations (the second does nothing where a mode has no second role).
  void onStart() override {
    MatChangfeFn();
    MatChangfn2();
  }
  virtual void MatChangfeFn() = 0;
  virtual void MatChangfn2() {}

 protected:
  // Applies the rule to the list; says whether the key matched.
  bool apply(const SkinRule& rule, const ObjectRefs& list) const;
};

// Fork mode: the dump trucks and the lifters.
class MaterialScript : public SkinSwitch {
 public:
  static const SkinRule kTruck, kLifter;
  static void describe(TypeBuilder& t);
  ObjectRefs Truck;
  ObjectRefs Lifter;
  void MatChangfeFn() override { apply(kTruck, Truck); }
  void MatChangfn2() override { apply(kLifter, Lifter); }
};

// Excavator mode: the excavators and the carry trucks.
class MaterialScript2 : public SkinSwitch {
 public:
  static const SkinRule kExcavator, kCarry;
  static void describe(TypeBuilder& t);
  ObjectRefs Excavator;
  ObjectRefs TruckCarry;
  void MatChangfeFn() override { apply(kExcavator, Excavator); }
  void MatChangfn2() override { apply(kCarry, TruckCarry); }
};

// Rock picking mode.
class MaterialScript3 : public SkinSwitch {
 public:
  static const SkinRule kExcavator, kCarry;
  static void describe(TypeBuilder& t);
  ObjectRefs Excavator;
  ObjectRefs TruckCarry;
  void MatChangfeFn() override { apply(kExcavator, Excavator); }
  void MatChangfn2() override { apply(kCarry, TruckCarry); }
};

// Loader mode.
class MaterialScript4 : public SkinSwitch {
 public:
  static const SkinRule kLoader, kCarry;
  static void describe(TypeBuilder& t);
  ObjectRefs Loader;
  ObjectRefs TruckCarry;
  void MatChangfeFn() override { apply(kLoader, Loader); }
  void MatChangfn2() override { apply(kCarry, TruckCarry); }
};

// Road roller mode: the rollers only.
class MaterialScript5 : public SkinSwitch {
 public:
  static const SkinRule kRoller;
  static void describe(TypeBuilder& t);
  ObjectRefs RoadRoller;
  void MatChangfeFn() override { apply(kRoller, RoadRoller); }
};

}  // namespace gw
