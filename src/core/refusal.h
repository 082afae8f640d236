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
// The same at the attribute that the change is of, as a configuration writes it ("group_id"), so that Terraform points
// at its line.
void WarnOfRefusal(plugin::ResourceDiff& d, std::string_view attribute, std::string_view reason, std::string way_out);
// The same of the update's refusal, made with Failure(reason, way_out), at the attribute that it names (Error::At).
void WarnOfRefusal(plugin::ResourceDiff& d, const Error& refusal);

// What gets past a refusal that stays in the plan, besides keeping the object.
enum class PastRefusal {
  kReplace,      // A tainted object is planned as a new one, which the refusal lets pass.
  kDestroyOnly,  // A new object would be refused, or could not be made, as this one is.
  kForget,       // This provider cannot manage the object: `terraform state rm` leaves it on the platform.
};

// What the object's destroy does on the platform, which says what a replacement that fails half-way costs.
enum class Destroy {
  kDeletes,  // The object is removed: a create that fails after it leaves neither.
  kForgets,  // The object stays as it is, and only the state lets go of it.
};

// The detail of a refusal that stays in the plan: `keep` says how to keep the object, such as "Set `group_id` back to
// 12 to keep this stream", and `object` names it ("stream"). Since it stops a destroy and a replacement too, it says
// what gets past them: a destroy of this object alone or of the whole configuration, each without the refresh.
std::string WayOutOfPlanRefusal(std::string_view keep, std::string_view object,
                                PastRefusal past = PastRefusal::kReplace, Destroy destroy = Destroy::kDeletes);

// The detail of a refusal at the plan of an object not yet made: `fix` says what lets it be made, such as "Set
// `product_id`". The plan of a new object stops every plan of the configuration, that of `terraform destroy` too.
std::string WayOutOfNewObjectRefusal(std::string_view fix);

// What a page says of a refusal that stays in the plan: `refused` names it ("A change of it"), and `object` the object
// ("property"), as WayOutOfPlanRefusal does.
std::string PageNoteOfPlanRefusal(std::string_view refused, std::string_view object);

// What a replacement costs where its create may be refused, as a plan that cannot tell warns of it: "The replacement
// removes this policy before it makes the new one, ...", with `create_before_destroy` as what keeps the object.
std::string RemovedBeforeItsReplacement(std::string_view object);

// For a way out that offers `terraform apply -replace`: Terraform does not tell the provider of the replacement.
inline constexpr std::string_view kReplacementWarnsToo =
    "The replacement's plan shows this warning too, and its apply makes the change.";

}  // namespace orbisk
