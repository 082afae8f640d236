#include "core/modifiers.h"

#include <algorithm>

namespace orbisk {
namespace {

using framework::AttributePlan;

bool BothKnown(const AttributePlan& attribute) {
  return !attribute.state.IsNull() && !attribute.plan.IsNull() && attribute.plan.IsWhollyKnown();
}

bool EachHasItsLike(const tf::Value& set, const tf::Value& others, const SameText& same) {
  return std::ranges::all_of(set.Elements(), [&](const tf::Value& element) {
    return std::ranges::any_of(others.Elements(),
                               [&](const tf::Value& other) { return same(other.String(), element.String()); });
  });
}

}  // namespace

framework::PlanModifier PreventStringUpdate() {
  return [](const AttributePlan& attribute) -> Status {
    if (attribute.state.IsNull() || attribute.plan == attribute.state) return {};
    return Failure("Update not Supported", fmt::format("updating field `{}` is not possible", attribute.path.Text()));
  };
}

framework::PlanModifier StringUseStateIf(SameText same) {
  return [same = std::move(same)](AttributePlan& attribute) -> Status {
    if (BothKnown(attribute) && same(attribute.plan.String(), attribute.state.String()))
      attribute.plan = attribute.state;
    return {};
  };
}

framework::PlanModifier SetUseStateIf(SameText same) {
  return [same = std::move(same)](AttributePlan& attribute) -> Status {
    if (BothKnown(attribute) && EachHasItsLike(attribute.plan, attribute.state, same) &&
        EachHasItsLike(attribute.state, attribute.plan, same)) {
      attribute.plan = attribute.state;
    }
    return {};
  };
}

}  // namespace orbisk
