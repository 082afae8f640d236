// orbisk_loadsteer_datacenter. The ID names the domain and the datacenter; only create reads `domain`.
#include <mutex>

#include "apiclient/loadsteer/datacenter.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/logged.h"
#include "providers/loadsteer/common/descriptions.h"
#include "providers/loadsteer/common/kept_for_life.h"
#include "providers/loadsteer/common/lists.h"
#include "providers/loadsteer/common/product.h"
#include "providers/loadsteer/common/wait.h"
#include "providers/loadsteer/datacenters/datacenter_id.h"

namespace orbisk::loadsteer_provider {
namespace {

using namespace plugin;
using loadsteer::Datacenter;
using loadsteer::LoadObject;

// Datacenters are made one at a time in the process, each until its read after the wait.
constinit std::timed_mutex datacenterCreateLock;

// Where a create or an update lays the configuration over what the platform holds: a value left out keeps the
// platform's unless the plan clears it, the nickname and the computed numbers keep it whenever they are zero, and the
// flags and the load object are as planned.
constexpr FieldRules kKept{.keep = Keep::kUnplanned};
// For values that are zero when the data has none yet. With `datacenter_id` at 0 and the
// platform's record at 3131, the merged record keeps 3131. The rule would not suit `latitude` or
// `longitude`, where a planned 0 is a real place; those use kKept.
constexpr FieldRules kFilled{.keep = Keep::kZero};

// The rows serve both directions: Record reads the bound ones into a datacenter to send, and
// SetRecord writes an answer back into them. `domain` and `wait_on_complete` are bound to no
// field, so no answer from the platform fills them.
Block Schema() {
  // `load_servers` is a list, so its order counts when state and configuration are compared;
  // populateTerraformDCState keeps that order steady.
  const Block load_object = {
      {"load_servers",
       ListOf(String()).Optional().Field(&LoadObject::LoadServers).Description(about::load_object::kServers)},
      {"load_object",
       String().Optional().Default("").Field(&LoadObject::LoadObject).Description(about::load_object::kPath)},
      {"load_object_port", Int().Optional().Field(&LoadObject::LoadObjectPort).Description(about::load_object::kPort)},
  };
  return {
      {"domain", String()
                     .Required()
                     .PageNote(KeptNote("datacenter", "domain"))
                     .Description("The name of the domain that holds the datacenter, such as `shop.example`")},
      WaitOnCompleteRow(),
      {"nickname",
       String()
           .Optional()
           .Field(&Datacenter::Nickname, {.present = true, .keep = Keep::kZero})
           .Description(std::string(about::datacenter::kNickname) + ", such as `east`; needed to make one")},
      {"datacenter_id",
       Int()
           .Computed()
           .Field(&Datacenter::DatacenterId, kFilled)
           .Description(std::string(about::datacenter::kId) + ", which the platform gives it, such as `3131`")},
      {"city", String().Optional().Field(&Datacenter::City, kKept).Description(about::datacenter::kCity)},
      {"clone_of", Int().Optional().Field(&Datacenter::CloneOf, kKept).Description(about::datacenter::kCloneOf)},
      {"cloud_server_host_header_override", Bool()
                                                .Optional()
                                                .Field(&Datacenter::CloudServerHostHeaderOverride)
                                                .Description(about::datacenter::kCloudServerHostHeaderOverride)},
      {"cloud_server_targeting", Bool()
                                     .Optional()
                                     .Field(&Datacenter::CloudServerTargeting)
                                     .Description(about::datacenter::kCloudServerTargeting)},
      {"default_load_object", ListOf(load_object)
                                  .Optional()
                                  .MaxItems(1)
                                  .Field(&Datacenter::DefaultLoadObject)
                                  .Description(about::datacenter::kDefaultLoadObject)},
      {"continent",
       String().Optional().Field(&Datacenter::Continent, kKept).Description(about::datacenter::kContinent)},
      {"country", String().Optional().Field(&Datacenter::Country, kKept).Description(about::datacenter::kCountry)},
      {"latitude", Float().Optional().Field(&Datacenter::Latitude, kKept).Description(about::datacenter::kLatitude)},
      {"longitude", Float().Optional().Field(&Datacenter::Longitude, kKept).Description(about::datacenter::kLongitude)},
      {"ping_interval", Int()
                            .Computed()
                            .Field(&Datacenter::PingInterval, kFilled)
                            .Description("How often the platform pings the datacenter")},
      {"ping_packet_size",
       Int()
           .Computed()
           .Field(&Datacenter::PingPacketSize, kFilled)
           .Description("The size, in bytes, of the pings that the platform sends to the datacenter")},
      {"score_penalty",
       Int().Computed().Field(&Datacenter::ScorePenalty, kFilled).Description(about::datacenter::kScorePenalty)},
      {"servermonitor_liveness_count",
       Int()
           .Computed()
           .Field(&Datacenter::ServermonitorLivenessCount, kKept)
           .Description("How many server monitors run the datacenter's liveness tests")},
      {"servermonitor_load_count", Int()
                                       .Computed()
                                       .Field(&Datacenter::ServermonitorLoadCount, kKept)
                                       .Description("How many server monitors collect the datacenter's load")},
      {"servermonitor_pool", String()
                                 .Computed()
                                 .Field(&Datacenter::ServermonitorPool, kKept)
                                 .Description(about::datacenter::kServermonitorPool)},
      {"state_or_province",
       String().Optional().Field(&Datacenter::StateOrProvince, kKept).Description(about::datacenter::kStateOrProvince)},
      {"virtual", Bool().Computed().Field(&Datacenter::Virtual).Description(about::datacenter::kVirtual)},
  };
}

// Waits its turn, unless the context ends first; then nothing is sent.
Result<std::unique_lock<std::timed_mutex>> TakeCreateLock(const Context& ctx) {
  // The lock is made without being taken, so that the loop can try for 50 milliseconds at a time
  // and look at the context in between. A plain lock would sit out another create's whole wait
  // even after the context had ended.
  std::unique_lock lock(datacenterCreateLock, std::defer_lock);
  while (!lock.try_lock_for(std::chrono::milliseconds(50))) TRY(ctx.Err());
  // Ownership moves to the caller, and the mutex is released when the caller's variable goes out
  // of scope.
  return lock;
}

// A load object counts only if at least one of its parts is filled. An empty path with no servers
// and port 0 is none; the same with port 80 is one.
bool Present(const std::optional<LoadObject>& load) {
  return load &&
         (!load->LoadObject.empty() || (load->LoadServers && !load->LoadServers->empty()) || load->LoadObjectPort > 0);
}

// The load servers keep the order that the state gives them.
Status populateTerraformDCState(ResourceData& d, Datacenter datacenter, const Meta& meta) {
  // An empty load object is dropped rather than stored, so that a configuration without the block
  // does not find one in state. The datacenter is taken by value because it is altered here before
  // it is written.
  if (!Present(datacenter.DefaultLoadObject)) {
    datacenter.DefaultLoadObject.reset();
  } else if (const tf::Value current = d.Get("default_load_object"); current.Elements().size() > 0) {
    // Index 0 is enough, as the schema allows one load object at most.
    const std::vector<std::string> kept = current[0]["load_servers"].Strings();
    auto& servers = datacenter.DefaultLoadObject->LoadServers;
    // If the state holds "b", "a" and the platform answers "a", "b", the result is "b", "a" and no
    // difference shows. With no servers in state there is no order to keep, and the platform's
    // stands.
    if (!kept.empty()) servers = ReconcileLists(meta, kept, servers.value_or(std::vector<std::string>{}));
  }
  return d.SetRecord(datacenter);
}

// Shared by read and update. A malformed ID is logged and then returned under a title that quotes
// it.
Result<DatacenterAddress> AddressOf(const Context& ctx, const ResourceView& d) {
  auto address = ParseDatacenterID(d.Id());
  if (!address.ok()) ctx.Log().Error("Invalid datacenter resource ID");
  return std::move(address).Titled(fmt::format("Invalid Datacenter ID: {}", d.Id()));
}

// Create and update end in this read as well, so that the state also gets the values that the
// platform computed.
Status resourceLOADSTEERv1DatacenterRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading Datacenter: {}", d.Id());
  const DatacenterAddress address = TRY(AddressOf(ctx, d));
  const Datacenter datacenter =
      TRY(LoggedAs(ctx, "Datacenter Read failed: {}", Client(meta).GetDatacenter(ctx, address.id, address.domain))
              .Titled("Datacenter Read error"));
  TRY(populateTerraformDCState(d, datacenter, meta));
  ctx.Log().Debug("READ {}", datacenter);
  return {};
}

// The value, or its failure once `line` is logged.
template <class T>
Result<T> Required(const Context& ctx, Result<T> value, std::string_view line) {
  if (!value.ok()) ctx.Log().Error("{}", line);
  return value;
}

// The ID is stored as soon as the datacenter exists, so that a failed or stopped wait never leads to a second one.
Status resourceLOADSTEERv1DatacenterCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  // Held until this function returns, on failures too, and so through the wait and the final read.
  const auto lock = TRY(TakeCreateLock(ctx));
  const std::string domain = TRY(Required(ctx, GetStringValue("domain", d), "Domain not initialized"));
  // Reads the whole record only to check it and to get the nickname for the log; the record to
  // send is built below from `base`.
  const std::string nickname = TRY(Required(ctx, GetRecord<Datacenter>(d), "nickname not initialized")).Nickname;
  ctx.Log().Info("Creating datacenter [{}] in domain [{}]", nickname, domain);
  Datacenter base = Client(meta).NewDatacenter(ctx);
  base.DefaultLoadObject = loadsteer::NewLoadObject();
  // Nothing exists on the platform yet, so the client's fresh record stands in its place: what the
  // configuration leaves out keeps the value from `base`.
  const Datacenter proposed = d.Record(base);
  ctx.Log().Debug("Proposed New Datacenter: [{}]", proposed);
  const auto created =
      TRY(LoggedAs(ctx, "Datacenter Create failed: {}", Client(meta).CreateDatacenter(ctx, proposed, domain))
              .Titled("Datacenter Create failed"));
  // An answer without a status becomes an empty one, which can be logged and which Denied lets
  // pass.
  const loadsteer::ResponseStatus status = created.Status.value_or(loadsteer::ResponseStatus{});
  ctx.Log().Debug("Datacenter Create status: {}", status);
  // Comes before the ID is stored, so a denied create leaves no ID behind.
  TRY(Denied(ctx, status));
  // A change can be accepted without a datacenter in the answer. There is then no number to build
  // an ID from, and the lines below would read an empty optional.
  if (!created.Resource) return Error("Datacenter Create failed: the answer holds no datacenter");
  d.SetId(DatacenterID(domain, created.Resource->DatacenterId));
  ctx.Log().Debug("Generated DC resource ID: {}", d.Id());
  // Set before the wait, like the ID, so that the number is there even if the wait fails and the
  // final read never runs.
  TRY(d.Set("datacenter_id", tf::Value(int64_t{created.Resource->DatacenterId})));
  TRY(AwaitPropagation(ctx, d, domain, meta, "Datacenter Create").Titled("Datacenter Create failed"));
  return resourceLOADSTEERv1DatacenterRead(ctx, d, meta);
}

