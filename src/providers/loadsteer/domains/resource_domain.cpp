// orbisk_loadsteer_domain. The ID is the domain's name, which never changes.
#include <algorithm>

#include "apiclient/loadsteer/domain.h"
#include "base/text.h"
#include "core/getters.h"
#include "core/logged.h"
#include "core/refused_values.h"
#include "core/suppressors.h"
#include "providers/loadsteer/common/descriptions.h"
#include "providers/loadsteer/common/kept_for_life.h"
#include "providers/loadsteer/common/product.h"
#include "providers/loadsteer/common/wait.h"

namespace orbisk::loadsteer_provider {
namespace {

using namespace plugin;
using loadsteer::Domain;

// Written in upper case because the validator raises the configured text to upper case before it
// compares; an entry with a small letter would never match. A new type also has to be added to the
// validator's message and to the description of the type row, which spell the list out again.
constexpr std::string_view kDomainTypes[] = {"BASIC", "FULL", "WEIGHTED", "STATIC", "FAILOVER-ONLY"};

// Compares without regard to letter case: Failover-Only becomes FAILOVER-ONLY and passes, while
// failover_only is refused. It only judges the value and does not rewrite it.
tf::Diagnostics validateDomainType(const tf::Value& value, const tf::Path&) {
  if (std::ranges::find(kDomainTypes, ToUpper(value.String())) != std::end(kDomainTypes)) return {};
  return Error("type must be basic, full, weighted, static, or failover-only");
}

// Where a create or an update lays the configuration over what the platform holds: computed values and the load
// imbalance keep the platform's when left zero, the texts and penalties also when the plan clears them, and the
// flags are as planned.
constexpr FieldRules kKept{.keep = Keep::kUnplanned};
// Zero counts as not set under this rule. If the platform holds a load imbalance of 10 and the
// configuration gives 0 or drops the line, 10 is sent back. The flags carry no such rule, since
// under it a false could not switch off a flag that the platform holds as true.
constexpr FieldRules kFilled{.keep = Keep::kZero};

// Each row is at once the Terraform attribute and, through Field, the link to a member of Domain:
// d.Record reads the configuration by these links and d.SetRecord writes the state by them. The
// rule given with the link decides when the platform's value wins. The contract and the group have
// no link: they travel as query arguments, built by GetQueryArgs, and a read cannot fill them.
Block Schema() {
  // The two rows marked Only::kToState go one way, from the platform to the state, and are not
  // laid over the record of a write. Computed rows with kFilled do take part, and their zero gives
  // way to the platform's value; without that rule an update would send zeros for limits such as
  // max_ttl that the user cannot set.
  return {
      {"contract",
       String()
           .Optional()
           .Default("")
           .Suppress(FieldPrefixSuppress("ctr_"))
           .Description(
               "The ID of the contract that the domain belongs to, such as `ctr_1-ABC`; the prefix `ctr_` may be left "
               "out. A create and an update send it")},
      {"group",
       String()
           .Optional()
           .Default("")
           .Suppress(FieldPrefixSuppress("grp_"))
           .Description(
               "The ID of the group that the domain belongs to, such as `grp_12345`; the prefix `grp_` may be left "
               "out. A create and an update send it")},
      WaitOnCompleteRow(),
      {"name", String()
                   .Required()
                   .RefusesBlank(Attribute::BlankRefusedBy::kCreate)  // An update refuses any change of it.
                   .PageNote(KeptNote("domain", "name"))
                   .Field(&Domain::Name, {.present = true})
                   .Description(std::string(about::domain::kName) + ", such as `shop.example`; it is also the ID")},
      {"type", String()
                   .Required()
                   .Validate(tf::Accepting(kDomainTypes, true, validateDomainType))
                   .Field(&Domain::Type, kFilled)
                   .Description(std::string(about::domain::kType) +
                                ", in any letter case: `basic`, `full`, `weighted`, `static` or `failover-only`")},
      {"default_unreachable_threshold", Float()
                                            .Computed()
                                            .Field(&Domain::DefaultUnreachableThreshold, Only::kToState)
                                            .Description(about::domain::kDefaultUnreachableThreshold)},
      {"email_notification_list", SetOf(String())
                                      .Optional()
                                      .Field(&Domain::EmailNotificationList, kKept)
                                      .Description(about::domain::kEmailNotificationList)},
      {"min_pingable_region_fraction", Float()
                                           .Computed()
                                           .Field(&Domain::MinPingableRegionFraction, Only::kToState)
                                           .Description(about::domain::kMinPingableRegionFraction)},
      {"default_timeout_penalty",
       Int()
           .Optional()
           .Default(25)
           .Field(&Domain::DefaultTimeoutPenalty, kKept)
           .Description(std::string(about::domain::kDefaultTimeoutPenalty) + "; default 25")},
      {"servermonitor_liveness_count",
       Int()
           .Computed()
           .Field(&Domain::ServermonitorLivenessCount, kFilled)
           .Description("How many server monitors run the liveness tests of the domain")},
      {"round_robin_prefix",
       String().Computed().Field(&Domain::RoundRobinPrefix, kFilled).Description(about::domain::kRoundRobinPrefix)},
      {"servermonitor_load_count", Int()
                                       .Computed()
                                       .Field(&Domain::ServermonitorLoadCount, kFilled)
                                       .Description("How many server monitors collect the load of the domain")},
      {"ping_interval", Int()
                            .Computed()
                            .Field(&Domain::PingInterval, kFilled)
                            .Description("How often the platform pings the domain's datacenters")},
      {"max_ttl", Int().Computed().Field(&Domain::MaxTTL, kFilled).Description(about::domain::kMaxTTL)},
      // INTENDED: a load imbalance once set is never cleared from here.
      {"load_imbalance_percentage", Float()
                                        .Optional()
                                        .Field(&Domain::LoadImbalancePercentage, kFilled)
                                        .Description(about::domain::kLoadImbalancePercentage)},
      {"default_health_max",
       Float().Computed().Field(&Domain::DefaultHealthMax, kFilled).Description(about::domain::kDefaultHealthMax)},
      {"map_update_interval",
       Int().Computed().Field(&Domain::MapUpdateInterval, kFilled).Description(about::domain::kMapUpdateInterval)},
      {"max_properties",
       Int().Computed().Field(&Domain::MaxProperties, kFilled).Description(about::domain::kMaxProperties)},
      {"max_resources",
       Int().Computed().Field(&Domain::MaxResources, kFilled).Description(about::domain::kMaxResources)},
      {"default_ssl_client_private_key", String()
                                             .Optional()
                                             .Sensitive()
                                             .Field(&Domain::DefaultSslClientPrivateKey, kKept)
                                             .Description(about::domain::kDefaultSslClientPrivateKey)},
      {"default_error_penalty", Int()
                                    .Optional()
                                    .Default(75)
                                    .Field(&Domain::DefaultErrorPenalty, kKept)
                                    .Description(std::string(about::domain::kDefaultErrorPenalty) + "; default 75")},
      {"max_test_timeout",
       Float().Computed().Field(&Domain::MaxTestTimeout, kFilled).Description(about::domain::kMaxTestTimeout)},
      {"cname_coalescing_enabled",
       Bool().Optional().Field(&Domain::CnameCoalescingEnabled).Description(about::domain::kCnameCoalescingEnabled)},
      {"default_health_multiplier", Float()
                                        .Computed()
                                        .Field(&Domain::DefaultHealthMultiplier, kFilled)
                                        .Description(about::domain::kDefaultHealthMultiplier)},
      {"servermonitor_pool",
       String().Computed().Field(&Domain::ServermonitorPool, kFilled).Description(about::domain::kServermonitorPool)},
      {"load_feedback", Bool().Optional().Field(&Domain::LoadFeedback).Description(about::domain::kLoadFeedback)},
      {"min_ttl", Int().Computed().Field(&Domain::MinTTL, kFilled).Description(about::domain::kMinTTL)},
      {"default_max_unreachable_penalty", Int()
                                              .Computed()
                                              .Field(&Domain::DefaultMaxUnreachablePenalty, kFilled)
                                              .Description(about::domain::kDefaultMaxUnreachablePenalty)},
      {"default_health_threshold", Float()
                                       .Computed()
                                       .Field(&Domain::DefaultHealthThreshold, kFilled)
                                       .Description(about::domain::kDefaultHealthThreshold)},
      {"comment", String()
                      .Optional()
                      .Default("Managed by Terraform")
                      .Field(&Domain::ModificationComments, kKept)
                      .Description("The note given with each change; default `Managed by Terraform`")},
      {"min_test_interval",
       Int().Computed().Field(&Domain::MinTestInterval, kFilled).Description(about::domain::kMinTestInterval)},
      {"ping_packet_size",
       Int()
           .Computed()
           .Field(&Domain::PingPacketSize, kFilled)
           .Description("The size, in bytes, of the pings that the platform sends to the domain's datacenters")},
      {"default_ssl_client_certificate", String()
                                             .Optional()
                                             .Field(&Domain::DefaultSslClientCertificate, kKept)
                                             .Description(about::domain::kDefaultSslClientCertificate)},
      {"end_user_mapping_enabled",
       Bool().Optional().Field(&Domain::EndUserMappingEnabled).Description(about::domain::kEndUserMappingEnabled)},
  };
}

// Shared by the warning at plan time and the refusal at update time, so that both speak of the
// object in the same words.
constexpr KeptObject kDomain{.word = "domain", .noun = "domain"};

// Warned of, so that a destroy, a replacement or an import, which Terraform plans against this configuration, goes
// on; the update refuses it before it reads the domain.
Status warnOfRename(const Context&, ResourceDiff& d, const Meta&) {
  // The list of attributes has to match the one that the update gives to RefuseChanges; an
  // attribute named only there would fail at apply without a warning in the plan.
  WarnOfChanges(d, kDomain, {"name"});
  return {};
}

// The configuration over what the platform holds (the rows' columns say which values keep it); the objects inside
// the domain go back as they were read.
Result<Domain> populateDomainObject(const Context& ctx, const ResourceView& d, const Domain& base) {
  // The tag is set on a logger of this function's own, so these lines can be told from those of
  // the create or update that called it.
  const Logger log = ctx.Log().With(kLogTag, "populateDomainObject");
  // A failed check is only logged. The name comparison further down is what stops the write.
  if (const Status named = CheckPresentFields(d, typeid(Domain)); !named.ok())
    log.Warn("Domain name not set: {}", named.error());
  // Starts from base and lets the rows overrule it. With a base timeout penalty of 25 and a
  // configured 40, the result has 40; a computed max_ttl left at zero keeps the base's value.
  // Members without a row, such as the datacenters and properties, come through from base.
  Domain wanted = d.Record(base);
  // An exact comparison, letter case included. In an update RefuseChanges has already turned away
  // a planned rename, so this catches a platform answer whose name differs from the configured
  // one.
  if (wanted.Name != base.Name) {
    log.Error("Domain [{}] state and LOADSTEER names inconsistent!", base.Name);
    return Error("once the domain is created, updating its name is not allowed");
  }
  return wanted;
}

// INTENDED: every domain write needs both, though the platform reads them only where a domain goes.
Result<loadsteer::QueryArgs> GetQueryArgs(const ResourceView& d) {
  // Starts empty and gains a key only for a value that is not blank, so a configuration without
  // contract and group sends neither argument.
  loadsteer::QueryArgs query;
  const auto contract = GetStringValue("contract", d);
  if (!contract.ok()) return Errorf("contract not present in resource data: {}", contract.error().Text());
  // Makes both spellings equal, as the schema's suppression does in the plan: ctr_1-ABC and 1-ABC
  // each send contractId=1-ABC. A bare ctr_ is left empty by the trim and sends nothing.
  if (const auto id = TrimPrefix(*contract, "ctr_"); !id.empty()) query["contractId"] = id;
  const auto group = GetStringValue("group", d);
  if (!group.ok()) return Errorf("group not present in resource data: {}", group.error().Text());
  // The same for the group, under another key: grp_12345 and 12345 both send gid=12345.
  if (const auto id = TrimPrefix(*group, "grp_"); !id.empty()) query["gid"] = id;
  return query;
}

// Also the last step of a create and of an update, so the state ends up with what the platform
// holds rather than with what was planned.
Status resourceLOADSTEERv1DomainRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading Domain: {}", d.Id());
  // The ID doubles as the name to fetch. On failure the error is returned before the state is
  // written.
  const Domain domain =
      TRY(LoggedAs(ctx, "Domain Read error: {}", Client(meta).GetDomain(ctx, d.Id())).Titled("Domain Read error"));
  // Writes the rows that are linked to a member of Domain; the contract and the group keep what
  // the state had.
  TRY(d.SetRecord(domain));
  ctx.Log().Debug("READ {}", domain);
  return {};
}

// The ID is stored as soon as the platform has the domain, so that a failed wait taints it and a stopped one keeps it.
Status resourceLOADSTEERv1DomainCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  // Only the name and the type are taken from this record, to build the base. The other values are
  // laid over that base by populateDomainObject, where the rows' rules apply.
  const auto planned = GetRecord<Domain>(d);
  if (!planned.ok()) {
    ctx.Log().Error("Domain name not found in ResourceData");
    return planned.error();
  }
  const std::string& name = planned->Name;
  ctx.Log().Info("Creating domain [{}]", name);
  // Stands where an update has the domain it fetched, so that both go through the same overlay. No
  // domain of this name has been created yet, so the values to fall back on are those of this
  // fresh record.
  const Domain base = Client(meta).NewDomain(ctx, name, planned->Type);
  const Domain domain = TRY(populateDomainObject(ctx, d, base));
  ctx.Log().Debug("Domain: [{}]", domain);
  // Built before the create request, so a contract or group that cannot be read fails while
  // nothing has yet been written to the platform.
  const auto query = TRY(LoggedAs(ctx, "Domain Create failed: {}", GetQueryArgs(d)).Titled("Domain Create failed"));
  const auto created = TRY(LoggedAs(ctx, "Domain Create failed: {}", Client(meta).CreateDomain(ctx, domain, query))
                               .Titled("Domain Create failed"));
  // The response may come without a status; the blank one stands in for the log line only, and
  // Denied is given the original.
  ctx.Log().Debug("Create status: {}", created.Status.value_or(loadsteer::ResponseStatus{}));
  // Has to come before SetId: when the platform denies the change, the function returns with no ID
  // stored and Terraform records no domain.
  TRY(Denied(ctx, created.Status));
  d.SetId(name);
  // An error from here on leaves the ID in place, so Terraform knows of the domain and can replace
  // or destroy it.
  TRY(AwaitPropagation(ctx, d, name, meta, "Domain Create").Titled("Domain Create failed"));
  // Brings in the values that the platform chose itself, such as the computed limits and
  // thresholds.
  return resourceLOADSTEERv1DomainRead(ctx, d, meta);
}

