#pragma once
// The splash screen's privacy notice: shown until the policy is accepted once, then the loading
// panel. While the splash lives it shows each splash ad once, as soon as it has loaded.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;

class privacy_script : public Component {
 public:
  static void describe(TypeBuilder& t);

  ObjectRef privacy_panel;
  ObjectRef loading_panel;

  void onCreate() override;

  void accept_privacy();
  void cancel_privacy();
  void show_banner();
  void showarectangle();
  void showIntersetial();

 private:
  void showLoadingPanel();
};

}  // namespace gw
