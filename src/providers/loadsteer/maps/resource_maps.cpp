// orbisk_loadsteer_asmap, orbisk_loadsteer_cidrmap and orbisk_loadsteer_geomap: maps that send each client to a
// datacenter by where its request comes from. One implementation; the kinds differ in the record, the set of keys that
// an assignment lists, and how assignments reach the state. The ID is the domain, a colon and the map's name.
#include <span>
#include <utility>

#include <fmt/format.h>

#include "apiclient/loadsteer/datacenter.h"
#include "apiclient/loadsteer/maps.h"
#include "core/getters.h"
#include "core/logged.h"
#include "providers/loadsteer/common/descriptions.h"
#include "providers/loadsteer/common/kept_for_life.h"
#include "providers/loadsteer/common/lists.h"
#include "providers/loadsteer/common/log_lines.h"
#include "providers/loadsteer/common/object_id.h"
#include "providers/loadsteer/common/product.h"
#include "providers/loadsteer/common/wait.h"

namespace orbisk::loadsteer_provider {
namespace {

using namespace plugin;
using loadsteer::DatacenterBase;

// The client's operations on one kind of map, and the member that lists an assignment's keys.
template <class MapT, class KeyT, auto kKeys, auto kGet, auto kCreate, auto kUpdate, auto kDelete>
struct Kind {
  using Map = MapT;
  using Key = KeyT;
  // Applies the member pointer kKeys, so the shared code reaches AsNumbers, Blocks or Countries
  // under one name. What it yields is an optional list: AssignmentsFrom fills it with emplace(),
  // and BlockOf reads it with value_or().
  static auto& Keys(typename decltype(Map::Assignments)::value_type& a) { return a.*kKeys; }
  static const auto& Keys(const typename decltype(Map::Assignments)::value_type& a) { return a.*kKeys; }
  // Takes the address as parsed from an ID and passes the name before the domain, the order that
  // the client's getters expect.
  static Result<Map> Get(const Meta& meta, const Context& ctx, const ObjectAddress& at) {
    return (Client(meta).*kGet)(ctx, at.name, at.domain);
  }
  // The return type is left to the client's method because the operations differ: MapCreate reads
  // Status and Resource from this result, while MapUpdate and MapDelete take theirs as the status
  // itself.
  static auto Create(const Meta& meta, const Context& ctx, const Map& map, std::string_view domain) {
    return (Client(meta).*kCreate)(ctx, map, domain);
  }
  static auto Update(const Meta& meta, const Context& ctx, const Map& map, std::string_view domain) {
    return (Client(meta).*kUpdate)(ctx, map, domain);
  }
  // Wants the map's record, not just its name, which is why MapDelete fetches the map before it
  // deletes it.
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

// The words of one kind's log lines, each spelt as the kind has always spelt it; an empty one is not written. {0} is
// the ID, or the first argument, {1} the second.
struct MapLines {
  std::string_view creating;        // name, domain
  std::string_view proposed;        // record
  std::string_view create_refused;  // error
  std::string_view create_status;   // status
  std::string_view generated;       // ID
  std::string_view reading;         // ID
  std::string_view read_bad_id;     // ID, error
  std::string_view read_failed;     // error
  std::string_view updating;        // ID
  std::string_view update_bad_id;   // ID, error
  // These take, in order: the error, the current record, the proposed record, the error and the
  // status.
  std::string_view update_read_failed, before, after, update_refused, update_status;
  // Handed to AwaitPropagation as it stands, not used as a format, so it must hold no
  // placeholders.
  std::string_view update_wait;    // What the wait's lines begin with.
  std::string_view deleting;       // ID
  std::string_view delete_bad_id;  // ID, error
  // These take the error, the record about to be deleted, the error and the status.
  std::string_view delete_read_failed, deleting_record, delete_refused, delete_status;
  std::string_view delete_wait;
  std::string_view importing;            // ID
  std::string_view imported;             // ID, name
  bool denial_logged;                    // By an update or a delete; a create reports it only.
  std::string_view assignments_not_set;  // The configuration lists none: the getter's error.
  std::string_view no_default;           // The configuration gives no default datacenter: the getter's error.
  // Together with `merge` and `state_lists_none` it is read only under MapType::in_state_order. A
  // kind that keeps the platform's order can leave the three empty.
  std::string_view merge_log_name;       // Of the assignments' merge into the state, for the kinds that merge.
  MergeLines merge;
  std::string_view state_lists_none;  // The state lists no assignments yet: the getter's error.
};

// The fields not named here stay empty and write nothing. A refused AS create, for example, leaves
// no line from create_refused, though its error is still returned. `update_bad_id` picks {0}, the
// ID, and `delete_bad_id` picks {1}, the error, from the same two arguments of AddressOf.
constexpr MapLines kAsLines{
    .creating = "Creating asMap [{}] in domain [{}]",
    .proposed = "Proposed New asMap: [{}]",
    .create_status = "asMap Create status: {}",
    .generated = "Generated asMap Id: {}",
    .reading = "Reading asMap: {}",
    .read_failed = "asMap Read error: {}",
    .updating = "UPDATE asMap: {}",
    .update_bad_id = "Invalid asMap ID: {0}",
    .update_read_failed = "asMap Update read error: {}",
    .before = "asMap BEFORE: {}",
    .after = "asMap PROPOSED: {}",
    .update_refused = "asMap pdate: {}",
    .update_status = "asMap Update status: {}",
    .update_wait = "ASmap Update",
    .deleting = "Deleting asMap: {}",
    .delete_bad_id = "[ERROR] ASmap Delete: {1}",
    .delete_read_failed = "ASmap Delete: {}",
    .deleting_record = "Deleting ASmap: {}",
    .delete_refused = "ASmap Delete: {}",
    .delete_status = "asMap Delete status: {}",
    .delete_wait = "asMap Delete",
    .importing = "asMap [{}] Import",
    .imported = "asMap [{}] [{}] Imported",
    .denial_logged = false,
    .assignments_not_set = "Assignment not set: {}",
    .no_default = "No default datacenter specified: {}",
};

// There is no `assignments_not_set` here, so a configuration without CIDR assignments passes
// unlogged. The two texts of `merge` go by position: first the line for a state entry that the
// platform did not return, with its key, then the one for objects left over.
constexpr MapLines kCidrLines{
    .creating = "Creating cidrMap [{}] in domain [{}]",
    .proposed = "Proposed New CidrMap: [{}]",
    .create_refused = "cidrMap Create failed: {}",
    .create_status = "cidrMap Create status: {}",
    .generated = "Generated cidrMap resource Id: {}",
    .reading = "Reading cidrMap: {}",
    .read_bad_id = "Invalid cidrMap ID: {0}",
    .read_failed = "cidrMap Read error: {}",
    .updating = "Updating cidrMap: {}",
    .update_bad_id = "Invalid cidrMap ID: {0}",
    .update_read_failed = "cidrMap Update read failed: {}",
    .before = "Updating cidrMap BEFORE: {}",
    .after = "Updating cidrMap PROPOSED: {}",
    .update_refused = "cidrMap Update failed: {}",
    .update_status = "CidrMap Update  status: {}",
    .update_wait = "cidrMap Update",
    .deleting = "Deleting cidrMap: {}",
    .delete_bad_id = "Invalid cidrMap ID: {0}",
    .delete_read_failed = "CidrMapDelete cidrMap doesn't exist: {}",
    .deleting_record = "Deleting cidrMap: {}",
    .delete_refused = "cidrMap Delete failed: {}",
    .delete_status = "cidrMap Delete status: {}",
    .delete_wait = "cidrMap Delete",
    .importing = "cidrMap [{}] Import",
    .imported = "cidrMap [{}] [{}] Imported",
    .denial_logged = false,
    .no_default = "No default datacenter specified: {}",
    .merge_log_name = "populateTerraformCidrAssignmentsState",
    .merge = {"Cidr Assignment {} NOT FOUND in returned LOADSTEER Object", "CIDR Assignment objects left..."},
    .state_lists_none = "Cidr Assignment list NOT FOUND in ResourceData: {}",
};

// Names neither `no_default` nor `state_lists_none`, so the getter's errors for those two cases go
// unwritten for this kind. `read_bad_id` and `update_bad_id` have no placeholder, and the ID and
// error that AddressOf passes do not show in them.
constexpr MapLines kGeoLines{
    .creating = "[Orbisk LOADSTEER] Creating geoMap [{}] in domain [{}]",
    .proposed = "Proposed New geoMap: [{}]",
    .create_refused = "geoMap Create failed: {}",
    .create_status = "geoMap Create status: {}",
    .generated = "Generated geoMap resource ID: {}",
    .reading = "Reading geoMap: {}",
    .read_bad_id = "Invalid geoMap ID",
    .read_failed = "geoMap Read error: {}",
    .updating = "Updating geoMap: {}",
    .update_bad_id = "Invalid geoMap ID",
    .update_read_failed = "geoMap Update failed: {}",
    .before = "Updating geoMap BEFORE: {}",
    .after = "Updating geoMap PROPOSED: {}",
    .update_refused = "geoMap Update failed: {}",
    .update_status = "geoMap Update  status: {}",
    .update_wait = "geoMap Update",
    .deleting = "Deleting geoMap: {}",
    .delete_bad_id = "Invalid geoMap ID: {0}",
    .delete_read_failed = "geoMap Delete failed: {}",
    .deleting_record = "Deleting geoMap: {}",
    .delete_refused = "geoMap Delete failed: {}",
    .delete_status = "geoMap Delete status: {}",
    .delete_wait = "geoMap Delete",
    .importing = "[Orbisk LOADSTEER] geoMap [{}] Import",
    .imported = "[Orbisk LOADSTEER] geoMap [{}] [{}] Imported",
    .denial_logged = true,
    .merge_log_name = "populateTerraformGeoAssignmentsState",
    .merge = {"Geo Assignment {} NOT FOUND in returned LOADSTEER Object", "Geo Assignment objects left..."},
};

// Splits the stored ID into domain and name. A failure is logged through `line`, with the ID as
// {0} and the error as {1}, and is then returned unchanged for the caller's TRY to pass on.
Result<ObjectAddress> AddressOf(const Context& ctx, std::string_view line, const ResourceView& d) {
  auto address = ParseResourceStringID(d.Id());
  if (!address.ok()) Say(ctx, LogLevel::kError, line, d.Id(), address.error().Text());
  return address;
}

// One row of Types(): what differs between the kinds at run time. Kind holds the compile-time
// half, the client's methods and the record types. The callbacks are instances of the templates
// below and find their own row again through TypeOf.
struct MapType {
  std::string_view name;
  std::string_view description;                     // The type's.
  std::string_view word;                            // "asMap": the word of its messages.
  std::string_view log_name;                        // Of its callbacks' logs.
  std::string_view gone_on_delete, delete_refused;  // What a delete says when it finds no map, or is refused.
  // Points at one of the constexpr tables above, which live as long as the program, so a row never
  // owns its lines.
  const MapLines* lines;
  std::string_view keys;  // The set attribute of an assignment.
  // The schema of the set named by `keys`. DefineMap places it in the assignment block under that
  // name, and AssignmentsFrom and BlockOf use the same name to read and write it.
  Attribute key_set;
  bool default_as_attribute;  // Declared as an attribute of object type rather than as a block.
  bool in_state_order;        // Assignments follow the state's order; else the platform's.
  bool always_replace;        // Assignments left out are sent as none, even when the plan has not changed them.
  bool null_assignment;       // A new map without assignments sends one null in their place.
  Callback create, read, update, remove, import;
};

// Reads one key of an assignment in the type that its record stores: AS numbers as integers, so
// 64496 stays a number, blocks and countries as text.
template <class K>
typename K::Key KeyOf(const tf::Value& value) {
  // The choice must be made at compile time. With a plain `if`, both returns would have to convert
  // to the one Key type, and an integer does not convert to std::string.
  if constexpr (std::is_same_v<typename K::Key, int64_t>) {
    return value.Int();
  } else {
    return value.String();
  }
}

// Turns the `assignment` blocks into the client's records, in the order that the blocks have.
// Duplicates are not looked for: two blocks for one datacenter give two records.
template <class K>
std::vector<typename decltype(K::Map::Assignments)::value_type> AssignmentsFrom(const tf::Value& blocks,
                                                                                std::string_view keys) {
  std::vector<typename decltype(K::Map::Assignments)::value_type> assignments;
  for (const tf::Value& block : blocks.Elements()) {
    auto& assignment = assignments.emplace_back();
    // The record holds the ID as an int while values carry 64 bits, hence the cast. BlockOf widens
    // it again on the way back.
    assignment.Datacenter = {.Nickname = block["nickname"].String(),
                             .DatacenterId = static_cast<int>(block["datacenter_id"].Int())};
    // emplace() makes the list present before any key is read. A CIDR block that gives no `blocks`
    // therefore yields an empty list in the record, not an absent one.
    auto& listed = K::Keys(assignment).emplace();
    for (const tf::Value& key : block[keys].Elements()) listed.push_back(KeyOf<K>(key));
  }
  return assignments;
}

// The configuration over `base`. Assignments left out and unchanged keep the platform's, unless the kind always
// replaces them; a default datacenter left out keeps the base's.
template <class K>
typename K::Map populateMapObject(const Context& ctx, const MapType& type, const ResourceView& d,
                                  typename K::Map base) {
  const MapLines& lines = *type.lines;
  // An empty name keeps the base's: the name just created under, or the one that the platform
  // returned before an update.
  if (const std::string name = d.String("name"); !name.empty()) base.Name = name;
  // This result only feeds the log. What is sent is decided below from the blocks themselves, so a
  // getter error does not stop the request.
  if (const auto listed = GetListValue("assignment", d); !listed.ok()) {
    Say(ctx, LogLevel::kError, lines.assignments_not_set, listed.error().Text());
  }
  auto assignments = AssignmentsFrom<K>(d.Get("assignment"), type.keys);
  // Say the configuration lists nothing, the plan changes nothing and the platform holds two
  // assignments. An AS update then skips this branch and sends the two back, while a CIDR update
  // enters it and sends an empty list.
  if (!assignments.empty() || type.always_replace || d.HasChange("assignment")) {
    base.Assignments = assignments;
    // The count goes to zero along with the replacement. A new AS map starts with NullAssignments
    // at 1, and without this line it would carry the null assignment beside the ones it lists.
    base.NullAssignments = 0;
  }
  const auto dc = GetListValue("default_datacenter", d);
  if (!dc.ok()) Say(ctx, LogLevel::kInfo, lines.no_default, dc.error().Text());
  // Both a getter error and an empty list end here, so the base's default datacenter stays as it
  // is. A create does not get this far with an empty list, because validateDefaultDC has refused
  // it.
  if (!dc.ok() || dc->Elements().empty()) return base;
  const int id = static_cast<int>((*dc)[0]["datacenter_id"].Int());
  if (id == 0) ctx.Log().Info("No Default Datacenter specified");
  // With ID 0 the nickname is dropped, and the record carries a default datacenter of ID 0 without
  // a name. Only an update can come here with 0, since a create has it refused by
  // validateDefaultDC.
  base.DefaultDatacenter = DatacenterBase{.Nickname = id != 0 ? (*dc)[0]["nickname"].String() : "", .DatacenterId = id};
  return base;
}

// The inverse of AssignmentsFrom for one record. Absent keys become an empty set in state rather
// than a null.
template <class K>
tf::Value BlockOf(const MapType& type, const typename decltype(K::Map::Assignments)::value_type& assignment) {
  return tf::Value::Object(
      {{"datacenter_id", tf::Value(int64_t{assignment.Datacenter.DatacenterId})},
       {"nickname", tf::Value(assignment.Datacenter.Nickname)},
       {std::string(type.keys), tf::Value(K::Keys(assignment).value_or(std::vector<typename K::Key>{}))}});
}

template <class K>
Status populateTerraformMapState(const MapType& type, ResourceData& d, const typename K::Map& map, const Meta& meta) {
  // `domain` is not written here, because the record is not asked for it: a create has it from the
  // configuration, and MapImport sets it from the ID.
  TRY(d.Set("name", tf::Value(map.Name)));
  // A copy, since the caller's map is const and the merge below takes the list by move.
  auto assignments = map.Assignments;
  if (type.in_state_order) {
    const MapLines& lines = *type.lines;
    if (const auto listed = GetListValue("assignment", d); !listed.ok()) {
      Say(meta.Log(kLogTag, lines.merge_log_name), LogLevel::kError, lines.state_lists_none, listed.error().Text());
    }
    // `assignment` is a list, where order counts, so the platform's records are laid out as the
    // state lists them. State and record are matched by datacenter ID, which the lambda returns as
    // the same kind of value as the block's `datacenter_id`.
    assignments = InStateOrder(meta.Log(kLogTag, lines.merge_log_name), lines.merge, d.Get("assignment"),
                               "datacenter_id", std::move(assignments),
                               [](const auto& a) { return tf::Value(int64_t{a.Datacenter.DatacenterId}); });
  }
  std::vector<tf::Value> blocks;
  for (const auto& assignment : assignments) blocks.push_back(BlockOf<K>(type, assignment));
  // Written even when it is empty, so that assignments removed on the platform leave the state
  // too.
  TRY(d.Set("assignment", tf::Value::List(std::move(blocks))));
  // A map without a default datacenter has none in state.
  if (!map.DefaultDatacenter) return d.Set("default_datacenter", tf::Value::List({}));
  // A list of one object, matching the schema, where `default_datacenter` is a list of at most one
  // item.
  return d.Set(
      "default_datacenter",
      tf::Value::List({tf::Value::Object({{"datacenter_id", tf::Value(int64_t{map.DefaultDatacenter->DatacenterId})},
                                          {"nickname", tf::Value(map.DefaultDatacenter->Nickname)}})}));
}

// Create only. The well-known default datacenter for maps is made when the domain lacks it.
Status validateDefaultDC(const Context& ctx, const Meta& meta, const tf::Value& dc, std::string_view domain) {
  // The two checks of the configuration come before the request, so a missing datacenter or an ID
  // of 0 fails without calling the platform.
  if (dc.Elements().empty()) return Error("default Datacenter invalid");
  const int id = static_cast<int>(dc[0]["datacenter_id"].Int());
  if (id == 0) return Error("default Datacenter ID invalid");
  const auto found = Client(meta).GetDatacenter(ctx, id, domain);
  if (found.ok()) return {};
  // Only a clear "not found" may go on to the creation below. Any other error says nothing about
  // whether the datacenter exists, so it is reported instead.
  if (!found.Is(api::ErrNotFound)) {
    return Errorf("MapCreate Unexpected error verifying Default Datacenter exists: {}", found.error().Text());
  }
  // Just one ID can be made on demand. Any other that the domain lacks must be created by the user
  // first.
  if (id != loadsteer::kMapsDefaultDatacenterID) return Errorf("Default Datacenter {} does not exist", id);
  // This makes the check a step with an effect: the datacenter is made before the map is sent, and
  // MapCreate does not remove it if the map is then refused.
  const auto made = Client(meta).CreateMapsDefaultDatacenter(ctx, domain);
  if (!made.ok()) return Errorf("MapCreate failed on Default Datacenter check: {}", made.error().Text());
  return {};
}

// Declared ahead to break a circle: the rows hold the callbacks, the callbacks call TypeOf, and
// TypeOf needs the rows.
std::span<const MapType> Types();

// The index of a kind's row in Types(). The primary template answers 0, the AS row, so a new kind
// needs its own specialization, and reordering the rows means changing these numbers.
template <class K>
constexpr size_t kRowOf = 0;
template <>
constexpr size_t kRowOf<CidrKind> = 1;
template <>
constexpr size_t kRowOf<GeoKind> = 2;

// The reference points into the static array of Types(), so it may be kept for the life of the
// program.
template <class K>
const MapType& TypeOf() {
  return Types()[kRowOf<K>];
}

// Refreshes the state from the platform, and also ends MapCreate and MapUpdate. Any error from the
// fetch, a map not found included, is returned before the state is touched, so the ID stays in
// place.
template <class K>
Status MapRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const MapType& type = TypeOf<K>();
  const MapLines& lines = *type.lines;
  Say(ctx, LogLevel::kDebug, lines.reading, d.Id());
  const ObjectAddress address = TRY(AddressOf(ctx, lines.read_bad_id, d));
  // LoggedAs writes the kind's line for a failure, and Titled then heads the returned error, as in
  // "asMap Read error".
  const auto map =
      TRY(LoggedAs(ctx, lines.read_failed, K::Get(meta, ctx, address)).Titled(fmt::format("{} Read error", type.word)));
  TRY(populateTerraformMapState<K>(type, d, map, meta));
  Say(ctx, LogLevel::kDebug, "READ {}", map);
  return {};
}

// The ID is stored as soon as the platform has the map, so that a failed wait taints it and a stopped one keeps it.
template <class K>
Status MapCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  const MapType& type = TypeOf<K>();
  // Both getters can fail, and they run before the first request, so an incomplete configuration
  // changes nothing on the platform.
  const std::string domain = TRY(GetStringValue("domain", d));
  const std::string name = TRY(GetStringValue("name", d));
  const MapLines& lines = *type.lines;
  Say(ctx, LogLevel::kInfo, lines.creating, name, domain);
  // Has to come before the map is sent, because it may create the default datacenter that the map
  // refers to.
  const Status valid = validateDefaultDC(ctx, meta, d.Get("default_datacenter"), domain);
  if (!valid.ok()) ctx.Log().Error("Default datacenter validation error: {}", valid.error());
  TRY(Status(valid).Titled("Default datacenter validation error"));
  // INTENDED: a new map goes out with a null link, and an AS or geographic one with a null assignment unless it lists
  // its own.
  typename K::Map base{
      .DefaultDatacenter = DatacenterBase{}, .Name = name, .NullAssignments = type.null_assignment, .NullLinks = 1};
  const auto proposed = populateMapObject<K>(ctx, type, d, base);
  Say(ctx, LogLevel::kDebug, lines.proposed, proposed);
  const auto created = TRY(LoggedAs(ctx, lines.create_refused, K::Create(meta, ctx, proposed, domain))
                               .Titled(fmt::format("{} Create failed", type.word)));
  Say(ctx, LogLevel::kDebug, lines.create_status, created.Status.value_or(loadsteer::ResponseStatus{}));
  // Must stay ahead of SetId: a denied create returns here, and no ID is stored for a map that was
  // not made.
  TRY(Denied(ctx, created.Status, std::nullopt));
  // Prefers the name in the platform's answer and falls back on the one sent if the answer holds
  // no resource. Domain `shop.example` and name `map` give the ID `shop.example:map`.
  d.SetId(ObjectID(domain, created.Resource ? created.Resource->Name : proposed.Name));
  Say(ctx, LogLevel::kDebug, lines.generated, d.Id());
  TRY(AwaitPropagation(ctx, d, domain, meta, fmt::format("{} Create", type.word))
          .Titled(fmt::format("{} Create failed", type.word)));
  // Ends with a read, so the state holds what the platform reports rather than what was sent.
  return MapRead<K>(ctx, d, meta);
}

// Reads the map, lays the configuration over it and sends the whole record back. The address comes
// from the stored ID, not from the `domain` and `name` attributes.
template <class K>
Status MapUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  const MapType& type = TypeOf<K>();
  const MapLines& lines = *type.lines;
  Say(ctx, LogLevel::kDebug, lines.updating, d.Id());
  const ObjectAddress address = TRY(AddressOf(ctx, lines.update_bad_id, d));
  // Placed before the first request, so a refused move leaves the platform as it was.
  TRY(RefuseChanges(d, {.word = type.word, .noun = "map"}, {"domain", "name"}));
  const auto current = TRY(LoggedAs(ctx, lines.update_read_failed, K::Get(meta, ctx, address))
                               .Titled(fmt::format("{} Update Read error", type.word)));
  Say(ctx, LogLevel::kDebug, lines.before, current);
  // Starting from the current record keeps what the configuration has no attribute for, such as
  // the map's links, which an update built from nothing would lose.
  const auto proposed = populateMapObject<K>(ctx, type, d, current);
  Say(ctx, LogLevel::kDebug, lines.after, proposed);
  const auto status = TRY(LoggedAs(ctx, lines.update_refused, K::Update(meta, ctx, proposed, address.domain))
                              .Titled(fmt::format("{} Update error", type.word)));
  Say(ctx, LogLevel::kDebug, lines.update_status, status);
  // For the geographic map a denial is logged as an error; for the other two it is returned
  // without a log level. In all three it ends the update before the wait.
  TRY(Denied(ctx, status, lines.denial_logged ? std::optional(LogLevel::kError) : std::nullopt));
  TRY(AwaitPropagation(ctx, d, address.domain, meta, lines.update_wait)
          .Titled(fmt::format("{} Update failed", type.word)));
  // Once the context has ended, the closing read is skipped and the update still counts as done,
  // because the platform has already taken the change by this point.
  if (!ctx.Err().ok()) return {};
  return MapRead<K>(ctx, d, meta);
}

