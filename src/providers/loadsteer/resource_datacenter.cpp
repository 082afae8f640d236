// orbisk_loadsteer_datacenter. The ID names the domain and the datacenter; only create reads `domain`.
#include <mutex>

#include "apiclient/loadsteer/datacenter.h"
#include "core/getters.h"
#include "providers/loadsteer/datacenter_id.h"
#include "providers/loadsteer/lists.h"
#include "providers/loadsteer/product.h"
#include "providers/loadsteer/wait.h"

namespace orbisk::loadsteer_provider {
namespace {

using namespace plugin;
using loadsteer::Datacenter;
using loadsteer::LoadObject;

// Datacenters are made one at a time in the process, each until its read after the wait.
constinit std::timed_mutex datacenterCreateLock;

Block Schema() {
  const Block load_object = {
      {"load_servers", ListOf(String()).Optional().Field(&LoadObject::LoadServers)},
      {"load_object", String().Optional().Default("").Field(&LoadObject::LoadObject)},
      {"load_object_port", Int().Optional().Field(&LoadObject::LoadObjectPort)},
  };
  return {
      {"domain", String().Required()},
      {"wait_on_complete", Bool().Optional().Default(true)},
      {"nickname", String().Optional().Field(&Datacenter::Nickname)},
      {"datacenter_id", Int().Computed().Field(&Datacenter::DatacenterId)},
      {"city", String().Optional().Field(&Datacenter::City)},
      {"clone_of", Int().Optional().Field(&Datacenter::CloneOf)},
      {"cloud_server_host_header_override", Bool().Optional().Field(&Datacenter::CloudServerHostHeaderOverride)},
      {"cloud_server_targeting", Bool().Optional().Field(&Datacenter::CloudServerTargeting)},
      {"default_load_object", ListOf(load_object).Optional().MaxItems(1).Field(&Datacenter::DefaultLoadObject)},
      {"continent", String().Optional().Field(&Datacenter::Continent)},
      {"country", String().Optional().Field(&Datacenter::Country)},
      {"latitude", Float().Optional().Field(&Datacenter::Latitude)},
      {"longitude", Float().Optional().Field(&Datacenter::Longitude)},
      {"ping_interval", Int().Computed().Field(&Datacenter::PingInterval)},
      {"ping_packet_size", Int().Computed().Field(&Datacenter::PingPacketSize)},
      {"score_penalty", Int().Computed().Field(&Datacenter::ScorePenalty)},
      {"servermonitor_liveness_count", Int().Computed().Field(&Datacenter::ServermonitorLivenessCount)},
      {"servermonitor_load_count", Int().Computed().Field(&Datacenter::ServermonitorLoadCount)},
      {"servermonitor_pool", String().Computed().Field(&Datacenter::ServermonitorPool)},
      {"state_or_province", String().Optional().Field(&Datacenter::StateOrProvince)},
      {"virtual", Bool().Computed().Field(&Datacenter::Virtual)},
  };
}

// Waits its turn, unless the context ends first; then nothing is sent.
Result<std::unique_lock<std::timed_mutex>> TakeCreateLock(const Context& ctx) {
  std::unique_lock lock(datacenterCreateLock, std::defer_lock);
  while (!lock.try_lock_for(std::chrono::milliseconds(50))) TRY(ctx.Err());
  return lock;
}

template <class T>
void KeepIfZero(T& wanted, const T& current) {
  if (wanted == T()) wanted = current;
}

// The configuration over `base`: a value left out keeps the base's unless the plan clears it; the nickname and the
// computed numbers keep it whenever they are zero; the flags and the load object are as planned.
Datacenter populateDatacenterObject(const ResourceView& d, const Datacenter& base) {
  Datacenter wanted = d.Record<Datacenter>();
  d.KeepUnplanned(base, wanted,
                  {"city", "clone_of", "continent", "country", "latitude", "longitude", "servermonitor_liveness_count",
                   "servermonitor_load_count", "servermonitor_pool", "state_or_province"});
  KeepIfZero(wanted.Nickname, base.Nickname);
  KeepIfZero(wanted.PingInterval, base.PingInterval);
  KeepIfZero(wanted.PingPacketSize, base.PingPacketSize);
  KeepIfZero(wanted.DatacenterId, base.DatacenterId);
  KeepIfZero(wanted.ScorePenalty, base.ScorePenalty);
  wanted.Links = base.Links;
  return wanted;
}

bool Present(const std::optional<LoadObject>& load) {
  return load && (!load->LoadObject.empty() || !load->LoadServers.empty() || load->LoadObjectPort > 0);
}

// The load servers keep the order that the state gives them.
Status populateTerraformDCState(ResourceData& d, Datacenter datacenter) {
  if (!Present(datacenter.DefaultLoadObject)) {
    datacenter.DefaultLoadObject.reset();
  } else if (const tf::Value current = d.Get("default_load_object"); current.Elements().size() > 0) {
    const std::vector<std::string> kept = current[0]["load_servers"].Strings();
    auto& servers = datacenter.DefaultLoadObject->LoadServers;
    if (!kept.empty()) servers = ReconcileLists(kept, servers);
  }
  return d.SetRecord(datacenter);
}

Result<DatacenterAddress> AddressOf(const ResourceView& d) {
  return ParseDatacenterID(d.Id()).Titled(fmt::format("Invalid Datacenter ID: {}", d.Id()));
}

Status resourceLOADSTEERv1DatacenterRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading Datacenter: {}", d.Id());
  const DatacenterAddress address = TRY(AddressOf(d));
  const Datacenter datacenter =
      TRY(Client(meta).GetDatacenter(ctx, address.id, address.domain).Titled("Datacenter Read error"));
  return populateTerraformDCState(d, datacenter);
}

// The ID is stored as soon as the datacenter exists, so that a failed or stopped wait never leads to a second one.
Status resourceLOADSTEERv1DatacenterCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  const auto lock = TRY(TakeCreateLock(ctx));
  const std::string domain = TRY(GetStringValue("domain", d));
  const std::string nickname = TRY(GetStringValue("nickname", d));
  ctx.Log().Info("Creating datacenter [{}] in domain [{}]", nickname, domain);
  Datacenter base = Client(meta).NewDatacenter(ctx);
  base.DefaultLoadObject = loadsteer::NewLoadObject();
  const Datacenter proposed = populateDatacenterObject(d, base);
  const auto created = TRY(Client(meta).CreateDatacenter(ctx, proposed, domain).Titled("Datacenter Create failed"));
  const loadsteer::ResponseStatus status = created.Status.value_or(loadsteer::ResponseStatus{});
  if (status.PropagationStatus == "DENIED") return Error(status.Message);
  if (!created.Resource) return Error("Datacenter Create failed: the answer holds no datacenter");
  d.SetId(DatacenterID(domain, created.Resource->DatacenterId));
  TRY(d.Set("datacenter_id", tf::Value(int64_t{created.Resource->DatacenterId})));
  TRY(AwaitPropagation(ctx, d, domain, meta, "Datacenter Create").Titled("Datacenter Create failed"));
  if (!ctx.Err().ok()) return {};
  return resourceLOADSTEERv1DatacenterRead(ctx, d, meta);
}

