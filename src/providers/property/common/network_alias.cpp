#include "providers/property/common/network_alias.h"

#include "apiclient/propctl/network.h"
#include "base/text.h"

namespace orbisk::property_provider {

Result<std::string> NetworkAlias(std::string_view network) {
  const std::string name = ToUpper(network);
  if (name == "STAGING" || name == "STAGE" || name == "STAG" || name == "S") return propctl::kStaging;
  if (name == "PRODUCTION" || name == "PROD" || name == "P") return propctl::kProduction;
  return Error("network not recognized");
}

}  // namespace orbisk::property_provider
