// The product's resource IDs, numbers and names joined by ":", which core/identifiers.h splits and reads, and the plan
// checks that keep an existing resource on the object that its ID names: no attribute forces a replacement, so a
// change of one that the ID holds fails the plan.
#pragma once

#include <initializer_list>
#include <string_view>

#include "core/identifiers.h"  // splitID and ParseNumber.
#include "core/refusal.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::crawlgate_provider {

// `config_id`, read as GetIntValue reads it, and refused where it does not fit the configuration numbers of the
// version helpers, so that it is never taken for another configuration.
Result<int> GetConfigID(const plugin::ResourceView& d);

// `security_policy_id`, read as GetStringValue reads it, and refused at its line where it is empty.
Result<std::string> GetPolicyID(const plugin::ResourceView& d);

// What a data source that reads the policy only once it has the configuration's latest version, as its read is
// ordered, says of it on its page: a read that refuses an empty one after that read.
inline constexpr plugin::FieldRules kPolicyReadAfterTheVersion = {
    .way = plugin::Only::kToRecord, .present = true, .read_first = "the configuration's latest version"};

// Refuses a plan that changes the attribute of a resource that has an ID, as in "config_id value 43 specified in
// configuration differs from resource ID's value 42". A value not yet known is checked once it is.
Status verifyIDUnchanged(const Context& ctx, const plugin::ResourceDiff& diff, const Meta& meta,
                         std::string_view attribute);

// The checks of these attributes, all run, their refusals listed together: "1 error occurred:\n\t* ...\n\n", with
// the way out as the detail: a refusal at plan stops a destroy and a replacement too. `destroy` says whether the type's
// destroy removes the object or only forgets it, which the way out's replacement words tell.
plugin::CustomizeDiff VerifyIDsUnchanged(std::initializer_list<std::string_view> attributes,
                                         Destroy destroy = Destroy::kDeletes);

}  // namespace orbisk::crawlgate_provider