// Goes from the refusal of a rename through a fresh read, the overlay, the write, the check for a
// denial and the wait to a last read. Each step returns on error, so nothing is sent unless the
// steps before it succeeded.
Status resourceLOADSTEERv1DomainUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating Domain: {}", d.Id());
  // Needs only the state and the plan, so a refused rename costs no request.
  if (const Status renamed = RefuseChanges(d, kDomain, {"name"}); !renamed.ok()) {
    // Before the read, whose record the overlay would have found the new name at odds with: its line all the same.
    ctx.Log()
        .With(kLogTag, "populateDomainObject")
        .Error("Domain [{}] state and LOADSTEER names inconsistent!", d.Id());
    return renamed;
  }
  // The base is read from the platform and not taken from the state, because the state has no rows
  // for the datacenters, properties and maps. An update built from the state alone would send the
  // domain without them.
  const Domain current = TRY(LoggedAs(ctx, "Domain Update failed: {}", Client(meta).GetDomain(ctx, d.Id()))
                                 .Titled("Update Domain read failed"));
  ctx.Log().Debug("Updating Domain BEFORE: {}", current);
  // Combines the configuration with the record just read; the name is compared once more, this
  // time with the platform's.
  const Domain domain = TRY(populateDomainObject(ctx, d, current));
  ctx.Log().Debug("Updating Domain PROPOSED: {}", domain);
  const auto query = TRY(LoggedAs(ctx, "Domain Update failed: {}", GetQueryArgs(d)).Titled("Domain Update error"));
  const auto status = TRY(LoggedAs(ctx, "Domain Update failed: {}", Client(meta).UpdateDomain(ctx, domain, query))
                              .Titled("Domain Update error"));
  ctx.Log().Debug("Update status: {}", status);
  // A denied change ends here as an error instead of being waited for.
  TRY(Denied(ctx, status));
  TRY(AwaitPropagation(ctx, d, d.Id(), meta, "Domain Update").Titled("domain Update failed"));
  // If the context has ended by the time the wait returns, a further request on it could not
  // succeed. The update was accepted, so it counts as done, and the state goes without the values
  // that the last read would have brought.
  if (!ctx.Err().ok()) return {};
  return resourceLOADSTEERv1DomainRead(ctx, d, meta);
}

