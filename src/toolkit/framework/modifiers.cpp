/*
 * Modifiers that edit the given AttributePlan in place.
 */
#include "toolkit/framework/modifiers.h"

namespace orbisk::framework {

Status UseStateForUnknown(AttributePlan& attribute) {
  // A block without stored state keeps its unknown, which would otherwise become null.
  if (!attribute.new_object && attribute.plan.IsUnknown() && attribute.config.IsNull())
    attribute.plan = attribute.state;
  return {};
}

Status RequiresReplace(AttributePlan& attribute) {
  if (!attribute.creating && attribute.plan != attribute.state) attribute.requires_replace = true;
  return {};
}

}  // namespace orbisk::framework