// A datacenter cannot move: writing the new domain's would leave the old one behind.
constexpr KeptObject kDatacenter{.word = "datacenter", .noun = "datacenter"};

// Runs at plan time and only warns of a changed domain; the update is what refuses it.
Status warnOfMove(const Context&, ResourceDiff& d, const Meta&) {
  WarnOfChanges(d, kDatacenter, {"domain"});
  return {};
}

// Fetches the platform's datacenter, lays the plan over it, sends the result, and waits. The
// address comes from the ID, so the request goes to the domain where the datacenter really is.
Status resourceLOADSTEERv1DatacenterUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating Datacenter: {}", d.Id());
  const DatacenterAddress address = TRY(AddressOf(ctx, d));
  // Placed before the first request, so that a refused change of domain sends nothing.
  TRY(RefuseChanges(d, kDatacenter, {"domain"}));
  const Datacenter current =
      TRY(LoggedAs(ctx, "Datacenter Update failed: {}", Client(meta).GetDatacenter(ctx, address.id, address.domain))
              .Titled("Datacenter Update Read error"));
  ctx.Log().Debug("Updating Datacenter BEFORE: {}", current);
  // `current` supplies what the plan leaves out. If the state has no country and the platform
  // holds one, the platform's is sent back instead of an empty value.
  const Datacenter proposed = d.Record(current);
  ctx.Log().Debug("Updating Datacenter PROPOSED: {}", proposed);
  const auto status =
      TRY(LoggedAs(ctx, "Datacenter Update failed: {}", Client(meta).UpdateDatacenter(ctx, proposed, address.domain))
              .Titled("Datacenter Update error"));
  ctx.Log().Debug("Datacenter Update status: {}", status);
  // An update can be answered without a request error and still be denied, so the status is
  // checked before any waiting.
  TRY(Denied(ctx, status));
  const Status waited = AwaitPropagation(ctx, d, address.domain, meta, "Datacenter Update");
  if (!waited.ok()) return Errorf("Datacenter Update failed [{}]", waited.error().Text());
  // A stop during the wait comes back as pending and not as an error. The change was accepted, and
  // a read under the ended context would only turn it into a failure, so the update succeeds
  // without one.
  if (!ctx.Err().ok()) return {};
  return resourceLOADSTEERv1DatacenterRead(ctx, d, meta);
}

