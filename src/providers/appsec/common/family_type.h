// The type of a member of a family whose objects sit in a security configuration, most of them in one of its
// security policies: how each such family makes a type of its row.
#pragma once

#include <string>
#include <utility>

#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"

namespace orbisk::appsec_provider {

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
// would move the object to another configuration or policy, and its log named by the row's `log`.
template <class Row>
plugin::Resource ScopedType(const Row& row, plugin::Block schema, const FamilyCallbacks<Row>& callbacks,
                            std::string description) {
  const auto bind = plugin::RowCallbacks(row);
  return {
      .schema = std::move(schema),
      .create = bind(callbacks.create),
      .read = bind(callbacks.read),
      .update = bind(callbacks.update),
      .remove = bind(callbacks.remove),
      .import = plugin::ImportStatePassthrough,
      .customize_diff = plugin::All({VerifyIDUnchanged}),
      .description = std::move(description),
      .log = {kLogTag, row.log},
  };
}

// The rows of an object in a security policy, before its own; a read writes them from the target of its ID, a record
// with the fields `config` and `policy`.
template <class Target>
plugin::Block InPolicy(const plugin::Block& own) {
  const plugin::Block place = {
      {"config_id", ConfigIDRow().Field(&Target::config, plugin::Only::kToState)},
      {"security_policy_id", PolicyIDRow().Field(&Target::policy, plugin::Only::kToState)},
  };
  return place.With(own);
}

}  // namespace orbisk::appsec_provider