// Either would write a second map while the state kept the first.
Status warnOfMove(const MapType& type, ResourceDiff& d) {
  // Runs at plan time and only warns; MapUpdate does the refusing. The two name the same
  // attributes and must be kept in step.
  WarnOfChanges(d, {.word = type.word, .noun = "map"}, {"domain", "name"});
  return {};
}

// Fetches the map first, because the client deletes by record. A map that is already gone
// therefore fails the delete, under the title in `gone_on_delete`.
template <class K>
Status MapDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  const MapType& type = TypeOf<K>();
  const MapLines& lines = *type.lines;
  Say(ctx, LogLevel::kDebug, lines.deleting, d.Id());
  const ObjectAddress address = TRY(AddressOf(ctx, lines.delete_bad_id, d));
  const auto current =
      TRY(LoggedAs(ctx, lines.delete_read_failed, K::Get(meta, ctx, address)).Titled(type.gone_on_delete));
  Say(ctx, LogLevel::kDebug, lines.deleting_record, current);
  const auto status = TRY(
      LoggedAs(ctx, lines.delete_refused, K::Delete(meta, ctx, current, address.domain)).Titled(type.delete_refused));
  Say(ctx, LogLevel::kDebug, lines.delete_status, status);
  TRY(Denied(ctx, status, lines.denial_logged ? std::optional(LogLevel::kError) : std::nullopt));
  TRY(AwaitPropagation(ctx, d, address.domain, meta, lines.delete_wait)
          .Titled(fmt::format("{} Delete failed", type.word)));
  // An empty ID tells Terraform that the resource no longer exists. It is cleared last, so a
  // denied delete or a failed wait leaves the map in state for another try.
  d.SetId("");
  return {};
}

