#pragma once
// ShareAppLink: a share button hands a subject and a message to the phone's share sheet.
#include <string>

#include "engine/core/component.h"

namespace gw {

class TypeBuilder;

class ShareAppLink : public Component {
 public:
  static void describe(TypeBuilder& t);
  std::string subject = "eg. subject";
  std::string body = "eg. body text";
  void shareText();
};

}  // namespace gw
