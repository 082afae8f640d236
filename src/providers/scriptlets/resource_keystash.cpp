// orbisk_keystash: a namespace of the key-value store on one network. The ID is "<namespace>:<network>".
// Creating one first makes sure that the account's store is initialised. Destroying one only forgets it: the
// namespace and its items stay in the store.
#include "apiclient/scriptlets/keystash.h"
#include "apiclient/scriptlets/problem.h"
#include "base/text.h"
#include "base/wait.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/raw_config.h"
#include "core/refusal.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "core/validators.h"
#include "providers/scriptlets/product.h"

namespace orbisk::scriptlets_provider {
namespace {

using namespace plugin;

constexpr Duration kInitializationLimit = 10min;
constexpr Duration kInitializationInterval = 10s;
constexpr int kItemAttempts = 3;
constexpr Duration kFirstItemPause = 10s;
constexpr std::string_view kNamespaceNotReady =
    "The requested namespace does not exist or namespace type is not configured for";

tf::Diagnostics displayGroupIDWarning(const tf::Value&, const tf::Path& path) {
  tf::Diagnostics warning;
  warning.AddWarning(
      "Attribute \"group_id\" is required in order to support the next KeyStash API release. Currently the value is "
      "not used.",
      "", path);
  return warning;
}

tf::Diagnostics validateRetentionInSeconds(const tf::Value& value, const tf::Path& path) {
  const int64_t seconds = value.Int();
  if (seconds == 0 || (seconds >= 86400 && seconds <= 315360000)) return {};
  return Errorf("expected {} to be 0, or in the range (86400 - 315360000), got {}", path.AttributeName(), seconds);
}

// The store knows the group already, and it can never change.
bool suppressGroupIDChange(const Difference& difference) { return !difference.old_text.empty(); }

using Namespace = scriptlets::Namespace;

// A namespace that the store holds without a group or a retention reads as 0.
tf::Value GroupOrZero(const Namespace& found) { return tf::Value(found.GroupID.value_or(0)); }
tf::Value RetentionOrZero(const Namespace& found) { return tf::Value(found.Retention.value_or(0)); }

Block resourceKeyStashSchema() {
  const Block initial_data{
      {"key", String().Required().Description("The item's key")},
      {"value", String().Required().Description("The item's value, as text")},
      {"group", String().Optional().Default("default").Description(R"(The group of the item; "default" unless set)")},
  };
  return {
      {"namespace_name", String()
                             .Required()
                             .ForceNew()
                             .Field(&Namespace::Name, {.present = true})
                             .Field(&scriptlets::UpdateNamespace::Name, Only::kToRecord)
                             .Description("Name for the QSH namespace")},
      {"network", String()
                      .Required()
                      .ForceNew()
                      .Validate(tf::StringInSlice({"staging", "production"}))
                      .Field(&scriptlets::GetKeyStashNamespaceRequest::Network, Only::kToState)
                      .Field(&scriptlets::CreateKeyStashNamespaceRequest::Network, Only::kToRecord)
                      .Field(&scriptlets::UpdateKeyStashNamespaceRequest::Network, Only::kToRecord)
                      .Description("The network on which the namespace will be activated")},
      {"group_id", Int()
                       .Required()
                       .ForceNew()
                       .Validate(AggregateValidations({tf::IntAtLeast(0), displayGroupIDWarning}))
                       .Suppress(suppressGroupIDChange)
                       .PageNote("It is taken only when the namespace is created: a later change of it plans nothing.")
                       .Field(GroupOrZero)
                       .Field(&Namespace::GroupID, Only::kToRecord)
                       .Field(&scriptlets::UpdateNamespace::GroupID, Only::kToRecord)
                       .Description("Namespace PQJ group ID. It will be used in KeyStash API v2. Not updatable.")},
      {"retention_in_seconds", Int()
                                   .Required()
                                   .Validate(validateRetentionInSeconds)
                                   .Field(RetentionOrZero)
                                   .Field(&Namespace::Retention, Only::kToRecord)
                                   .Field(&scriptlets::UpdateNamespace::Retention, Only::kToRecord)
                                   .Description("Retention period for data in this namespace. An update of this "
                                                "value will just affect new QSH items.")},
      // Computed too: the store picks a location where none is given, which would otherwise plan a replacement.
      {"geo_location", String()
                           .Optional()
                           .Computed()
                           .ForceNew()
                           .Field(&Namespace::GeoLocation)
                           .Description("Storage location for data")},
      {"initial_data",
       ListOf(initial_data)
           .Optional()
           .Deprecated("The attribute 'initial_data' has been deprecated. To manage keyStash items use "
                       "'orbisk_keystash_group_items' resource instead.")
           .Description("List of pairs to initialize the namespace. Just meaningful for creation, updates will be "
                        "ignored.")},
  };
}

bool IsInitialized(const scriptlets::KeyStashInitializationStatus& status) {
  return status.AccountStatus == scriptlets::kInitialized || status.ProductionStatus == scriptlets::kInitialized ||
         status.StagingStatus == scriptlets::kInitialized;
}

// The initialisation is the account's, and asked for again by every create; any of its three statuses ends it.
Status InitializeStore(const Context& ctx, const scriptlets::Client& client) {
  ctx.Log().Debug("Initializing KeyStash...");
  const Time start = ctx.Now();
  const auto first = TRY(client.InitializeKeyStash(ctx));
  const Context limited = ctx.WithTimeout(kInitializationLimit);
  const Status waited =
      WaitUntil(limited, {.interval = kInitializationInterval,
                          .wait_first = true,
                          .known = IsInitialized(first),
                          .reached = [&]() -> Result<bool> {
                            ctx.Log().Debug("Still initializing KeyStash...");
                            return IsInitialized(TRY(client.GetKeyStashInitializationStatus(limited)));
                          }});
  if (waited.ok()) return {};
  const WaitEnded* why = waited.As<WaitEnded>();
  if (why && why->reason == WaitEnded::kDeadline && ctx.Err().ok()) {
    return Errorf("there was a timeout initializing the KeyStash database: {}", FormatDuration(ctx.Now() - start));
  }
  if (why && why->refresh_failure) return *why->refresh_failure;
  return ctx.Err().ok() ? waited.error() : ctx.Err().error();
}

// The first item waits for the new namespace to be ready, and is retried while the store says that it is not.
Status populateQSH(const Context& ctx, const scriptlets::Client& client, const tf::Value& entries,
                   const scriptlets::Namespace& created, const std::string& network) {
  const std::span<const tf::Value> items = entries.Elements();
  for (size_t position = 0; position < items.size(); ++position) {
    const tf::Value& entry = items[position];
    const scriptlets::UpsertItemRequest request{
        entry["key"].String(), entry["value"].String(), {network, created.Name, entry["group"].String()}};
    for (int attempt = 1;; ++attempt) {
      if (position == 0) TRY(ctx.Sleep(kFirstItemPause));
      const Status written = client.UpsertItem(ctx, request).status();
      if (written.ok()) break;
      if (!written.error().Text().contains(kNamespaceNotReady) || attempt == kItemAttempts) return written;
    }
  }
  return {};
}

Status resourceKeyStashRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading KeyStash namespace configuration");
  const std::vector<std::string> parts = Split(d.Id(), ":");
  if (parts.size() < 2) return MalformedID(Errorf("invalid KeyStash identifier: {}", d.Id()), "namespace:network");
  const scriptlets::GetKeyStashNamespaceRequest wanted{parts[1], parts[0]};
  const auto found = Client(meta).GetKeyStashNamespace(ctx, wanted);
  if (!found.ok()) {
    ctx.Log().Error("KeyStash namespace '{}' not found in network '{}': {}", parts[0], parts[1], found.error());
    return found.error();
  }
  TRY(d.SetRecord(*found));
  return d.SetRecord(wanted);
}

// A destroy leaves the namespace in the store, which then refuses to make it again, as for a replacement: the refusal
// says so, and how to take the namespace back.
// An import takes no items, so the blocks that the create would have written are warned of by every plan after it.
Error RefusedCreate(const Context& ctx, const scriptlets::Client& client, const Error& refusal,
                    const std::string& network, const std::string& name, bool initial_data) {
  const auto* problem = refusal.As<scriptlets::Problem>();
  if (!problem || problem->Status != 409 || !client.GetKeyStashNamespace(ctx, {network, name}).ok()) return refusal;
  constexpr std::string_view kRemoveInitialData =
      " Then remove this block's `initial_data` blocks: an imported namespace holds none of them, and the next plan "
      "warns of them until they are gone. Manage its items with `orbisk_keystash_group_items`.";
  return Failure(refusal.Text(),
                 fmt::format("The namespace {0} is in the store on {1} already, where a destroy of this resource, or "
                             "of the one that it replaces, leaves it. To manage it here, import it: `terraform import "
                             "<its address> {0}:{1}`.{2}",
                             name, network, initial_data ? kRemoveInitialData : ""));
}

// A configured 0 is a value, for the group as for the retention.
Status resourceKeyStashCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating KeyStash namespace configuration");
  const RawConfig raw(d);
  const int64_t retention = TRY(GetIntValue("retention_in_seconds", raw));
  const int64_t group_id = TRY(GetIntValue("group_id", raw));
  Namespace wanted = TRY(GetRecord<Namespace>(d));
  wanted.Retention = retention;
  wanted.GroupID = group_id;
  const std::string network = TRY(GetStringValue("network", d));
  const scriptlets::Client client = Client(meta);
  TRY(client.CheckCreateKeyStashNamespace({network, wanted}));  // Before the store's initialisation, a write.
  TRY(InitializeStore(ctx, client));
  const Result<Namespace> made = client.CreateKeyStashNamespace(ctx, {network, wanted});
  const tf::Value entries = d.Get("initial_data");
  if (!made.ok()) return RefusedCreate(ctx, client, made.error(), network, wanted.Name, !entries.Elements().empty());
  const Namespace& created = *made;
  ctx.Log().Debug("Writing initial set of data for the namespace '{}'", created.Name);
  TRY(populateQSH(ctx, client, entries, created, network));
  ctx.Log().Debug("Written {} items to namespace '{}'", entries.Elements().size(), created.Name);
  d.SetId(fmt::format("{}:{}", created.Name, network));
  return resourceKeyStashRead(ctx, d, meta);
}

