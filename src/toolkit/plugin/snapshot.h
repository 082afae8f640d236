// The attributes of one resource, read by dotted key and written by name. Not thread-safe, not even for reading.
#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "toolkit/plugin/definition.h"

namespace orbisk::plugin {

struct Located {
  const Definition* attribute = nullptr;  // Null for a key that the schema does not have.
  tf::Value value;
};

// What lies at the key, as it is: null past the end of a list, and unknown inside an unknown value.
Located Locate(const Definition& attribute, const tf::Value& value, std::string_view key);

// A loose value in the form that the named attribute stores, with zero for what is missing inside it.
// Fails for an undeclared name or a wrong type.
Result<tf::Value> Conform(const Definition& resource, std::string_view name, const tf::Value& value);

using Writes = std::map<std::string, tf::Value, std::less<>>;

// The resource, which may be null, as an object with the written attributes replaced.
tf::Value Overlaid(const Definition& resource, const tf::Value& object, const Writes& writes);

class Snapshot {
 public:
  Snapshot(const Definition& resource, tf::Value object) : resource_(resource), object_(std::move(object)) {}

  // With zero for null and unknown. Null for a key that the schema does not have.
  tf::Value Get(std::string_view key) const;

  bool IsKnown(std::string_view key) const;

  // The value must conform to the attribute.
  void Write(std::string_view name, tf::Value value);

  const Writes& writes() const { return writes_; }

 private:
  const tf::Value& Current(std::string_view name) const;

  const Definition& resource_;
  tf::Value object_;
  Writes writes_;

  // A suppressor may read a whole collection once for each of its elements.
  mutable std::map<std::string_view, tf::Value> filled_;
};

}  // namespace orbisk::plugin