Status resourceLOADSTEERv1DomainDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Deleting LOADSTEER Domain: {}", d.Id());
  // DeleteDomain takes the domain's record and not its name, hence the read first. If that read
  // fails, no delete is sent and the ID stays.
  const Domain current = TRY(LoggedAs(ctx, "Domain Delete failed: {}", Client(meta).GetDomain(ctx, d.Id()))
                                 .Titled(fmt::format("Invalid domain ID: {}", d.Id())));
  const auto status = TRY(
      LoggedAs(ctx, "Error Domain Delete: {}", Client(meta).DeleteDomain(ctx, current)).Titled("Domain Delete error"));
  ctx.Log().Debug("Delete status: {}", status);
  // A denial keeps the ID, so the domain stays in the state and the destroy can be run again.
  TRY(Denied(ctx, status));
  TRY(AwaitPropagation(ctx, d, d.Id(), meta, "Domain Delete").Titled("Domain Delete failed"));
  // Clearing the ID tells Terraform that the resource is gone. It comes last, after the denial
  // check and the wait, so that a failure in either does not make Terraform forget a domain that
  // may still exist.
  d.SetId("");
  return {};
}

// The read that follows fills the state; the contract and the group stay empty.
Status resourceLOADSTEERv1DomainImport(const Context& ctx, ResourceData& d, const Meta&) {
  // Makes no request of its own: the ID given to the import is taken as the domain's name, and a
  // wrong one shows up in the read that follows.
  ctx.Log().Debug("Importing LOADSTEER Domain: {}", d.Id());
  return WaitAfterImport(d);
}

// Ties the schema to its handlers. customize_diff runs while planning and only warns; the refusal
// itself sits in the update handler.
Resource resourceLOADSTEERv1Domain() {
  return {
      .schema = Schema(),
      .create = resourceLOADSTEERv1DomainCreate,
      .read = resourceLOADSTEERv1DomainRead,
      .update = resourceLOADSTEERv1DomainUpdate,
      .remove = resourceLOADSTEERv1DomainDelete,
      .import = resourceLOADSTEERv1DomainImport,
      .customize_diff = warnOfRename,
      .description =
          "Manages a traffic-steering domain, which holds the datacenters, properties, resources and maps that steer "
          "the "
          "answers for its names.",
      .log = {kLogTag, "resourceLOADSTEERv1Domain"},
  };
}

}  // namespace

// Passes the function and not a finished Resource; it is the file's only name outside the unnamed
// namespace.
std::unique_ptr<const tf::ResourceType> NewDomainResource() { return plugin::Build(resourceLOADSTEERv1Domain); }

}  // namespace orbisk::loadsteer_provider
