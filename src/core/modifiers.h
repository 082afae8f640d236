// The plan modifiers that framework-style resources share:
//
//   ATTRIBUTE(GroupID, "group_id").Modify(StringUseStateIf(EqualUpToPrefixFunc("grp_"))).Modify(PreventStringUpdate())
#pragma once

#include "core/replacer.h"
#include "toolkit/framework/modifiers.h"

namespace orbisk {

// Refuses a plan that differs from the stored text, once there is one. An unknown differs.
framework::PlanModifier PreventStringUpdate();

// Plans the stored text when same(planned, stored) holds.
framework::PlanModifier StringUseStateIf(SameText same);

// Plans the stored set of texts when each element of either set has its like in the other. Otherwise the configured
// set stays whole: Terraform rejects a mixture of the two.
framework::PlanModifier SetUseStateIf(SameText same);

}  // namespace orbisk
