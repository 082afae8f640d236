#include "core/refusal.h"

#include <fmt/format.h>

namespace orbisk {

void WarnOfRefusal(plugin::ResourceDiff& d, std::string_view reason, std::string way_out) {
  d.Warn(fmt::format("The apply will refuse this change: {}", reason), std::move(way_out));
}

void WarnOfRefusal(plugin::ResourceDiff& d, const Error& refusal) {
  WarnOfRefusal(d, refusal.Summary(), std::string(refusal.Detail()));
}

// A tainted object is planned as a new one, with nothing for the plan to refuse.
std::string WayOutOfPlanRefusal(std::string_view keep, std::string_view object) {
  return fmt::format(
      "{0}. To replace the {1} with one made from this configuration, run `terraform taint <its address>` and then "
      "`terraform apply`. This refusal also stops `terraform destroy` and `terraform apply -replace`, which plan "
      "against the configuration as it stands; `terraform destroy -refresh=false` destroys the {1} all the same.",
      keep, object);
}

}  // namespace orbisk
