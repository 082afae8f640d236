// orbisk_loadsteer_resource: a load-feedback resource. The ID is the domain, a colon and the resource's name; only
// create reads `domain`.
#include <fmt/format.h>

#include "apiclient/loadsteer/resource.h"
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
using loadsteer::Resource;
using loadsteer::ResourceInstance;

// Where a create or an update lays the configuration over what the platform holds: the name, type and aggregation
// keep the platform's when left out, every other value unless the plan changes it.
constexpr FieldRules kKept{.keep = Keep::kUnplanned};
// For a value that the schema requires, an empty string counts as left out, so the base's value
// stays.
constexpr FieldRules kFilled{.keep = Keep::kZero};

// A row with a Field is tied to a member of the record, and Record and SetRecord carry it both
// ways under the rule given beside it. The `domain` and `resource_instance` rows have no Field:
// the functions below must read and write them by hand, and so must a new row without one.
Block Schema() {
  // The block is flat, but in the record the path, servers and port sit one level down, in the
  // instance's Load. InstancesFrom nests them and populateTerraformResourceState flattens them
  // again, so a key added here needs a line in both.
  const Block resource_instance = {
      {"datacenter_id", Int().Required().Description(about::resource::kInstanceDatacenterId)},
      {"use_default_load_object",
       Bool().Optional().Description(std::string(about::resource::kUseDefaultLoadObject) +
                                     " in place of `load_object`, `load_object_port` and `load_servers`")},
      {"load_object", String().Optional().Description(about::load_object::kPath)},
      {"load_servers", SetOf(String()).Optional().Description(about::load_object::kServers)},
      {"load_object_port", Int().Optional().Description(about::load_object::kPort)},
  };
  return {
      {"domain", String()
                     .Required()
                     .PageNote(KeptNote("resource", "domain"))
                     .Description("The name of the domain that holds the resource, such as `shop.example`")},
      WaitOnCompleteRow(),
      {"name", String()
                   .Required()
                   .PageNote(KeptNote("resource", "name"))
                   .Field(&Resource::Name, {.present = true, .keep = Keep::kZero})
                   .Description(std::string(about::resource::kName) + ", such as `load`")},
      {"host_header",
       String().Optional().Field(&Resource::HostHeader, kKept).Description(about::resource::kHostHeader)},
      {"type", String()
                   .Required()
                   .Field(&Resource::Type, kFilled)
                   .Description(std::string(about::resource::kType) + ", such as `XML load object via HTTP`")},
      {"aggregation_type", String()
                               .Required()
                               .Field(&Resource::AggregationType, kFilled)
                               .Description(std::string(about::resource::kAggregationType) + ", such as `latest`")},
      {"least_squares_decay",
       Float().Optional().Field(&Resource::LeastSquaresDecay, kKept).Description(about::resource::kInternal)},
      {"upper_bound", Int()
                          .Optional()
                          .Field(&Resource::UpperBound, kKept)
                          .Description(std::string(about::resource::kUpperBound) + ", such as `90`")},
      {"description",
       String().Optional().Field(&Resource::Description, kKept).Description(about::resource::kDescription)},
      {"leader_string",
       String().Optional().Field(&Resource::LeaderString, kKept).Description(about::resource::kLeaderString)},
      {"constrained_property", String()
                                   .Optional()
                                   .Field(&Resource::ConstrainedProperty, kKept)
                                   .Description(about::resource::kConstrainedProperty)},
      {"load_imbalance_percentage", Float()
                                        .Optional()
                                        .Field(&Resource::LoadImbalancePercentage, kKept)
                                        .Description(about::resource::kLoadImbalancePercentage)},
      {"max_u_multiplicative_increment",
       Float().Optional().Field(&Resource::MaxUMultiplicativeIncrement, kKept).Description(about::resource::kInternal)},
      {"decay_rate", Float().Optional().Field(&Resource::DecayRate, kKept).Description(about::resource::kInternal)},
      // Written by hand: the load object sits inside each instance.
      {"resource_instance", ListOf(resource_instance)
                                .Optional()
                                .Suppress(SameInAnyOrder("resource_instance", "datacenter_id", "load_servers"))
                                .Description("The resource in one datacenter: where its load is read there")},
  };
}