template <class K>
Status MapImport(const Context& ctx, ResourceData& d, const Meta& meta) {
  const MapType& type = TypeOf<K>();
  const MapLines& lines = *type.lines;
  Say(ctx, LogLevel::kInfo, lines.importing, d.Id());
  // Parses the ID directly, as MapLines has no line for a bad ID on import. The error goes to the
  // user as it is.
  const ObjectAddress address = TRY(ParseResourceStringID(d.Id()));
  const auto map = TRY(K::Get(meta, ctx, address));
  // The only place that writes `domain` to the state. MapRead does not, so without this an
  // imported map would lack a required attribute.
  TRY(d.Set("domain", tf::Value(address.domain)));
  TRY(WaitAfterImport(d));
  // An imported map has no assignments in state yet, so the merge has no order to follow. A CIDR
  // import logs this through `state_lists_none`.
  TRY(populateTerraformMapState<K>(type, d, map, meta));
  Say(ctx, LogLevel::kInfo, lines.imported, d.Id(), map.Name);
  return {};
}

// Builds a row and binds the callbacks to the kind K, so that a row cannot mix the operations of
// two kinds.
template <class K>
MapType Row(std::string_view name, std::string_view description, std::string_view word, std::string_view log_name,
            std::pair<std::string_view, std::string_view> delete_failures, const MapLines& lines, std::string_view keys,
            Attribute key_set, bool default_as_attribute, bool in_state_order, bool always_replace) {
  // A kind that always replaces its assignments starts a new map with none; the others with a null one.
  const bool null_assignment = !always_replace;
  // The values go by position and must follow the order of MapType's fields. Neighbours of one
  // type, such as the four flags or the strings at the head, would swap without a compile error.
  return {name,
          description,
          word,
          log_name,
          delete_failures.first,
          delete_failures.second,
          &lines,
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
  // Built on the first call and kept until the program ends, which lets TypeOf and DefineMap hold
  // references into it. The order must match kRowOf and kNames. The last three flags of a row are
  // default_as_attribute, in_state_order and always_replace; false, true, true for CIDR gives a
  // null_assignment of false.
  static const MapType types[] = {
      Row<AsKind>("orbisk_loadsteer_asmap",
                  "Manages an AS map of a traffic-steering domain, which sends each client to a datacenter by the "
                  "autonomous system that its request comes from.",
                  "asMap", "resourceLOADSTEERv1ASmap", {"asMap doesn't exist", "asMap Delete failed"}, kAsLines,
                  "as_numbers",
                  SetOf(Int()).Required().Description(std::string(about::map::kAsNumbers) + ", such as `64496`"), true,
                  false, false),
      Row<CidrKind>(
          "orbisk_loadsteer_cidrmap",
          "Manages a CIDR map of a traffic-steering domain, which sends each client to a datacenter by the "
          "block of addresses that its request comes from.",
          "cidrMap", "resourceLOADSTEERCidrMap", {"cidrMap doesn't exist", "cidrMap Delete failed"}, kCidrLines,
          "blocks",
          SetOf(String()).Optional().Description(std::string(about::map::kBlocks) + ", such as `192.0.2.0/24`"), false,
          true, true),
      Row<GeoKind>("orbisk_loadsteer_geomap",
                   "Manages a geographic map of a traffic-steering domain, which sends each client to a datacenter by "
                   "the country that its request comes from.",
                   "geoMap", "resourceLOADSTEERv1Geomap", {"geoMap Delete Read error", "geoMap Delete error"},
                   kGeoLines, "countries",
                   SetOf(String()).Optional().Description(std::string(about::map::kCountries) + ", such as `DE`"), true,
                   true, false),
  };
  return types;
}

// Turns one row into the resource's schema and callbacks. The default datacenter and the
// assignment block are prepared first, as these are the parts that vary with the kind.
Resource DefineMap(const MapType& type) {
  Attribute default_dc =
      ListOf(Block{{"datacenter_id",
                    Int().Required().Description(std::string(about::map::kDefaultDatacenterId) + ", such as `5400`")},
                   {"nickname", String().Optional().Description(about::map::kDefaultNickname)}})
          .Required()
          .MaxItems(1)
          .Description(std::string(about::map::kDefaultDatacenter) +
                       "; `orbisk_loadsteer_default_datacenter` gives the domain's own");
  // AS and geographic maps take this path; the CIDR map keeps the block form. The choice affects
  // how users write `default_datacenter`, so changing a row's flag changes the accepted
  // configuration.
  if (type.default_as_attribute) default_dc = default_dc.AsAttribute();
  const Block assignment = {
      {"datacenter_id", Int().Required().Description(about::map::kDatacenterId)},
      {"nickname", String().Required().Description(about::map::kNickname)},
      {std::string(type.keys), type.key_set},
  };
  // customize_diff captures `type` by reference, so DefineMap must be given a row of Types(),
  // which outlives the resource, and never a temporary. The suppression on `assignment` keeps a
  // mere reordering of datacenters or keys from showing as a change.
  return {
      .schema = {{"domain", String()
                                .Required()
                                .PageNote(KeptNote("map", "domain"))
                                .Description("The name of the domain that holds the map, such as `shop.example`")},
                 {"name", String()
                              .Required()
                              .PageNote(KeptNote("map", "name"))
                              .Description(std::string(about::map::kName) + ", such as `map`")},
                 WaitOnCompleteRow(),
                 {"default_datacenter", default_dc},
                 {"assignment", ListOf(assignment)
                                    .Optional()
                                    .Suppress(SameInAnyOrder("assignment", "datacenter_id", std::string(type.keys)))
                                    .Description("A group of clients and the datacenter that serves them")}},
      .create = type.create,
      .read = type.read,
      .update = type.update,
      .remove = type.remove,
      .import = type.import,
      .customize_diff = [&type](const Context&, ResourceDiff& d, const Meta&) { return warnOfMove(type, d); },
      .description = std::string(type.description),
      .log = {kLogTag, type.log_name},
  };
}

// The names of the rows of Types(), in their order.
constexpr std::string_view kNames[] = {"orbisk_loadsteer_asmap", "orbisk_loadsteer_cidrmap", "orbisk_loadsteer_geomap"};

}  // namespace

// constinit makes the compiler reject any initializer that would have to run at start-up, so the
// listing can be used regardless of the order in which other globals are set up. The rows
// themselves wait for the first call of Types().
constinit const tf::Listing<tf::ResourceType> kMapResources = plugin::kNamedFamily<kNames, Types, DefineMap>;

}  // namespace orbisk::loadsteer_provider
