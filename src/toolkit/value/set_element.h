// How a configuration lets an element of a set of blocks be found, which the plan's order does not: by what its
// members hold. Both styles name a finding inside such an element so ("data_centers[origin_id = \"dc_b\"].percent").
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/value/schema.h"
#include "toolkit/value/value.h"

namespace orbisk::tf {

// The element at `position` of the set `set`, whose `elements` have the block `block`: `data_centers[origin_id =
// "dc_b"]`, by the first member that no other element holds the same, or else by all that it sets, joined by ", ", or
// else by its position; the set alone where it holds no other. A member that tells elements apart is a known text,
// number or bool that is not zero, not secret and not computed only. The members that `refused` names tell it only
// where nothing else does: the findings are of them, and an element named by the very value refused would read as if
// that value were right.
std::string ElementOfSet(std::string_view set, const BlockSchema& block, std::span<const Value> elements,
                         size_t position, const std::vector<std::string_view>& refused = {});

// The same, then the rest of the path, whose first member is the one refused: "location" and "capacity.value" give
// `location[comments = "west"].capacity.value`.
std::string InElementOfSet(std::string_view set, const BlockSchema& block, std::span<const Value> elements,
                           size_t position, std::string_view rest);

}  // namespace orbisk::tf
