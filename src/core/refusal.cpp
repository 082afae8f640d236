#include "core/refusal.h"

#include <fmt/format.h>

namespace orbisk {

void WarnOfRefusal(plugin::ResourceDiff& d, std::string_view reason, std::string way_out) {
  WarnOfRefusal(d, {}, reason, std::move(way_out));
}

void WarnOfRefusal(plugin::ResourceDiff& d, std::string_view attribute, std::string_view reason, std::string way_out) {
  d.Warn(fmt::format("The apply will refuse this change: {}", reason), std::move(way_out), std::string(attribute));
}

void WarnOfRefusal(plugin::ResourceDiff& d, const Error& refusal) {
  WarnOfRefusal(d, refusal.Attribute(), refusal.Summary(), std::string(refusal.Detail()));
}

namespace {

// Terraform keeps an object tainted when the create that was to replace it fails, and would replace it again.
constexpr std::string_view kStillTainted =
    "still tainted, so that the next apply would replace it again: `terraform untaint <its address>` keeps it as it is";

// A tainted object is planned as a new one, with nothing for the plan to refuse. Terraform destroys it before it makes
// the new one unless the block asks for the reverse.
std::string ByReplacement(std::string_view object, Destroy destroy) {
  const std::string taint = fmt::format(
      "To replace the {} with one made from this configuration, run `terraform taint <its address>` and then "
      "`terraform apply`.",
      object);
  if (destroy == Destroy::kForgets) {
    return fmt::format(
        "{} The replacement forgets this {} before it makes the new one: its destroy leaves it on the platform as it "
        "is, so a create that fails leaves it there and out of the state. `lifecycle {{ create_before_destroy = true "
        "}}` in its block makes the new one first and keeps this one in the state if that fails, {}.",
        taint, object, kStillTainted);
  }
  // Making the new one first works only where both may exist at once.
  return fmt::format(
      "{} The replacement removes this {} before it makes the new one, so a create that fails leaves neither; where "
      "the two may exist at once, `lifecycle {{ create_before_destroy = true }}` in its block makes the new one first "
      "and keeps this one if that fails, {}.",
      taint, object, kStillTainted);
}

// What the detail says between keeping the object and getting past the refusal with a destroy.
std::string PastByOtherMeans(std::string_view object, PastRefusal past, Destroy destroy) {
  switch (past) {
    case PastRefusal::kReplace:
      return ByReplacement(object, destroy);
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

std::string WayOutOfPlanRefusal(std::string_view keep, std::string_view object, PastRefusal past, Destroy destroy) {
  // A destroy without the refresh plans from the state alone, which this refusal does not see. The taint's words say
  // already what a destroy that forgets leaves; otherwise they are said here.
  const std::string left = destroy == Destroy::kForgets && past != PastRefusal::kReplace
                               ? fmt::format(" (its destroy leaves the {} on the platform as it is)", object)
                               : "";
  return fmt::format(
      "{}. {} This refusal also stops `terraform destroy` and `terraform apply -replace`, which plan against the "
      "configuration as it stands; `terraform destroy -target=<its address> -refresh=false` destroys the {} and what "
      "depends on it{}, and `terraform destroy -refresh=false` the whole configuration.",
      keep, PastByOtherMeans(object, past, destroy), object, left);
}

std::string PageNoteOfPlanRefusal(std::string_view refused, std::string_view object) {
  return fmt::format(
      "{} is refused at plan, which stops every plan of the configuration, `terraform destroy` included; `terraform "
      "destroy -target=<its address> -refresh=false` destroys the {} and what depends on it all the same, and "
      "`terraform destroy -refresh=false` the whole configuration.",
      refused, object);
}

std::string RemovedBeforeItsReplacement(std::string_view object) {
  return fmt::format(
      "The replacement removes this {0} before it makes the new one, so a create that is refused leaves no {0}; "
      "`lifecycle {{ create_before_destroy = true }}` in its block makes the new one first and keeps this one if that "
      "is refused.",
      object);
}

std::string WayOutOfNewObjectRefusal(std::string_view fix) {
  // Terraform plans every object of a configuration before it destroys any; without the refresh it plans from the
  // state, which holds no new object.
  return fmt::format(
      "{}, or remove its block. Until then this refusal stops every plan of the configuration, that of `terraform "
      "destroy` too, which plans each block as it stands first; `terraform destroy -refresh=false` destroys the "
      "configuration's other objects all the same.",
      fix);
}

}  // namespace orbisk
