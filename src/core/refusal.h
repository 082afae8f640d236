// A change that an object cannot take in place: the plan warns of it and goes on, and the update refuses it before any
// request, in its own words and with the same way out.
//
// Terraform plans a destroy, a replacement (`-replace`) and an import against the configuration as it stands, and
// tells the provider none of them, so an error at plan would stop each of them too. A plan that already replaces the
// object warns of nothing: the new object takes the change. A tainted object is planned as a new one.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/plugin/resource_data.h"

namespace orbisk {

// Summary "The apply will refuse this change: <reason>", and the way out as the detail.
void WarnOfRefusal(plugin::ResourceDiff& d, std::string_view reason, std::string way_out);
// The same of the update's refusal, made with Failure(reason, way_out).
void WarnOfRefusal(plugin::ResourceDiff& d, const Error& refusal);

// What gets past a refusal that stays in the plan, besides keeping the object.
enum class PastRefusal {
  kReplace,      // A tainted object is planned as a new one, which the refusal lets pass.
  kDestroyOnly,  // A new object would be refused, or could not be made, as this one is.
  kForget,       // This provider cannot manage the object: `terraform state rm` leaves it on the platform.
};

// The detail of a refusal that stays in the plan: `keep` says how to keep the object, such as "Set `group_id` back to
// 12 to keep this stream", and `object` names it ("stream"). Since it stops a destroy and a replacement too, it says
// what gets past them.
std::string WayOutOfPlanRefusal(std::string_view keep, std::string_view object,
                                PastRefusal past = PastRefusal::kReplace);

// For a way out that offers `terraform apply -replace`: Terraform does not tell the provider of the replacement.
inline constexpr std::string_view kReplacementWarnsToo =
    "The replacement's plan shows this warning too, and its apply makes the change.";

}  // namespace orbisk
