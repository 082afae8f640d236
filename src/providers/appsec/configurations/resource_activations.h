// The parts of orbisk_appsec_activations that are worth calling alone.
#pragma once

#include <string>

#include "toolkit/plugin/schema.h"

namespace orbisk::appsec_provider {

// "Activation request Tuesday, 09-Jan-24 13:05:07 UTC", or "Deactivation request ...", at the present time.
Result<std::string> defaultActivationNote(bool deactivation);

// A changed note alone is no change: it goes with the next activation of another version or network.
bool suppressNoteFieldForAppSecActivation(const plugin::Difference& difference);

}  // namespace orbisk::appsec_provider
