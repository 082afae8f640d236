// What it takes for a value to conform to a type, in whichever encoding it travels.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "toolkit/value/schema.h"
#include "toolkit/value/value.h"

namespace orbisk::tf {

// How a walk came to a value. It lives on the stack and costs nothing until there is an error to word.
struct Trail {
  const Trail* parent = nullptr;
  std::string_view name;
  std::optional<size_t> index;

  Trail Into(std::string_view member) const { return {this, member}; }
  Trail Into(size_t position) const { return {this, {}, position}; }

  // "rule.0.name: <problem>".
  Error Fault(std::string_view problem) const;

  // "rule.0.name: expected a string, found <found>".
  Error Mismatch(const Type& expected, std::string_view found) const;
};

// The type of a whole resource, data source or provider block.
Type ObjectType(const Schema& schema);

// A list or a set, as the type says.
Value Collection(const Type& type, std::vector<Value> elements);

// What stands for a member that is missing or null: an empty list or set of blocks, and otherwise null.
Value Absent(const MemberSchema& member);

// An object with all of the block's members, from their values in the block's order.
Value CompleteObject(const BlockSchema& block, std::vector<Value> values);

std::optional<size_t> MemberPosition(const BlockSchema& block, std::string_view name);

// The same, trying `expected` first: Terraform sends an object's members in the order of their names, which is the
// block's, so that a decoder that expects the member after the last one it read mostly finds it with one comparison.
std::optional<size_t> MemberPosition(const BlockSchema& block, std::string_view name, size_t expected);

}  // namespace orbisk::tf