// The items are written only by the create: the plan warns of a change of them, and the update refuses it before any
// request, in the same words.
constexpr char kInitialDataKept[] = "the field \"initial_data\" cannot be updated after resource creation";

// A namespace imported or made without items stores none, so its blocks can only go; a created one's can only go
// back.
std::string WayOut(const tf::Value& stored) {
  constexpr std::string_view kItemsResource =
      "and manage the namespace's items with `orbisk_keystash_group_items`, which writes and removes them in place.";
  constexpr std::string_view kNoReplacement =
      "A replacement does not make the change: its destroy leaves the namespace in the store, which then refuses to "
      "make it again.";
  if (stored.Elements().empty()) {
    return fmt::format(
        "The `initial_data` blocks are written only when the namespace is created, and this one has none, as an "
        "imported namespace never has. Remove them from the configuration, {} {}",
        kItemsResource, kNoReplacement);
  }
  return fmt::format(
      "The `initial_data` blocks are written only when the namespace is created. Set them back as they were then, {} "
      "{}",
      kItemsResource, kNoReplacement);
}

// A new namespace takes the new items. What is not yet known is checked by the plan that Terraform makes again at
// apply.
Status warnOfInitialDataKept(const Context&, ResourceDiff& d, const Meta&) {
  if (MakesObject(d) || !d.IsKnown("initial_data") || !d.HasChange("initial_data")) return {};
  WarnOfRefusal(d, kInitialDataKept, WayOut(d.GetChange("initial_data").old_value));
  return {};
}

