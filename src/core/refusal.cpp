#include "core/refusal.h"

#include <fmt/format.h>

namespace orbisk {

void WarnOfRefusal(plugin::ResourceDiff& d, std::string_view reason, std::string way_out) {
  d.Warn(fmt::format("The apply will refuse this change: {}", reason), std::move(way_out));
}

void WarnOfRefusal(plugin::ResourceDiff& d, const Error& refusal) {
  WarnOfRefusal(d, refusal.Summary(), std::string(refusal.Detail()));
}

namespace {

// What the detail says between keeping the object and getting past the refusal with a destroy.
std::string PastByOtherMeans(std::string_view object, PastRefusal past) {
  switch (past) {
    // A tainted object is planned as a new one, with nothing for the plan to refuse. Terraform removes it before it
    // makes the new one unless the block asks for the reverse, which works only where both may exist at once.
    case PastRefusal::kReplace:
      return fmt::format(
          "To replace the {0} with one made from this configuration, run `terraform taint <its address>` and then "
          "`terraform apply`. The replacement removes this {0} before it makes the new one, so a create that fails "
          "leaves neither; where the two may exist at once, `lifecycle {{ create_before_destroy = true }}` in its "
          "block makes the new one first and keeps this one if that fails.",
          object);
    case PastRefusal::kDestroyOnly:
      return "A replacement does not get past it.";
    case PastRefusal::kForget:
      return fmt::format(
          "This provider cannot manage the {}: to leave it on the platform and manage it here no longer, run "
          "`terraform state rm <its address>` and remove its block.",
          object);
  }
  return {};
}

}  // namespace

std::string WayOutOfPlanRefusal(std::string_view keep, std::string_view object, PastRefusal past) {
  return fmt::format(
      "{}. {} This refusal also stops `terraform destroy` and `terraform apply -replace`, which plan against the "
      "configuration as it stands; `terraform destroy -refresh=false` destroys the {} all the same.",
      keep, PastByOtherMeans(object, past), object);
}

}  // namespace orbisk
