// orbisk_dns_zone. The ID is never parsed: every callback works from the `zone` attribute.
#include <algorithm>

#include "apiclient/dns/account.h"
#include "apiclient/dns/recordset.h"
#include "apiclient/dns/tsig.h"
#include "apiclient/dns/zone.h"
#include "base/os.h"
#include "base/text.h"
#include "core/getters.h"
#include "core/refused_values.h"
#include "core/suppressors.h"
#include "providers/dns/product.h"

namespace orbisk::dns_provider {
namespace {

using namespace plugin;

// Both the validator and the schema's list of accepted values use this array. A new type would
// also need the validator's message, the description of `type` and the rules in checkDNSv2Zone
// looked at.
constexpr std::string_view kZoneTypes[] = {"PRIMARY", "SECONDARY", "ALIAS"};

// Compares in capitals, so `primary` passes as well as `PRIMARY`. The value itself is not changed
// here; the StateFunc of the `type` row does that.
tf::Diagnostics validateZoneType(const tf::Value& value, const tf::Path&) {
  if (std::ranges::find(kZoneTypes, ToUpper(value.String())) != std::end(kZoneTypes)) return {};
  return Error("Type must be PRIMARY, SECONDARY, or ALIAS");
}

using Key = dns::TSIGKey;
using Zone = dns::ZoneCreate;
using Answer = dns::ZoneResponse;
using Place = dns::ZoneQueryString;

// What an import writes besides the settings, which a read leaves as configured.
struct Imported {
  // The import fills both fields. The rows for `zone` and `type` bind them towards the state,
  // while the fields of the same name in the request are bound only from the configuration to the
  // record.
  std::string Zone;
  std::string Type;  // In capitals.
};

// The settings that the plan leaves empty and does not change go back as they are in an update, which replaces them
// all.
constexpr FieldRules kKept{.keep = Keep::kUnplanned};

// Every update reads the contract, the zone and its type, whatever it changes.
constexpr auto kEveryUpdate = Attribute::BlankRefusedBy::kEveryUpdate;

// Ties each attribute to fields of the records that the callbacks exchange with `d`, so one row
// can serve several records in different directions. `contract`, for example, goes out in the
// query string and comes back from the zone's settings. A change of direction here changes what a
// read overwrites or a write sends, without any change in the callbacks.
Block Schema() {
  // The zone's request carries the key as it is given: only the key's own operations check it.
  constexpr std::string_view kSentAsGiven =
      "The zone's request sends it as given, even empty, and checks nothing of it.";
  const Block tsig_key = {
      {"name", String()
                   .Required()
                   .Field(&Key::Name)
                   .Description("The key's name, as the master servers know it.")
                   .PageNote(std::string(kSentAsGiven))},
      {"algorithm", String()
                        .Required()
                        .Field(&Key::Algorithm)
                        .Description("The key's algorithm, such as `hmac-sha256`.")
                        .PageNote(std::string(kSentAsGiven))},
      {"secret", String()
                     .Required()
                     .Sensitive()
                     .Field(&Key::Secret)
                     .Description("The key's secret, in Base64.")
                     .PageNote(std::string(kSentAsGiven))},
  };
  // `group` is bound towards the request alone, so neither a read nor an import can fill it.
  // `masters`, `sign_and_serve` and `tsig_key` are bound without kKept, so its rule for settings
  // left empty does not cover them.
  return {
      {"contract", String()
                       .Required()
                       .Suppress(FieldPrefixSuppress("ctr_"))
                       .Field(&Zone::ContractID, Only::kToState)
                       .RefusesBlank(kEveryUpdate)
                       .Field(&Place::Contract, {.way = Only::kToRecord, .present = true})
                       .Description("The ID of the contract that the zone is made under, such as `ctr_1-ABC`; the "
                                    "prefix `ctr_` may be left out.")},
      {"zone", String()
                   .Required()
                   .RefusesBlank(kEveryUpdate)
                   .Field(&Zone::Zone, {.way = Only::kToRecord, .present = true})
                   .Field(&Imported::Zone, Only::kToState)
                   .Description("The zone's name, such as `example.com`.")},
      {"type", String()
                   .Required()
                   .ForceNew()
                   .Validate(tf::Accepting(kZoneTypes, true, validateZoneType))
                   .StateFunc(ToUpper)
                   .RefusesBlank(kEveryUpdate)
                   .Field(&Zone::Type, {.way = Only::kToRecord, .present = true})
                   .Field(&Imported::Type, Only::kToState)
                   .Description("The zone's type, in any letter case: `PRIMARY`, served and edited on the platform; "
                                "`SECONDARY`, transferred from `masters`; or `ALIAS`, which points to `target`. The "
                                "state holds it in capitals.")},
      {"masters",
       SetOf(String())
           .Optional()
           .Field(&Zone::Masters)
           .Description("The IP addresses of the master servers from which a `SECONDARY` zone is transferred, such as "
                        "`192.0.2.1`. Needed for a secondary zone, and refused for the others.")},
      {"comment", String()
                      .Optional()
                      .Default("Managed by Terraform")
                      .Field(&Zone::Comment, kKept)
                      .Description("A comment on the zone.")},
      {"group",
       String()
           .Optional()
           .Suppress(FieldPrefixSuppress("grp_"))
           .Field(&Place::Group, Only::kToRecord)
           .Description(
               "The ID of the group that the zone is made in, such as `grp_12345`; the prefix `grp_` may be left "
               "out. Without it a new zone goes into the only group there is, and it is needed where there are several. "
               "Only the create sends it; an update goes on without it.")},
      {"sign_and_serve",
       Bool()
           .Optional()
           .Field(&Zone::SignAndServe)
           .Description("Whether the platform signs the zone with DNSSEC and serves it signed. Not for `ALIAS` "
                        "zones.")},
      {"sign_and_serve_algorithm",
       String()
           .Optional()
           .Field(&Zone::SignAndServeAlgorithm, kKept)
           .PageNote("Not for `ALIAS` zones. " + TakenBy(dns::SignAndServeAlgorithmAsked()))
           .Description("The algorithm with which a zone with `sign_and_serve` is signed.")},
      {"end_customer_id", String()
                              .Optional()
                              .Field(&Zone::EndCustomerID, kKept)
                              .Description("An ID of your own for the customer that the zone serves.")},
      {"target",
       String()
           .Optional()
           .Field(&Zone::Target, kKept)
           .Description(
               "The zone to which an `ALIAS` zone points, such as `example.com`. Needed for an alias zone, and "
               "refused for the others.")},
      {"tsig_key",
       ListOf(tsig_key)
           .Optional()
           .MaxItems(1)
           .Field(&Zone::TsigKey)
           .Description("The TSIG key that authenticates a `SECONDARY` zone's transfers from its masters. Only for "
                        "secondary zones.")},
      {"version_id",
       String()
           .Computed()
           .Field(&Answer::VersionId)
           .Description("The ID of the zone's current version, which changes with each change of the zone.")},
      {"alias_count",
       Int().Computed().Field(&Answer::AliasCount).Description("How many `ALIAS` zones point to this zone.")},
      {"activation_state",
       String()
           .Computed()
           .Field(&Answer::ActivationState)
           .Description("The zone's activation state on the platform, such as `NEW` for a zone that has never "
                        "been activated, or `ACTIVE`.")},
  };
}

// Holds the rules that join several attributes, which no single row can check. The first one
// broken is the one reported: an alias zone with masters and no target is told about the masters.
Status checkDNSv2Zone(const dns::ZoneCreate& zone) {
  // The type may still be in the letter case of the configuration, so it is put in capitals before
  // the comparisons.
  const std::string type = ToUpper(zone.Type);
  const auto refuse = [&](std::string_view what) {
    return Errorf("{} in {} zone {} configuration", what, type, zone.Zone);
  };
  if (type == "SECONDARY" && zone.Masters.empty()) {
    return Errorf("masters list must be populated in  Secondary zone {} configuration", zone.Zone);
  }
  if (type != "SECONDARY" && !zone.Masters.empty()) return refuse("masters list can not be populated ");
  if (type == "ALIAS" && zone.Target.empty()) {
    return Errorf("target must be populated in Alias zone {} configuration", zone.Zone);
  }
  if (type != "ALIAS" && !zone.Target.empty()) return refuse("target can not be populated");
  if (type == "ALIAS" && zone.SignAndServe) return refuse("sign_and_serve is not valid");
  if (type != "SECONDARY" && zone.TsigKey) return refuse("tsig_key can not be populated");
  return {};
}

// Reads the zone from `d` and checks it, without any request. The create sends the result as it
// is; the update uses it for the checks and the zone's name, and builds what it sends from the
// platform's settings.
Result<dns::ZoneCreate> populateDNSv2ZoneObject(const Context& ctx, const ResourceData& d) {
  const dns::ZoneCreate zone = TRY(GetRecord<dns::ZoneCreate>(d));
  TRY(checkDNSv2Zone(zone));
  if (zone.TsigKey) ctx.Log().Debug("Generated TsigKey [{}]", *zone.TsigKey);
  return zone;
}

// The client's own rule, which the plan warns of, checked before the look-ups that come first, and refused as the write
// that checks it would be: under its headline (`title`), with the client's words as the detail, at the attribute.
Status CheckAlgorithm(const dns::ZoneCreate& zone, std::string_view title) {
  const Status valid = dns::ValidateSignAndServeAlgorithm(zone);
  if (valid.ok()) return valid;
  return valid.error().Titled(std::string(title)).At("sign_and_serve_algorithm");
}

// What each callback's first line names the zone by.
Logger ZoneLog(const Context& ctx, std::string_view name) { return ctx.Log().With("zone", name); }

// Two calls, because the settings and the rest of the answer are separate records with rows of
// their own. Neither touches `zone` or `type`, whose rows take those attributes from other
// records, so a read leaves them as configured.
Status populateDNSv2ZoneState(ResourceData& d, const dns::ZoneResponse& zone) {
  TRY(d.SetRecord(zone.Settings));
  return d.SetRecord(zone);
}

// Argument 0 is the separator and stands between the other three. Version `v1`, zone `example.com`
// and configured name `Example.com` with `#` give `v1#example.com#Example.com`. As the version is
// part of it, the ID changes whenever the zone's version does.
std::string ZoneId(const dns::ZoneResponse& zone, std::string_view configured_name, char separator) {
  return fmt::format("{1}{0}{2}{0}{3}", separator, zone.VersionId, zone.Settings.Zone, configured_name);
}

// Returns the client's error untouched, so that callers can still tell a missing zone from a
// failed request.
Result<dns::ZoneResponse> FindZone(const Context& ctx, const Meta& meta, std::string_view name) {
  ctx.Log().Debug("Searching for zone [{}]", name);
  return Client(meta).GetZone(ctx, name);
}

// Gives an answer only where there is no choice to make: no group and several groups are both
// errors, and a single group is used with a warning.
Result<std::string> InferGroup(const Context& ctx, const Meta& meta) {
  const auto groups = TRY(Client(meta).ListGroups(ctx)).Groups;
  if (groups.empty()) return Error("no group found. Please provide the group.");
  if (groups.size() > 1) return Error("group is a required field when there is more than one group present.");
  ctx.Log().Warn(
      "Please modify configuration and provide group identifier. It will be required in the future version of the resource.");
  // The bare number, without a prefix, so the trimming in ContractAndGroup leaves it as it is.
  return std::to_string(groups.front().GroupID);
}

Result<dns::ZoneQueryString> ContractAndGroup(const Context& ctx, const ResourceData& d, const Meta& meta) {
  dns::ZoneQueryString place = TRY(GetRecord<dns::ZoneQueryString>(d));
  // The groups are asked for only when none is configured, so a configured group saves the
  // request.
  if (place.Group.empty()) place.Group = TRY(InferGroup(ctx, meta));
  // `ctr_1-ABC` becomes `1-ABC`, and a value without the prefix passes unchanged. This applies to
  // the values sent; the attributes in `d` keep their form.
  return dns::ZoneQueryString{std::string(TrimPrefix(place.Contract, "ctr_")),
                              std::string(TrimPrefix(place.Group, "grp_"))};
}

// Here a missing zone is the good outcome. Any other failure also stops the create, because it
// leaves open whether the zone exists.
Status RefuseExistingZone(const Context& ctx, const Meta& meta, std::string_view name) {
  const auto existing = FindZone(ctx, meta, name);
  if (existing.Is(api::ErrNotFound)) return {};
  if (!existing.ok()) {
    ctx.Log().Error("Create[ERROR] {}", existing.error());
    return existing.error().Titled("Create API falure");
  }
  ctx.Log().Error("Zone creation error. Zone {} exists", name);
  return Failure("Zone exists. Please import.",
                 fmt::format("Zone create failure. Zone {0} exists. To manage it here, import it: `terraform import "
                             "<its address> {0}`. The import takes the zone as the platform holds it, but for `group`, "
                             "which only a create sends: the plan after it adds `group` to the state and sets "
                             "`comment` to this block's (\"Managed by Terraform\" where the block sets none), and the "
                             "next apply writes that comment to the zone. To keep the zone as it is, set `comment` in "
                             "this block to the zone's own, which that plan shows as the value that it replaces.",
                             name));
}

// A primary zone goes live with its first change list. The platform needs a moment before each step. Once it has the
// zone, the rest is let finish after a stop, so that the zone does not stay half-made.
Status CreateAndActivate(const Context& ctx, const Meta& meta, const dns::ZoneCreate& zone,
                         const dns::ZoneQueryString& place) {
  ctx.Log().Debug("Creating new zone: {}", zone);
  // Still under the original context, so a stop can end the create up to this request. The steps
  // that follow it use the context that is let finish.
  TRY(Client(meta).CreateZone(ctx, zone, place, dns::IdleConnections::kClose));
  // Secondary and alias zones are done at this point, with no change list to save or submit.
  if (!zone.IsPrimary()) return {};
  const Context rest = ctx.LetFinish();
  TRY(rest.Sleep(2s));
  // The change list has to be saved before it can be submitted. If either step fails, the zone
  // already exists on the platform, and the caller returns the error before it sets an ID.
  TRY(Client(meta).SaveChangelist(rest, zone.Zone));
  TRY(rest.Sleep(1s));
  return Client(meta).SubmitChangelist(rest, zone.Zone);
}

// Uses the first server, so the list must not be empty. For `example.com` and a first server
// `ns1.example.net.` the data is `ns1.example.net. hostmaster.example.com. 1 14400 7200 604800
// 1200`: server, mailbox, serial, refresh, retry, expire and minimum. The mailbox gets its final
// dot here, while the server's name is used as it came.
dns::Recordset createSOARecord(const std::string& zone, const std::vector<std::string>& servers) {
  return {zone, "SOA", 86400, {fmt::format("{} hostmaster.{}. 1 14400 7200 604800 1200", servers.front(), zone)}};
}

// Unlike the SOA record, this one takes the whole list, one element for each name server.
dns::Recordset createNSRecord(const std::string& zone, const std::vector<std::string>& servers) {
  return {zone, "NS", 86400, servers};
}

// A primary zone cannot be served without these two record sets, so reading it creates them if they are missing.
Status checkZoneSOAandNSRecords(const Context& ctx, const Meta& meta, const dns::ZoneResponse& zone) {
  const std::string& name = zone.Settings.Zone;
  ctx.Log().Debug("Checking SOA and NS records exist for zone {}", name);
  // A zone in the state `NEW` goes straight to the creation without being asked for its record
  // sets. For any other, two or more sets in the answer end the check.
  if (zone.ActivationState != "NEW") {
    const auto existing = TRY(Client(meta).GetRecordsets(ctx, name, dns::RecordsetQueryArgs{.Types = "SOA,NS"}));
    if (existing.Recordsets.size() > 1) return {};
  }
  ctx.Log().Warn("SOA and NS records don't exist. Creating ...");
  const auto servers = TRY(Client(meta).GetNameServerRecordList(ctx, zone.Settings.ContractID));
  // Must stay ahead of createSOARecord, which calls front() on the list; on an empty vector that
  // is undefined behaviour.
  if (servers.empty()) return Errorf("No authoritative nameservers exist for zone {} contract ID", name);
  // Both sets go in one request.
  return Client(meta).CreateRecordsets(ctx, name, {createSOARecord(name, servers), createNSRecord(name, servers)});
}

Status resourceDNSv2ZoneRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const std::string name = TRY(GetStringValue("zone", d));
  ZoneLog(ctx, name).Info("Zone Read");
  auto found = FindZone(ctx, meta, name);
  // A missing zone leaves with its ID cleared and the failure unaltered. Other failures get a
  // title below and keep the ID.
  if (found.Is(api::ErrNotFound)) {
    d.SetId("");
    return found.error();
  }
  dns::ZoneResponse zone = TRY(std::move(found).Titled("Zone read failure"));
  const std::string type = TRY(GetRecord<dns::ZoneCreate>(d)).Type;
  // Letter case does not count here, so `primary` in the state matches `PRIMARY` from the
  // platform. A real difference ends the read before anything is written to `d`; a read never
  // corrects `type` itself.
  if (!EqualFold(zone.Settings.Type, type))
    return Errorf("zone type has changed from {} to {}", type, zone.Settings.Type);
  if (zone.Settings.IsPrimary()) {
    TRY(checkZoneSOAandNSRecords(ctx, meta, zone).Titled("Zone is in an indeterminate state"));
    // Read again because creating the record sets may have changed the zone, and the ID and the
    // state should come from the later answer. This happens for each primary zone, even if nothing
    // had to be created.
    zone = TRY(Client(meta).GetZone(ctx, name).Titled("Zone read failure"));
  }
  ctx.Log().Debug("READ content: {}", zone);
  // Keeps `#` for an ID that has it and uses `-` for the others. An ID made by the import, with
  // `:`, therefore changes to `-` at the first read, unless it happens to contain `#`.
  d.SetId(ZoneId(zone, name, d.Id().contains('#') ? '#' : '-'));
  return populateDNSv2ZoneState(d, zone);
}

// Unlike most, this create stores no ID until the zone is complete. Terraform would taint a half-made zone and could
// never replace it, since zones are not deleted; without an ID, the next apply asks for an import. So that a stop
// leaves no such zone behind, all that follows its creation is let finish.
Status resourceDNSv2ZoneCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  // The checks that need no request come first, then the look-ups of the group and of an existing
  // zone. Only after all of them is anything created, so a refusal up to there leaves the platform
  // unchanged.
  const dns::ZoneCreate zone = TRY(populateDNSv2ZoneObject(ctx, d));
  TRY(CheckAlgorithm(zone, "Zone create failure"));
  ZoneLog(ctx, zone.Zone).Info("Zone Create");
  const dns::ZoneQueryString place = TRY(ContractAndGroup(ctx, d, meta));
  TRY(RefuseExistingZone(ctx, meta, zone.Zone));
  TRY(CreateAndActivate(ctx, meta, zone, place).Titled("Zone create failure"));
  const Context rest = ctx.LetFinish();
  const auto created = TRY(Client(meta).GetZone(rest, zone.Zone).Titled("Zone read after create failure"));
  // The separator set here lasts: the read that follows builds the ID anew and keeps `#` because
  // it finds it.
  d.SetId(ZoneId(created, zone.Zone, '#'));
  return resourceDNSv2ZoneRead(rest, d, meta);
}

