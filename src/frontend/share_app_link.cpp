/*
 * Exposes both texts as fields and sharing as an operation, so a scene can fill them in and bind a
 * button.
 */
#include "frontend/share_app_link.h"

#include "engine/core/reflection.h"
#include "platform/device.h"

namespace gw {

void ShareAppLink::describe(TypeBuilder& t) {
  t.field("subject", &ShareAppLink::subject)
      .field("body", &ShareAppLink::body)
      .op("shareText", &ShareAppLink::shareText);
}

void ShareAppLink::shareText() { Device::share(subject, body); }

GW_COMPONENT(ShareAppLink);

}  // namespace gw
