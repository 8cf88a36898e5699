#pragma once
// An on-screen driving button: while its pointer is down it holds one driving axis at a value
// (`Press` and `Release` are bound to the button's pointer-down and pointer-up). Hiding or
// destroying the button lets go, so a press can never stick.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "platform/drive_input.h"

namespace gw {

class TypeBuilder;

class DriveButton : public Component {
 public:
  std::string axis = "throttle";  // "throttle" or "steer"
  float value = 1;                // -1..1: reverse / left are negative

  static void describe(TypeBuilder& t);

  void press();
  void release();
  bool held() const { return held_; }
  // Stores the track scroll flag that the scene's binding passes ("Check_Race").
  void setCheckRace(int v);

  void onDeactivate() override { release(); }
  void onDestroy() override { release(); }

 private:
  DriveAxis driveAxis() const;
  uint64_t sourceId() const;
  bool held_ = false;
};

}  // namespace gw
