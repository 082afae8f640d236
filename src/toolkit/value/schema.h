// A schema as Terraform sees it, whichever style declared it. Immutable once built; blocks may be shared.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbisk::tf {

struct BlockSchema;

// The values that a check accepts, where it accepts no others.
struct AcceptedValues {
  std::vector<std::string> values;  // As a configuration writes them; numbers in decimal.
  bool ignore_case = false;
};

// What a reference page says of a member besides its description. The schema call carries none of it, so the build
// leaves it beside the provider for the docs step.
struct MemberPage {
  // What the records that the value goes into ask of it before any request, where the schema does not, joined as a
  // page says it after "takes only" (record::AskedOf): "a value that is no greater than 65535".
  struct Asked {
    std::string taken;          // Empty where nothing is said.
    bool unsaid = false;        // A check of them says nothing of what it takes (record::Field::Says).
    bool after_a_read = false;  // Checked only after a read: "before it writes anything".
    std::string read_first;     // What that read reads, where a page names it: "the configuration's latest version".
    bool by_create = false;     // Only the create checks it: an update sends it as it stands, or not at all.
  };

  bool replaces = false;  // A change of it replaces the object.
  std::shared_ptr<const AcceptedValues> accepted;
  bool accepted_of_elements = false;  // The values are those of each element, not of the whole.
  std::string note;                   // What a change of it does that a plan does not show; it tells the whole.
  // Worked out when the page is written, so that building a type builds no record's table.
  std::function<Asked()> asked;
  // For a block whose rows go into records that the request carries unchecked: its members' records' checks do not
  // run, and the page says none of them.
  bool unchecked_inside = false;
};

struct Type {
  enum class Kind { kString, kNumber, kBool, kList, kSet, kMap, kObject };

  Kind kind = Kind::kString;
  std::shared_ptr<const Type> element;        // Of a list, set or map.
  std::shared_ptr<const BlockSchema> object;  // Of an object: only its members' names and types count.
};

// An attribute or a nested block. A block's type is an object, or a list or set of objects.
struct MemberSchema {
  std::string name;
  Type type;
  std::string description;
  bool is_block = false;
  bool required = false;
  bool optional = false;
  bool computed = false;
  bool sensitive = false;
  bool deprecated = false;
  int64_t min_items = 0;
  int64_t max_items = 0;
  std::shared_ptr<const MemberPage> page;  // Null where a page says no more.
};

struct BlockSchema {
  std::vector<MemberSchema> members;  // Sorted by name, like the members of a Value.
};

struct Schema {
  int64_t version = 0;
  std::shared_ptr<const BlockSchema> block;
  std::string description;
  bool deprecated = false;
};

}  // namespace orbisk::tf
