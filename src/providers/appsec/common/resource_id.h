// The product's resource IDs, the numbers and names of an object joined by ":" in a fixed order, which
// core/identifiers.h splits and reads, and the plan check that keeps an existing resource from moving to another
// configuration or security policy.
#pragma once

#include <optional>
#include <string>

#include "core/identifiers.h"  // splitID and ParseNumber.
#include "core/refusal.h"
#include "core/refused_values.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::appsec_provider {

// A change of an attribute that the resource ID holds.
struct IDChange {
  std::string attribute;
  std::string reason;  // "config_id value 43254 specified in configuration differs from resource ID's value 43253"
  std::string held;    // The value that the state holds, as a configuration writes it; empty for none.
};

// The change of `config_id` or `security_policy_id` of an existing resource, if the plan makes one. A value not yet
// known is checked once it is. Setting `security_policy_id` where the state holds none, or taking it away, passes.
std::optional<IDChange> ChangedID(const plugin::ResourceView& d);

// For a setting whose level its ID fixes: the change that adds `security_policy_id` to an existing resource or takes
// it away, in the words of ChangedID, which lets both pass.
std::optional<IDChange> ChangedLevel(const plugin::ResourceView& d);

// "Set `config_id` back to 43253", or "Leave `security_policy_id` out" where the state holds none.
std::string SetBack(const IDChange& change);

// Refuses a plan that makes the change of ChangedID, with the way out as its detail: a refusal at plan stops a
// destroy and a replacement too.
Status VerifyIDUnchanged(const Context& ctx, plugin::ResourceDiff& diff, const Meta& meta);

// The same of a type whose destroy does what `destroy` says, which the way out's replacement words tell, with what
// else a replacement of the type leaves said after them.
plugin::CustomizeDiff VerifyIDUnchangedOf(Destroy destroy, std::string replacement_leaves = {});

// Warns at plan of each value of the record that the create refuses before any request: the fields that its rows mark
// present, which GetRecord refuses as "value not found: <attribute>", and the client's findings. `kUpdateToo` where
// the update reads the record so as well.
template <class Record, bool kUpdateToo = false>
Status WarnOfRefusedWrite(const Context&, plugin::ResourceDiff& d, const Meta&) {
  if (kUpdateToo || MakesObject(d)) WarnOfRefusedRecord<Record>(d);
  return {};
}

}  // namespace orbisk::appsec_provider
