// orbisk_loadsteer_asmap, orbisk_loadsteer_cidrmap and orbisk_loadsteer_geomap: maps that send each client to a
// datacenter by where its request comes from. One implementation; the kinds differ in the record, the set of keys that
// an assignment lists, and how assignments reach the state. The ID is the domain, a colon and the map's name.
#include <span>
#include <utility>

#include <fmt/format.h>

#include "apiclient/loadsteer/datacenter.h"
#include "apiclient/loadsteer/maps.h"
#include "core/getters.h"
#include "providers/loadsteer/lists.h"
#include "providers/loadsteer/object_id.h"
#include "providers/loadsteer/product.h"
#include "providers/loadsteer/wait.h"

namespace orbisk::loadsteer_provider {
namespace {

using namespace plugin;
using loadsteer::DatacenterBase;

// The client's operations on one kind of map, and the member that lists an assignment's keys.
template <class MapT, class KeyT, auto kKeys, auto kGet, auto kCreate, auto kUpdate, auto kDelete>
struct Kind {
  using Map = MapT;
  using Key = KeyT;
  static auto& Keys(typename decltype(Map::Assignments)::value_type& a) { return a.*kKeys; }
  static const auto& Keys(const typename decltype(Map::Assignments)::value_type& a) { return a.*kKeys; }
  static Result<Map> Get(const Meta& meta, const Context& ctx, const ObjectAddress& at) {
    return (Client(meta).*kGet)(ctx, at.name, at.domain);
  }
  static auto Create(const Meta& meta, const Context& ctx, const Map& map, std::string_view domain) {
    return (Client(meta).*kCreate)(ctx, map, domain);
  }
  static auto Update(const Meta& meta, const Context& ctx, const Map& map, std::string_view domain) {
    return (Client(meta).*kUpdate)(ctx, map, domain);
  }
  static auto Delete(const Meta& meta, const Context& ctx, const Map& map, std::string_view domain) {
    return (Client(meta).*kDelete)(ctx, map, domain);
  }
};

using loadsteer::AsAssignment;
using loadsteer::CidrAssignment;
using loadsteer::GeoAssignment;
using AsKind = Kind<loadsteer::AsMap, int64_t, &AsAssignment::AsNumbers, &loadsteer::Client::GetAsMap,
                    &loadsteer::Client::CreateAsMap, &loadsteer::Client::UpdateAsMap, &loadsteer::Client::DeleteAsMap>;
using CidrKind =
    Kind<loadsteer::CidrMap, std::string, &CidrAssignment::Blocks, &loadsteer::Client::GetCidrMap,
         &loadsteer::Client::CreateCidrMap, &loadsteer::Client::UpdateCidrMap, &loadsteer::Client::DeleteCidrMap>;
using GeoKind =
    Kind<loadsteer::GeoMap, std::string, &GeoAssignment::Countries, &loadsteer::Client::GetGeoMap,
         &loadsteer::Client::CreateGeoMap, &loadsteer::Client::UpdateGeoMap, &loadsteer::Client::DeleteGeoMap>;

struct MapType {
  std::string_view name;
  std::string_view word;                            // "asMap": the word of its messages.
  std::string_view log_name;                        // Of its callbacks' logs.
  std::string_view gone_on_delete, delete_refused;  // What a delete says when it finds no map, or is refused.
  std::string_view keys;                            // The set attribute of an assignment.
  Attribute key_set;
  bool default_as_attribute;  // Declared as an attribute of object type rather than as a block.
  bool in_state_order;        // Assignments follow the state's order; else the platform's.
  bool always_replace;        // Assignments left out are sent as none, even when the plan has not changed them.
  bool null_assignment;       // A new map without assignments sends one null in their place.
  Callback create, read, update, remove, import;
};

template <class K>
typename K::Key KeyOf(const tf::Value& value) {
  if constexpr (std::is_same_v<typename K::Key, int64_t>) {
    return value.Int();
  } else {
    return value.String();
  }
}

template <class K>
std::vector<typename decltype(K::Map::Assignments)::value_type> AssignmentsFrom(const tf::Value& blocks,
                                                                                std::string_view keys) {
  std::vector<typename decltype(K::Map::Assignments)::value_type> assignments;
  for (const tf::Value& block : blocks.Elements()) {
    auto& assignment = assignments.emplace_back();
    assignment.Datacenter = {.Nickname = block["nickname"].String(),
                             .DatacenterId = static_cast<int>(block["datacenter_id"].Int())};
    auto& listed = K::Keys(assignment).emplace();
    for (const tf::Value& key : block[keys].Elements()) listed.push_back(KeyOf<K>(key));
  }
  return assignments;
}

// The configuration over `base`. Assignments left out and unchanged keep the platform's, unless the kind always
// replaces them; a default datacenter left out keeps the base's.
template <class K>
typename K::Map populateMapObject(const MapType& type, const ResourceView& d, typename K::Map base) {
  if (const std::string name = d.String("name"); !name.empty()) base.Name = name;
  auto assignments = AssignmentsFrom<K>(d.Get("assignment"), type.keys);
  if (!assignments.empty() || type.always_replace || d.HasChange("assignment")) {
    base.Assignments = assignments;
    base.NullAssignments = 0;
  }
  if (const tf::Value dc = d.Get("default_datacenter"); !dc.Elements().empty()) {
    const int id = static_cast<int>(dc[0]["datacenter_id"].Int());
    base.DefaultDatacenter = DatacenterBase{.Nickname = id != 0 ? dc[0]["nickname"].String() : "", .DatacenterId = id};
  }
  return base;
}

template <class K>
tf::Value BlockOf(const MapType& type, const typename decltype(K::Map::Assignments)::value_type& assignment) {
  return tf::Value::Object(
      {{"datacenter_id", tf::Value(int64_t{assignment.Datacenter.DatacenterId})},
       {"nickname", tf::Value(assignment.Datacenter.Nickname)},
       {std::string(type.keys), tf::Value(K::Keys(assignment).value_or(std::vector<typename K::Key>{}))}});
}

template <class K>
Status populateTerraformMapState(const MapType& type, ResourceData& d, const typename K::Map& map) {
  TRY(d.Set("name", tf::Value(map.Name)));
  auto assignments = map.Assignments;
  if (type.in_state_order) {
    assignments = InStateOrder(d.Get("assignment"), "datacenter_id", std::move(assignments),
                               [](const auto& a) { return tf::Value(int64_t{a.Datacenter.DatacenterId}); });
  }
  std::vector<tf::Value> blocks;
  for (const auto& assignment : assignments) blocks.push_back(BlockOf<K>(type, assignment));
  TRY(d.Set("assignment", tf::Value::List(std::move(blocks))));
  // A map without a default datacenter has none in state.
  if (!map.DefaultDatacenter) return d.Set("default_datacenter", tf::Value::List({}));
  return d.Set(
      "default_datacenter",
      tf::Value::List({tf::Value::Object({{"datacenter_id", tf::Value(int64_t{map.DefaultDatacenter->DatacenterId})},
                                          {"nickname", tf::Value(map.DefaultDatacenter->Nickname)}})}));
}

// Create only. The well-known default datacenter for maps is made when the domain lacks it.
Status validateDefaultDC(const Context& ctx, const Meta& meta, const tf::Value& dc, std::string_view domain) {
  if (dc.Elements().empty()) return Error("default Datacenter invalid");
  const int id = static_cast<int>(dc[0]["datacenter_id"].Int());
  if (id == 0) return Error("default Datacenter ID invalid");
  const auto found = Client(meta).GetDatacenter(ctx, id, domain);
  if (found.ok()) return {};
  if (!found.error().Is(api::ErrNotFound)) {
    return Errorf("MapCreate Unexpected error verifying Default Datacenter exists: {}", found.error().Text());
  }
  if (id != loadsteer::kMapsDefaultDatacenterID) return Errorf("Default Datacenter {} does not exist", id);
  const auto made = Client(meta).CreateMapsDefaultDatacenter(ctx, domain);
  if (!made.ok()) return Errorf("MapCreate failed on Default Datacenter check: {}", made.error().Text());
  return {};
}

// The platform's message as it stands: it is data, never a format.
Status Denied(const Context& ctx, const std::optional<loadsteer::ResponseStatus>& status) {
  if (!status || status->PropagationStatus != "DENIED") return {};
  ctx.Log().Error("{}", status->Message);
  return Error(status->Message);
}

std::span<const MapType> Types();

template <class K>
constexpr size_t kRowOf = 0;
template <>
constexpr size_t kRowOf<CidrKind> = 1;
template <>
constexpr size_t kRowOf<GeoKind> = 2;

template <class K>
const MapType& TypeOf() {
  return Types()[kRowOf<K>];
}

template <class K>
Status MapRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const MapType& type = TypeOf<K>();
  ctx.Log().Debug("Reading {}: {}", type.word, d.Id());
  const ObjectAddress address = TRY(ParseResourceStringID(d.Id()));
  const auto map = TRY(K::Get(meta, ctx, address).Titled(fmt::format("{} Read error", type.word)));
  return populateTerraformMapState<K>(type, d, map);
}

// The ID is stored as soon as the platform has the map, so that a failed wait taints it and a stopped one keeps it.
template <class K>
Status MapCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  const MapType& type = TypeOf<K>();
  const std::string domain = TRY(GetStringValue("domain", d));
  const std::string name = TRY(GetStringValue("name", d));
  ctx.Log().Info("Creating {} [{}] in domain [{}]", type.word, name, domain);
  TRY(validateDefaultDC(ctx, meta, d.Get("default_datacenter"), domain).Titled("Default datacenter validation error"));
  // INTENDED: a new map goes out with a null link, and an AS or geographic one with a null assignment unless it lists
  // its own.
  typename K::Map base{
      .DefaultDatacenter = DatacenterBase{}, .Name = name, .NullAssignments = type.null_assignment, .NullLinks = 1};
  const auto proposed = populateMapObject<K>(type, d, base);
  const auto created = TRY(K::Create(meta, ctx, proposed, domain).Titled(fmt::format("{} Create failed", type.word)));
  TRY(Denied(ctx, created.Status));
  d.SetId(ObjectID(domain, created.Resource ? created.Resource->Name : proposed.Name));
  TRY(AwaitPropagation(ctx, d, domain, meta, fmt::format("{} Create", type.word))
          .Titled(fmt::format("{} Create failed", type.word)));
  if (!ctx.Err().ok()) return {};
  return MapRead<K>(ctx, d, meta);
}

