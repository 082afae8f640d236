/*
 * Builds nested types for the tests from the inside out. Elements and members are held by shared
 * pointer, so copies of a type share what lies inside it.
 */
#include "tests/toolkit/server/sample_type.h"

namespace orbisk::test {

using enum tf::Type::Kind;

tf::Type CollectionOf(tf::Type::Kind kind, tf::Type element) {
  return {.kind = kind, .element = std::make_shared<tf::Type>(std::move(element))};
}

tf::Type ObjectOf(std::vector<tf::MemberSchema> members) {
  return {.kind = kObject, .object = std::make_shared<tf::BlockSchema>(tf::BlockSchema{std::move(members)})};
}

// Made once, on the first call, and shared by reference afterwards. The order of the statics
// matters, since the later ones take in the earlier.
const tf::Type& SampleType() {
  static const tf::Type leaf = ObjectOf({{"s", {kString}}});
  static const tf::Type branch =
      ObjectOf({{"s", {kString}}, {.name = "y", .type = CollectionOf(kList, leaf), .is_block = true}});
  static const tf::Type sample = ObjectOf({
      {"b", {kBool}},
      {"l", CollectionOf(kList, {kNumber})},
      {"m", CollectionOf(kMap, {kString})},
      {"n", {kNumber}},
      {.name = "o", .type = leaf, .is_block = true},
      {"s", {kString}},
      {.name = "z", .type = CollectionOf(kSet, branch), .is_block = true},
  });
  return sample;
}

}  // namespace orbisk::test
