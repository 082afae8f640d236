// Which elements of sets are the same element. The work grows with the size of the sets, never with its square.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "toolkit/plugin/definition.h"

namespace orbisk::plugin {

// For each element, the position of the candidate that is the same element; none is matched twice. They match by the
// set's hash function, or else by their members, leaving out the computed ones that the element does not give.
std::vector<std::optional<size_t>> MatchElements(const Definition& set, std::span<const tf::Value> elements,
                                                 std::span<const tf::Value> candidates);

// The other collection arranged so that the same position or key finds the same element as in this one, or null.
tf::Value Counterparts(const Definition& attribute, const tf::Value& collection, const tf::Value& other);

// The collection without the known elements whose hash an earlier one has, if it has a hash function.
tf::Value WithoutRepeats(const Definition& attribute, const tf::Value& collection);

}  // namespace orbisk::plugin