Status resourceDNSv2ZoneUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ZoneLog(ctx, d.Record<dns::ZoneCreate>().Zone).Info("Zone Update");
  const dns::ZoneCreate wanted = TRY(populateDNSv2ZoneObject(ctx, d));
  TRY(CheckAlgorithm(wanted, "Zone update failure"));
  // The value is dropped; the call is made for its failure, which ends the update before the first
  // request if the contract cannot be taken from `d`.
  TRY(GetRecord<dns::ZoneQueryString>(d));
  auto found = FindZone(ctx, meta, wanted.Zone);
  // Logged before `found` is moved from in the next statement.
  if (!found.ok()) ctx.Log().Debug("Zone Update read faiiled: {}", found.error());
  const auto current = TRY(std::move(found).Wrap("Update zone {} read failed", wanted.Zone));
  // Starts from the settings that the platform holds and lays the planned ones over them. An
  // `end_customer_id` that the plan leaves empty and unchanged is thus sent back with the
  // platform's value; starting from nothing would wipe it, as the update replaces all the
  // settings.
  const dns::ZoneCreate zone = d.Record(current.Settings);
  ctx.Log().Debug("Saving zone {}", zone);
  TRY(Client(meta).UpdateZone(ctx, zone).Titled("Zone update failure"));
  // Brings in the zone as it is after the update, including the new version in `version_id` and in
  // the ID.
  return resourceDNSv2ZoneRead(ctx, d, meta);
}