// The order is address, read, delete, wait; a failure at any of these steps returns before the ID
// is cleared.
Status resourceLOADSTEERv1DatacenterDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Deleting Datacenter: {}", d.Id());
  const auto address = ParseDatacenterID(d.Id());
  if (!address.ok()) {
    ctx.Log().Error("Invalid Datacenter resource ID");
    return address.error().Titled(fmt::format("Invalid Datacenter ID: {}", d.Id()));
  }
  // The client deletes by record and not by number, so the datacenter is fetched first.
  const Datacenter current =
      TRY(LoggedAs(ctx, "DatacenterDelete failed: {}", Client(meta).GetDatacenter(ctx, address->id, address->domain))
              .Titled("Datacenter Delete error"));
  ctx.Log().Debug("Deleting Datacenter: {}", current);
  const auto status =
      TRY(LoggedAs(ctx, "Datacenter Delete failed: {}", Client(meta).DeleteDatacenter(ctx, current, address->domain))
              .Titled("Datacenter Delete error"));
  ctx.Log().Debug("Datacenter Delete status: {}", status);
  TRY(Denied(ctx, status));
  TRY(AwaitPropagation(ctx, d, address->domain, meta, "Datacenter Delete").Titled("Datacenter Delete error"));
  // An empty ID marks the object as gone. A wait that ended as pending gets here too, because the
  // deletion had been accepted.
  d.SetId("");
  return {};
}

