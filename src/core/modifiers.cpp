#include "core/modifiers.h"

#include <algorithm>
#include <vector>

namespace orbisk {
namespace {

using framework::AttributePlan;

bool BothKnown(const AttributePlan& attribute) {
  return !attribute.state.IsNull() && !attribute.plan.IsNull() && attribute.plan.IsWhollyKnown();
}

// Whether the two sets are the same as wholes: each element of one pairs with its own element of the other. The
// predicates in use are equivalences, so taking the first free match never misses a pairing.
bool SameUnder(const tf::Value& planned, const tf::Value& stored, const SameText& same) {
  const auto& elements = stored.Elements();
  if (planned.Elements().size() != elements.size()) return false;
  std::vector<bool> taken(elements.size());
  return std::ranges::all_of(planned.Elements(), [&](const tf::Value& element) {
    for (size_t i = 0; i < elements.size(); ++i) {
      if (taken[i] || !same(elements[i].String(), element.String())) continue;
      taken[i] = true;
      return true;
    }
    return false;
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
    if (BothKnown(attribute) && SameUnder(attribute.plan, attribute.state, same)) attribute.plan = attribute.state;
    return {};
  };
}

}  // namespace orbisk