// Builds one instance for each block, in the configuration's order. Without blocks the result is
// empty, which populateResourceObject tells apart from a removal by asking whether the plan
// changed the block.
std::vector<ResourceInstance> InstancesFrom(const Context& ctx, const Meta& meta, const Resource& resource,
                                            const tf::Value& blocks) {
  std::vector<ResourceInstance> instances;
  for (const tf::Value& block : blocks.Elements()) {
    // Each instance starts from what the client makes for this resource and datacenter, and the
    // block's values are then laid over it.
    ResourceInstance instance =
        Client(meta).NewResourceInstance(ctx, resource, static_cast<int>(block["datacenter_id"].Int()));
    instance.UseDefaultLoadObject = block["use_default_load_object"].Bool();
    // An empty set leaves the servers that the client's new instance came with. The other three
    // values are assigned whatever the block holds.
    if (const auto servers = block["load_servers"].Strings(); !servers.empty()) instance.Load.LoadServers = servers;
    instance.Load.LoadObject = block["load_object"].String();
    instance.Load.LoadObjectPort = static_cast<int>(block["load_object_port"].Int());
    instances.push_back(std::move(instance));
  }
  return instances;
}

// The configuration over `base` (the rows' columns say which values keep it); instances left out and unchanged stay
// as the platform has them.
Resource populateResourceObject(const Context& ctx, const ResourceView& d, const Meta& meta, const Resource& base) {
  // Copies the base and lays over it the rows that have a Field. The instances are still the
  // base's at this point.
  Resource wanted = d.Record(base);
  // The instances are made from `wanted` rather than `base`, so the client sees the resource with
  // the configuration already applied.
  std::vector<ResourceInstance> instances = InstancesFrom(ctx, meta, wanted, d.Get("resource_instance"));
  // The list is replaced whole, never merged. If the platform has datacenters 1 and 2 and the
  // configuration lists only 1, the result holds only 1. If the configuration lists none, a
  // planned change sends an empty list, which removes the instances, and no change keeps the
  // platform's 1 and 2.
  if (!instances.empty() || d.HasChange("resource_instance")) wanted.ResourceInstances = std::move(instances);
  return wanted;
}

// The instances in the state's order, each one's load servers too; what the platform no longer has is dropped.
Status populateTerraformResourceState(const Context& ctx, ResourceData& d, const Resource& resource, const Meta& meta) {
  ctx.Log().Debug("Entering populateTerraformResourceState");
  TRY(d.SetRecord(resource));
  // Must be read before the Set at the end overwrites it: both the order of the instances and the
  // order of their servers are taken from here.
  const tf::Value state = d.Get("resource_instance");
  const std::vector<ResourceInstance> instances =
      InStateOrder(meta.Log(kLogTag, "populateTerraformResourceInstancesState"),
                   {"Resource_instance {} NOT FOUND in returned LOADSTEER Object", "Resource_instance objects left..."},
                   state, "datacenter_id", resource.ResourceInstances,
                   [](const ResourceInstance& instance) { return tf::Value(int64_t{instance.DatacenterId}); });
  std::vector<tf::Value> blocks;
  for (size_t i = 0; i < instances.size(); ++i) {
    const ResourceInstance& instance = instances[i];
    // An instance without a server list is shown with an empty one.
    std::vector<std::string> servers = instance.Load.LoadServers.value_or(std::vector<std::string>{});
    // The state's servers guide the order only where the same position holds the same datacenter.
    // The size check comes first because the platform may return more instances than the state
    // has: with one block in state and two instances returned, index 1 is past the end and that
    // instance keeps the platform's order. With an empty state this holds for each instance.
    if (i < state.Elements().size() && state[i]["datacenter_id"].Int() == instance.DatacenterId) {
      if (const auto kept = state[i]["load_servers"].Strings(); !kept.empty())
        servers = ReconcileLists(meta, kept, servers);
    }
    blocks.push_back(tf::Value::Object({{"datacenter_id", tf::Value(int64_t{instance.DatacenterId})},
                                        {"use_default_load_object", tf::Value(instance.UseDefaultLoadObject)},
                                        {"load_object", tf::Value(instance.Load.LoadObject)},
                                        {"load_servers", tf::Value(servers)},
                                        {"load_object_port", tf::Value(int64_t{instance.Load.LoadObjectPort})}}));
  }
  return d.Set("resource_instance", tf::Value::List(std::move(blocks)));
}