// Only the retention changes; the group goes back as the state has it, 0 included.
Status resourceKeyStashUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating KeyStash namespace configuration");
  if (d.HasChange("initial_data")) {
    const Error refusal = Failure(kInitialDataKept, WayOut(d.GetChange("initial_data").old_value));
    if (const Status restored = RestoreOldValues(d, {"initial_data"}); !restored.ok()) d.Report(restored.error());
    return refusal;
  }
  const int64_t retention = TRY(GetIntValue("retention_in_seconds", RawConfig(d)));
  TRY(RestoreOldValues(d, {"group_id"}));
  const int64_t group_id = d.GetChange("group_id").old_value.Int();
  const std::string name = TRY(GetRecord<Namespace>(d)).Name;
  const std::string network = TRY(GetStringValue("network", d));
  TRY(Client(meta).UpdateKeyStashNamespace(ctx, {network, {name, retention, group_id}}));
  return resourceKeyStashRead(ctx, d, meta);
}

Status resourceKeyStashDelete(const Context& ctx, ResourceData& d, const Meta&) {
  ctx.Log().Debug("Deleting KeyStash namespace configuration");
  ctx.Log().Info("KeyStash namespace deletion is highly discouraged - resource will only be removed from local state");
  d.SetId("");
  return {};
}

// What the store's client will refuse of the namespace, told at plan; the create and the update refuse it before any
// request.
Status warnOfRefusedNamespace(const Context&, ResourceDiff& d, const Meta&) {
  if (MakesObject(d)) {
    WarnOfRefusedValues<Namespace>(d);
  } else {
    WarnOfRefusedValues<scriptlets::UpdateNamespace>(d);
  }
  return {};
}

Resource resourceKeyStash() {
  return {
      .schema = resourceKeyStashSchema(),
      .create = resourceKeyStashCreate,
      .read = resourceKeyStashRead,
      .update = resourceKeyStashUpdate,
      .remove = resourceKeyStashDelete,
      .import = ImportStatePassthrough,
      .customize_diff = All({warnOfInitialDataKept, warnOfRefusedNamespace}),
      .description = "Manage a namespace of the key-value store on one network",
      .log = {kKeyStashLogTag, "resourceKeyStash"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewKeyStashResource() { return plugin::Build(resourceKeyStash); }

}  // namespace orbisk::scriptlets_provider
