/*
 * Replaces null and unknown parts of a value according to the schema, and compares values on that
 * basis. Filled puts the result of Zero wherever something is missing, and Same compares two
 * values after filling both, so null and an empty string are no difference. Values that need no
 * change are returned whole instead of being rebuilt where that is cheap to tell.
 */
#include "toolkit/plugin/zero.h"

#include <algorithm>

namespace orbisk::plugin {
namespace {

using tf::Value;

bool IsMissing(const Value& value) { return value.IsNull() || value.IsUnknown(); }

// True of the commonest large collections, which are then shared instead of rebuilt.
bool HoldsOnlyGivenScalars(const Definition& attribute, const Value& collection) {
  const Definition& element = *attribute.element;
  // Maps are turned down because only the elements of lists and sets are looked at below. Nested
  // elements could have gaps further inside.
  if (attribute.kind == Kind::kMap || element.element || element.block) return false;
  return std::ranges::none_of(collection.Elements(), IsMissing);
}

}  // namespace

Value Zero(const Definition& attribute) {
  switch (attribute.kind) {
    case Kind::kString:
      return "";
    case Kind::kInt:
    case Kind::kFloat:
      return 0;
    case Kind::kBool:
      return false;
    case Kind::kList:
      return Value::List({});
    case Kind::kSet:
      return Value::Set({});
    case Kind::kMap:
      return Value::Object({});
    case Kind::kObject:
      break;
  }
  // The zero of an object is kept ready in its block's definition.
  return attribute.block->definition().zero;
}

Value Filled(const Definition& attribute, const Value& value) {
  // A list of numbers with 5 and null becomes 5 and 0, while a list that is itself null becomes an
  // empty one.
  if (IsMissing(value)) return Zero(attribute);
  if (attribute.block) {
    return MapMembers(attribute, value, [](const Block::Member& member, const Value& given) {
      return Filled(member.second.definition(), given);
    });
  }
  if (!attribute.element || value.Size() == 0 || HoldsOnlyGivenScalars(attribute, value)) return value;
  return MapElements(attribute, value,
                     [&](const Value& element, const auto&) { return Filled(*attribute.element, element); });
}

Value WithoutUnknowns(const Definition& attribute, const Value& value) {
  if (value.IsUnknown()) return {};
  // Past this line something inside the value is unknown, so it is an object or a collection, and
  // the element's definition can be used below.
  if (value.IsWhollyKnown()) return value;
  if (attribute.block) {
    return MapMembers(attribute, value, [](const Block::Member& member, const Value& given) {
      return WithoutUnknowns(member.second.definition(), given);
    });
  }
  return MapElements(attribute, value,
                     [&](const Value& element, const auto&) { return WithoutUnknowns(*attribute.element, element); });
}

bool Same(const Definition& attribute, const Value& prior, const Value& wanted) {
  // An unknown wanted value must be ruled out first, since filling would make it look like zero.
  // The plain comparison spares equal values the filling.
  return wanted.IsWhollyKnown() && (prior == wanted || Filled(attribute, prior) == Filled(attribute, wanted));
}

}  // namespace orbisk::plugin
