/*
 * Holds the GW_COMPONENT line for the contact recorder the tests share.
 */
#include "physics_fixture.h"

namespace gw::test {
GW_COMPONENT(ContactLog);
}