template <class K>
Status MapUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  const MapType& type = TypeOf<K>();
  ctx.Log().Debug("UPDATE {}: {}", type.word, d.Id());
  const ObjectAddress address = TRY(ParseResourceStringID(d.Id()));
  // Either would write a second map while the state kept the first.
  for (const std::string_view key : {"domain", "name"}) {
    if (d.HasChange(key)) return Errorf("once the {} is created, updating its {} is not allowed", type.word, key);
  }
  const auto current = TRY(K::Get(meta, ctx, address).Titled(fmt::format("{} Update Read error", type.word)));
  const auto proposed = populateMapObject<K>(type, d, current);
  const auto status =
      TRY(K::Update(meta, ctx, proposed, address.domain).Titled(fmt::format("{} Update error", type.word)));
  TRY(Denied(ctx, status));
  TRY(AwaitPropagation(ctx, d, address.domain, meta, fmt::format("{} Update", type.word))
          .Titled(fmt::format("{} Update failed", type.word)));
  if (!ctx.Err().ok()) return {};
  return MapRead<K>(ctx, d, meta);
}

template <class K>
Status MapDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  const MapType& type = TypeOf<K>();
  ctx.Log().Debug("Deleting {}: {}", type.word, d.Id());
  const ObjectAddress address = TRY(ParseResourceStringID(d.Id()));
  const auto current = TRY(K::Get(meta, ctx, address).Titled(type.gone_on_delete));
  const auto status = TRY(K::Delete(meta, ctx, current, address.domain).Titled(type.delete_refused));
  TRY(Denied(ctx, status));
  TRY(AwaitPropagation(ctx, d, address.domain, meta, fmt::format("{} Delete", type.word))
          .Titled(fmt::format("{} Delete failed", type.word)));
  d.SetId("");
  return {};
}

