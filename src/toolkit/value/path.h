// Where a value lies within a resource.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orbisk::tf {

struct BlockSchema;
class Value;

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

  // A path as a configuration writes it: "liveness_settings.port", "data_centers[1].percent", `headers["Host"]`, or
  // as the plugin style keys it, "rule.0.name". Brackets around any other text name an element of a set by what
  // tells it apart ("data_centers[datacenter_id = 3131]"), which becomes a kSetElement. The path ends where the text
  // stops reading as one.
  static Path Configured(std::string_view text);

  // The same path as the schema has it: an element of a set is a kSetElement, a key of a map a kKey, and a block
  // that a configuration writes once ("liveness_settings.port") its first element. The one element of a set of at
  // most one block, or of a set that the configuration holds one of, takes no step, which is how Terraform finds its
  // block. `config` is the configuration that the path is in, where it is at hand. It ends before a step that the
  // schema does not declare, which Terraform could not place.
  [[nodiscard]] Path On(const BlockSchema& block, const Value* config = nullptr) const;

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
