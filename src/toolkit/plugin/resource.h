// Plugin-style resources and data sources: a schema and callbacks. A callback's failure becomes one error diagnostic.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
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

// Runs every step and reports all failures together, as one list of their summaries: "1 error occurred:\n\t* ...\n\n",
// or "2 errors occurred:\n\t* ...\n\t* ...\n\n". Their details, in the same order, are the list's detail.
CustomizeDiff All(std::vector<CustomizeDiff> steps);

// Stops at the first failure.
CustomizeDiff Sequence(std::vector<CustomizeDiff> steps);

// Names a type for the server, which calls `define` when it first needs it.
tf::Entry<tf::ResourceType> Register(std::string_view name, std::function<Resource()> define);
tf::Entry<tf::DataSourceType> Register(std::string_view name, std::function<DataSource()> define);

// One implementation serving a family of types from a table made at run time: a type for each row, named by the
// row's `name`. The rows live as long as the process, and `define` is called for a row when its type is first needed.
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

// The type that `define` declares: what the function of a listed type returns.
//   std::unique_ptr<const tf::ResourceType> NewZoneResource() { return plugin::Build(resourceDNSv2Zone); }
inline std::unique_ptr<const tf::ResourceType> Build(std::function<Resource()> define) {
  return Register({}, std::move(define)).build();
}
inline std::unique_ptr<const tf::DataSourceType> Build(std::function<DataSource()> define) {
  return Register({}, std::move(define)).build();
}

// The same as a listed type's function: {"orbisk_dns_zone", plugin::Built<resourceDNSv2Zone>}.
template <auto define>
auto Built() {
  return Build(define);
}

namespace detail {

template <auto rows, size_t row, auto define>
auto BuildRow() {
  return Build([] { return define(*rows(row)); });
}

template <auto rows, auto define, size_t... row>
consteval auto ListRows(auto name, std::index_sequence<row...>) {
  using Type = typename decltype(BuildRow<rows, 0, define>())::element_type;
  return std::array<tf::Listed<std::remove_const_t<Type>>, sizeof...(row)>{
      {{name(row), &BuildRow<rows, row, define>}...}};
}

// A family's names and rows differ: a fault of the program, which building the schema's answer finds.
[[noreturn]] inline void FamilyDiffers(std::string_view name) {
  throw std::logic_error("the family's names and rows differ at " + std::string(name));
}

}  // namespace detail

// One implementation serving a family of types from a table of constant rows: a type for each row, named by the row's
// `name`, which `define` declares when that type is first needed.
//   constinit const tf::Listing<tf::ResourceType> kSequenceResources = plugin::kFamily<kKinds, Define>;
template <const auto& rows, auto define>
inline constexpr auto kFamily = detail::ListRows<[](size_t row) { return &rows[row]; }, define>(
    [](size_t row) { return rows[row].name; }, std::make_index_sequence<std::size(rows)>());

// The same for rows that cannot be constant, which `rows()` makes on first use: their names are listed apart, in the
// order of the rows, and each is checked against its row when its type is built.
//   constinit const tf::Listing<tf::ResourceType> kMapResources = plugin::kNamedFamily<kNames, Types, DefineMap>;
template <const auto& names, auto rows, auto define>
inline constexpr auto kNamedFamily = detail::ListRows<[](size_t row) {
  const auto all = rows();
  if (all.size() != std::size(names) || all[row].name != names[row]) detail::FamilyDiffers(names[row]);
  return &all[row];
},
                                                      define>([](size_t row) { return std::string_view(names[row]); },
                                                              std::make_index_sequence<std::size(names)>());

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