template <class K>
Status MapImport(const Context& ctx, ResourceData& d, const Meta& meta) {
  const MapType& type = TypeOf<K>();
  ctx.Log().Info("{} [{}] Import", type.word, d.Id());
  const ObjectAddress address = TRY(ParseResourceStringID(d.Id()));
  const auto map = TRY(K::Get(meta, ctx, address));
  TRY(d.Set("domain", tf::Value(address.domain)));
  TRY(d.Set("wait_on_complete", tf::Value(true)));
  TRY(populateTerraformMapState<K>(type, d, map));
  ctx.Log().Info("{} [{}] [{}] Imported", type.word, d.Id(), map.Name);
  return {};
}

template <class K>
MapType Row(std::string_view name, std::string_view word, std::string_view log_name,
            std::pair<std::string_view, std::string_view> delete_failures, std::string_view keys, Attribute key_set,
            bool default_as_attribute, bool in_state_order, bool always_replace) {
  // A kind that always replaces its assignments starts a new map with none; the others with a null one.
  const bool null_assignment = !always_replace;
  return {name,
          word,
          log_name,
          delete_failures.first,
          delete_failures.second,
          keys,
          std::move(key_set),
          default_as_attribute,
          in_state_order,
          always_replace,
          null_assignment,
          MapCreate<K>,
          MapRead<K>,
          MapUpdate<K>,
          MapDelete<K>,
          MapImport<K>};
}