Status resourceLOADSTEERv1DatacenterUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating Datacenter: {}", d.Id());
  const DatacenterAddress address = TRY(AddressOf(d));
  // A datacenter cannot move: writing the new domain's would leave the old one behind.
  if (d.HasChange("domain")) return Error("once the datacenter is created, updating its domain is not allowed");
  const Datacenter current =
      TRY(Client(meta).GetDatacenter(ctx, address.id, address.domain).Titled("Datacenter Update Read error"));
  const Datacenter proposed = populateDatacenterObject(d, current);
  const auto status =
      TRY(Client(meta).UpdateDatacenter(ctx, proposed, address.domain).Titled("Datacenter Update error"));
  if (status.PropagationStatus == "DENIED") return Error(status.Message);
  const Status waited = AwaitPropagation(ctx, d, address.domain, meta, "Datacenter Update");
  if (!waited.ok()) return Errorf("Datacenter Update failed [{}]", waited.error().Text());
  if (!ctx.Err().ok()) return {};
  return resourceLOADSTEERv1DatacenterRead(ctx, d, meta);
}

Status resourceLOADSTEERv1DatacenterDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Deleting Datacenter: {}", d.Id());
  const DatacenterAddress address = TRY(AddressOf(d));
  const Datacenter current =
      TRY(Client(meta).GetDatacenter(ctx, address.id, address.domain).Titled("Datacenter Delete error"));
  const auto status =
      TRY(Client(meta).DeleteDatacenter(ctx, current, address.domain).Titled("Datacenter Delete error"));
  if (status.PropagationStatus == "DENIED") return Error(status.Message);
  TRY(AwaitPropagation(ctx, d, address.domain, meta, "Datacenter Delete").Titled("Datacenter Delete error"));
  d.SetId("");
  return {};
}

Status resourceLOADSTEERv1DatacenterImport(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Importing Datacenter: {}", d.Id());
  const auto address = ParseDatacenterID(d.Id());
  if (!address.ok()) return Error("Invalid Datacenter resource ID");
  const Datacenter datacenter = TRY(Client(meta).GetDatacenter(ctx, address->id, address->domain));
  TRY(populateTerraformDCState(d, datacenter));
  TRY(d.Set("domain", tf::Value(address->domain)));
  return d.Set("wait_on_complete", tf::Value(true));
}

Resource resourceLOADSTEERv1Datacenter() {
  return {
      .schema = Schema(),
      .create = resourceLOADSTEERv1DatacenterCreate,
      .read = resourceLOADSTEERv1DatacenterRead,
      .update = resourceLOADSTEERv1DatacenterUpdate,
      .remove = resourceLOADSTEERv1DatacenterDelete,
      .import = resourceLOADSTEERv1DatacenterImport,
      .log = {kLogTag, "resourceLOADSTEERv1Datacenter"},
  };
}

}  // namespace

tf::Entry<tf::ResourceType> NewDatacenterResource() {
  return plugin::Register("orbisk_loadsteer_datacenter", resourceLOADSTEERv1Datacenter);
}

}  // namespace orbisk::loadsteer_provider
