#pragma once
// The splash screen's other consent flow: the notice appears 2.5 s in until the policy is
// accepted; once accepted a bar fills over `duration` and the main menu loads 5 s later.
// Closing the notice unaccepted reaches the menu too (3 s later), storing nothing.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;
class Text;
class Image;

class LoadingSplash : public Component {
 public:
  static void describe(TypeBuilder& t);

  ObjectRef _LoadingPanel;
  ObjectRef _PrivacyPolicyPanel;
  Ref<Text> percentage;
  Ref<Image> loading_Filler;
  int bar = 0;
  float elapsedTime = 0;
  float duration = 4.2f;

  void onStart() override;
  void onFrame() override;

  void ShowPrivacyPanel();
  void AcceptPrivacyPanel();
  void ClosePrivacyPanel();
  void load_next();

 private:
  void startLoading();
  void scheduleLoadNext(double delay);
};

}  // namespace gw
