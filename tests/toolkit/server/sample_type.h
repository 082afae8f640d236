// Types for testing the wire formats.
#pragma once

#include <vector>

#include "toolkit/value/schema.h"

namespace orbisk::test {

tf::Type CollectionOf(tf::Type::Kind kind, tf::Type element);
tf::Type ObjectOf(std::vector<tf::MemberSchema> members);

// One member of every kind: the bool `b`, the list of numbers `l`, the map of strings `m`, the number `n`, the single
// block `o`, the string `s`, and the set of blocks `z`. Both blocks hold the string `s`, and `z` the list of blocks
// `y`.
const tf::Type& SampleType();

}  // namespace orbisk::test