// INTENDED: the importer logs under the tag of the product's helpers, not that of its callbacks.
Status resourceLOADSTEERv1DatacenterImport(const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTagV1, "resourceLOADSTEERv1DatacenterImport");
  ctx.Log().Debug("Importing Datacenter: {}", d.Id());
  const auto address = ParseDatacenterID(d.Id());
  // The second argument is the form the user should have typed, as in "demo:3131".
  if (!address.ok()) return MalformedID(Error("Invalid Datacenter resource ID"), "domain:datacenterID");
  const auto datacenter = Client(meta).GetDatacenter(ctx, address->id, address->domain);
  if (!datacenter.ok()) {
    ctx.Log().Error("Datacenter Import error: {}", datacenter.error());
    return datacenter.error();
  }
  TRY(populateTerraformDCState(d, *datacenter, meta));
  // The record has no field bound to `domain`, so it is taken from the ID. Left unset, it would
  // differ from the configuration, and the domain is one that an update refuses to change.
  TRY(d.Set("domain", tf::Value(address->domain)));
  // No platform record fills `wait_on_complete` either.
  TRY(WaitAfterImport(d));
  ctx.Log().Debug("Import {}", *datacenter);
  return {};
}

// Ties the callbacks to the schema. Create, update and delete each wait for propagation; read and
// import do not, as they change nothing on the platform.
Resource resourceLOADSTEERv1Datacenter() {
  return {
      .schema = Schema(),
      .create = resourceLOADSTEERv1DatacenterCreate,
      .read = resourceLOADSTEERv1DatacenterRead,
      .update = resourceLOADSTEERv1DatacenterUpdate,
      .remove = resourceLOADSTEERv1DatacenterDelete,
      .import = resourceLOADSTEERv1DatacenterImport,
      .customize_diff = warnOfMove,
      .description = "Manages a datacenter of a traffic-steering domain: where it stands, and where its load is read.",
      .log = {kLogTag, "resourceLOADSTEERv1Datacenter"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewDatacenterResource() { return plugin::Build(resourceLOADSTEERv1Datacenter); }

}  // namespace orbisk::loadsteer_provider