// Sends no request in either case. Success makes Terraform drop the zone from its state, and
// failure keeps it there.
Status resourceDNSv2ZoneDelete(const Context& ctx, ResourceData& d, const Meta& /*meta*/) {
  ZoneLog(ctx, d.Record<dns::ZoneCreate>().Zone).Info("Zone Delete");
  // What counts is that the variable is set, not what it says, so `0` or `false` skips the
  // deletion as well.
  if (os::LookupEnv("DNS_ZONE_SKIP_DELETE")) {
    ctx.Log().Info("DNS Zone delete: intentially skipping");
    return {};
  }
  ctx.Log().Warn("DNS Zone deletion not allowed");
  return Failure("DNS zone deletion is not supported via this sub provider",
                 "The zone stays on the platform and in the state. Set DNS_ZONE_SKIP_DELETE, to any value, for a "
                 "destroy that only forgets it.");
}

// The whole ID is taken as the zone's name, such as `example.com`, with nothing split off. The ID
// that the import then stores has another form, so it cannot be used for a further import.
Status resourceDNSv2ZoneImport(const Context& ctx, ResourceData& d, const Meta& meta) {
  const std::string name = d.Id();
  ZoneLog(ctx, name).Info("Zone Import");
  dns::ZoneResponse zone = TRY(FindZone(ctx, meta, name));
  // An import can write to the platform: a primary zone without its SOA and NS record sets gets
  // them here, just as in a read, and is then fetched again.
  if (zone.Settings.IsPrimary()) {
    TRY(checkZoneSOAandNSRecords(ctx, meta, zone));
    zone = TRY(Client(meta).GetZone(ctx, name));
  }
  d.SetId(ZoneId(zone, name, ':'));
  // A later read needs both values: it finds the zone by `zone` and refuses a `type` that differs
  // from the platform's. populateDNSv2ZoneState sets neither. The capitals match what the
  // StateFunc of `type` stores for a configured value.
  TRY(d.SetRecord(Imported{zone.Settings.Zone, ToUpper(zone.Settings.Type)}));
  return populateDNSv2ZoneState(d, zone);
}

