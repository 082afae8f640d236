// Plan modifiers: steps that may change what is planned for one attribute, ask for a replacement or refuse the plan.
#pragma once

#include <functional>

#include "base/result.h"
#include "toolkit/value/path.h"
#include "toolkit/value/value.h"

namespace orbisk::framework {

struct AttributePlan {
  tf::Path path;
  tf::Value config;
  tf::Value state;

  // Terraform accepts the configured value or the stored one as a whole; where none is configured, any.
  tf::Value plan;

  bool creating = false;    // The resource has no state yet.
  bool new_object = false;  // Nor has the block around the attribute, as when an element is added.
  bool requires_replace = false;
};

// Not run for a destroy. A failure points at the attribute.
using PlanModifier = std::function<Status(AttributePlan&)>;

// Plans the stored value, even a null one, for an attribute that is not configured and would be unknown.
Status UseStateForUnknown(AttributePlan& attribute);

// Replaces the resource when the plan, as modified so far, differs from the state.
Status RequiresReplace(AttributePlan& attribute);

}  // namespace orbisk::framework
