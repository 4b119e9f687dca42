#pragma once

// Which classes of protection an AP offers, from the elements that announce it.

#include "wlan/RsnElement.h"
#include "wlan/SecurityClass.h"

namespace nimbrela {

// From the suites of the last RSN element (null without one; every AKM it lists
// counts), the WPA vendor element and the privacy bit. OWE needs no
// credentials: it counts as open. An RSN element too short for its AKM list
// offers WPA2, as the security text says.
SecurityClasses securityClassesOf(const RsnSuites* rsn, bool wpaElement, bool privacyBit);

}  // namespace nimbrela