// The ID's parts; what cannot be parsed is logged in the words given.
Result<ObjectAddress> AddressOf(const Context& ctx, const ResourceView& d, std::string_view line) {
  auto address = ParseResourceStringID(d.Id());
  // The line is passed as an argument, not as the format, so braces in it would be printed as they
  // are. The parse error itself is still returned to the caller.
  if (!address.ok()) ctx.Log().Error("{}", line);
  return address;
}

// Also the last step of a create and an update, so that the state ends up with the values the
// platform holds rather than those that were sent. The domain and name come from the ID. A failed
// fetch returns before any part of the state is written.
Status resourceLOADSTEERv1ResourceRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading Resource: {}", d.Id());
  const ObjectAddress address = TRY(AddressOf(ctx, d, "Invalid resource Resource ID"));
  const Resource resource =
      TRY(LoggedAs(ctx, "Resource Read failed: {}", Client(meta).GetResource(ctx, address.name, address.domain))
              .Titled("Resource Read error"));
  TRY(populateTerraformResourceState(ctx, d, resource, meta));
  Say(ctx, LogLevel::kDebug, "READ {}", resource);
  return {};
}

// The ID is stored as soon as the platform has the resource, so that a failed wait taints it and a stopped one keeps
// it.
Status resourceLOADSTEERv1ResourceCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  const std::string domain = TRY(GetStringValue("domain", d));
  const std::string name = TRY(GetRecord<Resource>(d)).Name;
  ctx.Log().Info("Creating resource [{}] in domain [{}]", name, domain);
  // The base is the client's new resource, not one read from the platform, so a value left out of
  // the configuration keeps what the client starts a new resource with.
  const Resource proposed = populateResourceObject(ctx, d, meta, Client(meta).NewResource(ctx, name));
  Say(ctx, LogLevel::kDebug, "Proposed New Resource: [{}]", proposed);
  const auto created =
      TRY(LoggedAs(ctx, "Resource Create failed: {}", Client(meta).CreateResource(ctx, proposed, domain))
              .Titled("Resource Create failed"));
  // The answer may carry no status; an empty one then stands in, so that the log line and the
  // check below need no special case.
  const auto status = created.Status.value_or(loadsteer::ResponseStatus{});
  Say(ctx, LogLevel::kDebug, "Resource Create status: {}", status);
  // Checked before the ID is set: an error here leaves the resource without an ID, and so out of
  // the state.
  TRY(Denied(ctx, status));
  // The platform's spelling of the name wins when the answer includes the resource, since later
  // reads look it up by this ID. Domain `shop.example` and name `load` give `shop.example:load`.
  d.SetId(ObjectID(domain, created.Resource ? created.Resource->Name : proposed.Name));
  ctx.Log().Debug("Generated Resource. Resource ID: {}", d.Id());
  TRY(AwaitPropagation(ctx, d, domain, meta, "Resource Create").Titled("Resource Create failed"));
  return resourceLOADSTEERv1ResourceRead(ctx, d, meta);
}

// Either would write a second object while the state kept the first.
constexpr KeptObject kResource{.word = "resource", .noun = "resource"};

// Runs while planning and only warns: it returns success, so the plan is still shown. The refusal
// itself comes from the update, which checks the same two keys.
Status warnOfMove(const Context&, ResourceDiff& d, const Meta&) {
  WarnOfChanges(d, kResource, {"domain", "name"});
  return {};
}

