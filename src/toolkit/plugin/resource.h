// Plugin-style resources and data sources: a schema and callbacks. A callback's failure becomes one error diagnostic.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "toolkit/plugin/resource_data.h"
#include "toolkit/plugin/schema.h"
#include "toolkit/value/provider.h"

namespace orbisk::plugin {

using Callback = std::function<Status(const Context&, ResourceData&, const Meta&)>;
using CustomizeDiff = std::function<Status(const Context&, ResourceDiff&, const Meta&)>;

// Changes stored attributes of one schema version into those of the next.
using StateUpgrader = std::function<Status(Json& attributes)>;

struct Timeouts {
  std::optional<Duration> create;
  std::optional<Duration> read;
  std::optional<Duration> update;
  std::optional<Duration> remove;    // "delete"
  std::optional<Duration> fallback;  // "default"
};

// What each callback's log entries, and the requests made with its context, carry: tag=<name><callback>, where the
// callback is Create, Read, Update, Delete or Import. Nothing without a tag.
struct Logging {
  std::string_view tag;
  std::string_view name;  // "resourceDNSZone", say.
};

struct Resource {
  Block schema;
  Callback create;
  Callback read;
  Callback update;  // Without one, a change that forces no replacement fails.
  Callback remove;  // Without one, the resource is only forgotten.
  Callback import;  // Finds the import ID in Id(). Without one, an import fails.
  CustomizeDiff customize_diff;
  Timeouts timeouts;
  std::vector<StateUpgrader> upgraders;  // From version 0 on; their number is the schema's version.
  std::string description;
  std::string deprecation;
  Logging log;
};

struct DataSource {
  Block schema;
  Callback read;
  Timeouts timeouts;
  int64_t schema_version = 0;  // Only published: Terraform reads a data source afresh, and never has one upgraded.
  std::string description;
  std::string deprecation;
  Logging log;
};

// The importer that leaves everything to the read.
Status ImportStatePassthrough(const Context& ctx, ResourceData& d, const Meta& meta);

// Runs every step and reports all failures together, as one list: "1 error occurred:\n\t* ...\n\n", or
// "2 errors occurred:\n\t* ...\n\t* ...\n\n".
CustomizeDiff All(std::vector<CustomizeDiff> steps);

// Stops at the first failure.
CustomizeDiff Sequence(std::vector<CustomizeDiff> steps);

// Names a type for the server, which calls `define` when it first needs it.
tf::Entry<tf::ResourceType> Register(std::string_view name, std::function<Resource()> define);
tf::Entry<tf::DataSourceType> Register(std::string_view name, std::function<DataSource()> define);

// One implementation serving a family of types from a table: a type for each row, named by the row's `name`. The rows
// live as long as the process, and `define` is called for a row when its type is first needed.
template <class Row, class Define>
auto RegisterFamily(std::span<const Row> rows, Define define) {
  using Declared = std::invoke_result_t<Define, const Row&>;
  std::vector<decltype(Register(std::string_view(), std::function<Declared()>()))> entries;
  entries.reserve(rows.size());
  for (const Row& row : rows) {
    entries.push_back(Register(row.name, std::function<Declared()>([&row, define] { return define(row); })));
  }
  return entries;
}

// The callbacks of a family's row: `bind(Create)` is the callback that calls Create(row, ctx, d, meta).
template <class Row>
auto RowCallbacks(const Row& row) {
  return [&row](Status (*callback)(const Row&, const Context&, ResourceData&, const Meta&)) {
    return
        [&row, callback](const Context& ctx, ResourceData& d, const Meta& meta) { return callback(row, ctx, d, meta); };
  };
}

// For a provider block.
tf::Schema Publish(const Block& block);
tf::Diagnostics Validate(const Block& block, const tf::Value& config);

}  // namespace orbisk::plugin