// INTENDED: AS assignments come back in the platform's order, CIDR ones are always replaced.
std::span<const MapType> Types() {
  static const MapType types[] = {
      Row<AsKind>("orbisk_loadsteer_asmap", "asMap", "resourceLOADSTEERv1ASmap",
                  {"asMap doesn't exist", "asMap Delete failed"}, "as_numbers", SetOf(Int()).Required(), true, false,
                  false),
      Row<CidrKind>("orbisk_loadsteer_cidrmap", "cidrMap", "resourceLOADSTEERCidrMap",
                    {"cidrMap doesn't exist", "cidrMap Delete failed"}, "blocks", SetOf(String()).Optional(), false,
                    true, true),
      Row<GeoKind>("orbisk_loadsteer_geomap", "geoMap", "resourceLOADSTEERv1Geomap",
                   {"geoMap Delete Read error", "geoMap Delete error"}, "countries", SetOf(String()).Optional(), true,
                   true, false),
  };
  return types;
}

Resource DefineMap(const MapType& type) {
  Attribute default_dc =
      ListOf(Block{{"datacenter_id", Int().Required()}, {"nickname", String().Optional()}}).Required().MaxItems(1);
  if (type.default_as_attribute) default_dc = default_dc.AsAttribute();
  const Block assignment = {
      {"datacenter_id", Int().Required()},
      {"nickname", String().Required()},
      {std::string(type.keys), type.key_set},
  };
  return {
      .schema = {{"domain", String().Required()},
                 {"name", String().Required()},
                 {"wait_on_complete", Bool().Optional().Default(true)},
                 {"default_datacenter", default_dc},
                 {"assignment", ListOf(assignment)
                                    .Optional()
                                    .Suppress(SameInAnyOrder("assignment", "datacenter_id", std::string(type.keys)))}},
      .create = type.create,
      .read = type.read,
      .update = type.update,
      .remove = type.remove,
      .import = type.import,
      .log = {kLogTag, type.log_name},
  };
}

}  // namespace

std::vector<tf::Entry<tf::ResourceType>> NewMapResources() { return RegisterFamily(Types(), DefineMap); }

}  // namespace orbisk::loadsteer_provider