// Reads the resource, lays the configuration over it, sends the whole record back and waits. The
// address comes from the ID, which an update does not change.
Status resourceLOADSTEERv1ResourceUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Info("Updating Resource {}", d.Id());
  const ObjectAddress address = TRY(AddressOf(ctx, d, "Invalid resource ID"));
  // Comes before the first request, so a refused update has changed nothing on the platform.
  TRY(RefuseChanges(d, kResource, {"domain", "name"}));
  // Fetched afresh rather than taken from the state, because it is the base of the new record:
  // values that the configuration leaves out go back as the platform has them now, including
  // changes made outside Terraform.
  const Resource current =
      TRY(LoggedAs(ctx, "Resource Update failed: {}", Client(meta).GetResource(ctx, address.name, address.domain))
              .Titled("Update Resource Read error"));
  Say(ctx, LogLevel::kDebug, "Updating Resource BEFORE: {}", current);
  const Resource proposed = populateResourceObject(ctx, d, meta, current);
  Say(ctx, LogLevel::kDebug, "Updating Resource PROPOSED: {}", proposed);
  const auto status =
      TRY(LoggedAs(ctx, "Resource Update failed: {}", Client(meta).UpdateResource(ctx, proposed, address.domain))
              .Titled("Resource Update error"));
  Say(ctx, LogLevel::kDebug, "Resource Update status: {}", status);
  TRY(Denied(ctx, status));
  TRY(AwaitPropagation(ctx, d, address.domain, meta, "Resource update").Titled("Resource Update failed"));
  // A wait that was stopped can return without an error while the context has ended. The update
  // was already accepted, so this ends without an error and skips the read, which would need a
  // live context.
  if (!ctx.Err().ok()) return {};
  return resourceLOADSTEERv1ResourceRead(ctx, d, meta);
}

// The client's delete takes the full record, not just a name, hence the read before it. Both
// requests and the wait must succeed before the ID is cleared.
Status resourceLOADSTEERv1ResourceDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Deleting Resource: {}", d.Id());
  const ObjectAddress address = TRY(AddressOf(ctx, d, "Invalid resource ID"));
  const Resource current =
      TRY(LoggedAs(ctx, "Resource Delete Read failed: {}", Client(meta).GetResource(ctx, address.name, address.domain))
              .Titled("Delete Resource Read error"));
  Say(ctx, LogLevel::kDebug, "Deleting Resource: {}", current);
  const auto status =
      TRY(LoggedAs(ctx, "Resource Delete failed: {}", Client(meta).DeleteResource(ctx, current, address.domain))
              .Titled("Delete Resource error"));
  Say(ctx, LogLevel::kDebug, "Resource Delete status: {}", status);
  TRY(Denied(ctx, status));
  TRY(AwaitPropagation(ctx, d, address.domain, meta, "Resource Delete").Titled("Resource Delete failed"));
  // An empty ID tells Terraform to drop the resource from the state. It comes last, so that a
  // refusal or a failed wait leaves the resource there and the delete can be run again.
  d.SetId("");
  return {};
}

// The ID given by the user must have the same form as the one that create stores, a domain, a
// colon and a name. It is left as given.
Status resourceLOADSTEERv1ResourceImport(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Info("Resource [{}] Import", d.Id());
  const ObjectAddress address = TRY(ParseResourceStringID(d.Id()));
  const Resource resource = TRY(Client(meta).GetResource(ctx, address.name, address.domain));
  // The record has no member for the domain, so populateTerraformResourceState cannot set it.
  // Without this line the state would lack a domain, the next plan would show it as changed, and
  // the update would refuse that change.
  TRY(d.Set("domain", tf::Value(address.domain)));
  TRY(WaitAfterImport(d));
  // Shares the state writing with the read. The name needs no line of its own here, as it is one
  // of the record's rows.
  TRY(populateTerraformResourceState(ctx, d, resource, meta));
  ctx.Log().Info("Resource [{}] [{}] Imported", d.Id(), resource.Name);
  return {};
}

// Ties the schema to its callbacks. The planning hook and the update belong together: one warns of
// a changed domain or name, the other refuses it.
plugin::Resource resourceLOADSTEERv1Resource() {
  return {
      .schema = Schema(),
      .create = resourceLOADSTEERv1ResourceCreate,
      .read = resourceLOADSTEERv1ResourceRead,
      .update = resourceLOADSTEERv1ResourceUpdate,
      .remove = resourceLOADSTEERv1ResourceDelete,
      .import = resourceLOADSTEERv1ResourceImport,
      .customize_diff = warnOfMove,
      .description =
          "Manages a load-feedback resource of a traffic-steering domain: the load that its datacenters report, and "
          "where it "
          "is read.",
      .log = {kLogTag, "resourceLOADSTEERv1Resource"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewResourceResource() { return plugin::Build(resourceLOADSTEERv1Resource); }

}  // namespace orbisk::loadsteer_provider