// What the client will refuse of the zone, told at plan where the plan makes or changes it; the write refuses it before
// any request, as it does an empty contract or zone, which the rows warn of. What is not yet known is checked by the
// plan that Terraform makes again at apply.
Status warnOfRefusedZone(const Context&, ResourceDiff& d, const Meta&) {
  // Either value may depend on something that is settled only at apply, and a verdict on an
  // unknown one would mean nothing.
  if (!d.IsKnown("type") || !d.IsKnown("sign_and_serve_algorithm")) return {};
  // A plan that would not send the zone gets no warning, even if its algorithm is one that the
  // client refuses.
  if (!SendsRecord<Zone>(d)) return {};
  // A refusal becomes a warning at the attribute and the function still returns success, so the
  // plan itself does not fail. CheckAlgorithm turns the same verdict into an error in the create
  // and the update.
  if (const Status refused = dns::ValidateSignAndServeAlgorithm(d.Record<Zone>()); !refused.ok()) {
    WarnOfRefusedValue(d, "sign_and_serve_algorithm", refused.error().Text());
  }
  return {};
}

Resource resourceDNSv2Zone() {
  return {
      .schema = Schema(),
      .create = resourceDNSv2ZoneCreate,
      .read = resourceDNSv2ZoneRead,
      .update = resourceDNSv2ZoneUpdate,
      .remove = resourceDNSv2ZoneDelete,
      .import = resourceDNSv2ZoneImport,
      .customize_diff = warnOfRefusedZone,
      .description =
          "Manages a zone of the platform's DNS service: a primary zone, a secondary zone transferred from "
          "master servers, or an alias of another zone.",
      // INTENDED: the log names the zone without the callbacks' "v2".
      .log = {kLogTag, "resourceDNSZone"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewZoneResource() { return plugin::Build(resourceDNSv2Zone); }

}  // namespace orbisk::dns_provider
