// The places where a create of this run has written a setting. Terraform runs one provider for a whole apply, so a
// replacement that makes the new object first (`create_before_destroy`) writes the setting at the very place that the
// old object's destroy would then reset to the default: that destroy leaves the place as the new one wrote it.
#pragma once

#include <string>

#include "toolkit/plugin/resource.h"

namespace orbisk::appsec_provider {

// The create, noting the ID of each object that it makes, by the type's `log` name and the provider's settings.
plugin::Callback NotingCreate(std::string type, plugin::Callback create);

// The destroy of a setting whose destroy restores a default, sending nothing for an object whose ID a create of this
// run has made: the setting there is the new object's.
plugin::Callback SparingDestroy(std::string type, plugin::Callback remove);

}  // namespace orbisk::appsec_provider
