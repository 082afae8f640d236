// The type of a member of a family whose objects sit in a security configuration, most of them in one of its
// security policies: how each such family makes a type of its row, and the frame of the type's callbacks, which begin
// by finding their target and the version that they work on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"
#include "providers/appsec/common/written_places.h"

namespace orbisk::appsec_provider {

// Where a callback works: the configuration, the version that it reads or writes there, and the policy and the object
// where the member's ID names them.
struct Target {
  int config = 0;
  int version = 0;
  std::string policy;
  int64_t object = 0;       // The object that the ID ends in, by its number,
  std::string object_text;  // or as the ID writes it, where the family takes it as text.
};

// How a family's IDs are written: the configuration's number, then after a ":" each part that the form has.
struct IDForm {
  enum Object : uint8_t { kNoObject, kNumber, kText };

  std::string_view text;  // "configID:securityPolicyID", which a refusal of a malformed ID names.
  bool policy = true;     // The policy follows the configuration.
  Object object = kNoObject;
};

// The target of the ID, its version not yet chosen. A malformed ID is refused in the words of splitID and ParseNumber;
// an ID of the configuration alone is parsed as its number.
Result<Target> TargetOf(std::string_view id, const IDForm& form);

// The ID of the target.
std::string IDOf(const Target& target, const IDForm& form);

// A callback's first log line: `entry`, the member's `log` and the callback, as in "in resourcePenaltyBoxRead".
void LogEntry(const Context& ctx, std::string_view log, std::string_view callback, std::string_view entry = "in ");

// The opening of a read: the target of the ID at the latest version.
Result<Target> ReadTarget(const Context& ctx, const plugin::ResourceData& d, const Meta& meta, const IDForm& form);

// The opening of an update or a delete: the target of the ID at the version that writes go to, whose choice `writer`
// names in its log.
Result<Target> WriteTarget(const Context& ctx, const plugin::ResourceData& d, const Meta& meta, const IDForm& form,
                           std::string_view writer);

// What a create reads besides `config_id`.
struct CreateInputs {
  std::string_view object;  // The attribute of the object, where the form ends in one that a create reads.
  bool tolerant = false;    // An absent input reads as zero.
  // The client's checks of the write's record that need no version, run on the inputs before the version is chosen.
  Status (*checked)(const Target& inputs) = nullptr;
};

// The opening of a create: the configuration of `config_id`, the policy of `security_policy_id` where the form has one,
// and the object where `inputs` names its attribute, each refused before any request where it is absent; then its
// `checked`; then the version that writes go to.
Result<Target> CreateTarget(const Context& ctx, const plugin::ResourceData& d, const Meta& meta, const IDForm& form,
                            std::string_view writer, const CreateInputs& inputs = {});

// The callbacks that serve every member of a family, each called with the member's row.
template <class Row>
struct FamilyCallbacks {
  using Callback = Status (*)(const Row&, const Context&, plugin::ResourceData&, const Meta&);
  Callback create;
  Callback read;
  Callback update;
  Callback remove;
};

// The member's type: the family's callbacks bound to its row, an import by the ID as it stands, a plan refused that
// would move the object to another configuration or policy, and its log named by the row's `log`. A destroy of the
// place that a create of the same apply has written sends nothing (written_places.h). `destroy` is the
// row's: whether the member's destroy removes the object or only forgets it.
template <class Row>
plugin::Resource ScopedType(const Row& row, plugin::Block schema, const FamilyCallbacks<Row>& callbacks,
                            std::string description, Destroy destroy = Destroy::kDeletes) {
  const auto bind = plugin::RowCallbacks(row);
  return {
      .schema = std::move(schema),
      .create = NotingCreate(std::string(row.log), bind(callbacks.create)),
      .read = bind(callbacks.read),
      .update = bind(callbacks.update),
      .remove = SparingDestroy(std::string(row.log), bind(callbacks.remove)),
      .import = plugin::ImportStatePassthrough,
      .customize_diff = plugin::All({VerifyIDUnchangedOf(destroy)}),
      .description = std::move(description),
      .log = {kLogTag, row.log},
  };
}

// The rows of an object in a security configuration, before its own; a read writes them from its Target. Unless the
// create is `tolerant` (CreateInputs), it refuses a 0 configuration, and the page says so.
plugin::Block InConfiguration(const plugin::Block& own, bool tolerant = false);

// The rows of an object in a security policy, before its own; a read writes them from its Target. Unless the create
// is `tolerant`, it refuses a 0 configuration and an empty policy, and the page says so; a `tolerant` create leaves
// them to the client's checks, of the version's read and of its CreateInputs::checked, and the page says so too.
plugin::Block InPolicy(const plugin::Block& own, bool tolerant = false);

}  // namespace orbisk::appsec_provider
