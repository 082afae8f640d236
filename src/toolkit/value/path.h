// Where a value lies within a resource.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orbisk::tf {

class Path {
 public:
  struct Step {
    // Terraform cannot point into a set, so on the wire a path stops before its first kSetElement.
    enum class Kind { kAttribute, kKey, kIndex, kSetElement };

    Kind kind;
    std::string name;
    int64_t index = 0;

    bool operator==(const Step&) const = default;
  };

  [[nodiscard]] Path Attribute(std::string_view name) const;
  [[nodiscard]] Path Key(std::string_view key) const;
  [[nodiscard]] Path Index(int64_t index) const;
  [[nodiscard]] Path SetElement(int64_t position) const;

  const std::vector<Step>& steps() const { return steps_; }

  // The name in the last attribute step; empty when there is none.
  std::string_view AttributeName() const;

  // "rule.0.name".
  std::string Text() const;

  bool operator==(const Path&) const = default;

 private:
  Path Then(Step step) const;

  std::vector<Step> steps_;
};

}  // namespace orbisk::tf
