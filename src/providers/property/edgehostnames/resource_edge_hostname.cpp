// orbisk_edge_hostname: a name of the platform's to which property hostnames point. One of the same name is adopted,
// only the IP version behaviour changes in place, and none is ever deleted.
#include <algorithm>

#include "apiclient/propctl/edge_hostname.h"
#include "base/text.h"
#include "base/validation.h"
#include "base/wait.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "core/timeouts.h"
#include "core/validators.h"
#include "providers/property/common/attributes.h"
#include "providers/property/common/descriptions.h"
#include "providers/property/common/errors.h"
#include "providers/property/common/product.h"
#include "providers/property/common/scope.h"
#include "providers/property/edgehostnames/edge_name.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using EdgeHostname = propctl::EdgeHostnameGetItem;
using UseCases = std::vector<propctl::UseCase>;
using Creation = propctl::EdgeHostnameCreate;
using Change = hostctl::UpdateEdgeHostnameRequest;

// In both directions, no use cases are the empty text.
Result<std::string> useCases2JSON(const UseCases& use_cases) {
  return use_cases.empty() ? "" : Encode(use_cases, kTwoBlanks);
}

Result<UseCases> DecodeUseCases(std::string_view text) { return text.empty() ? UseCases() : Decode<UseCases>(text); }

bool HasName(const EdgeHostname& hostname, const EdgeName& name) {
  return hostname.DomainPrefix == name.Prefix && hostname.DomainSuffix == name.Suffix;
}

Result<EdgeHostname> findEdgeHostname(const std::vector<EdgeHostname>& hostnames, std::string_view name) {
  const EdgeName wanted = SplitEdgeName(name);
  const auto found = std::ranges::find_if(hostnames, [&](const EdgeHostname& item) { return HasName(item, wanted); });
  if (found == hostnames.end()) return Errorf("{}: {}", ErrEdgeHostnameNotFound, ToLower(name));
  return *found;
}

Result<std::vector<EdgeHostname>> ListEdgeHostnames(const Context& ctx, const Meta& meta, const Scope& scope) {
  ctx.Log().Debug("Edgehostnames GROUP = {}", scope.GroupID);
  ctx.Log().Debug("Edgehostnames CONTRACT = {}", scope.ContractID);
  return TRY(Client(meta).GetEdgeHostnames(ctx, {scope.ContractID, scope.GroupID})).EdgeHostnames.Items;
}

Status StoreEdgeHostname(ResourceData& d, const EdgeHostname& hostname) {
  const std::string use_cases = TRY(useCases2JSON(hostname.UseCases));
  TRY(SetAttrs(d, {{"use_cases", use_cases}}));
  return d.SetRecord(hostname);
}

Status resourceSecureEdgeHostNameRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const Scope scope = TRY(GetScope(d));
  TRY(d.SetRecord(scope));
  TRY(SetAttrs(d, {{"product_id", AddPrefix(d.String("product_id"), "prd_")}}));
  const auto hostnames = TRY(ListEdgeHostnames(ctx, meta, scope));
  const EdgeHostname hostname = TRY(findEdgeHostname(hostnames, d.String("edge_hostname")));
  d.SetId(hostname.ID);
  return StoreEdgeHostname(d, hostname);
}

// The record that a create sends, as far as the rows and the name give it: the domain prefix, the suffix and the
// secure network come from the name, which is lower-cased, and the IP behavior goes in capitals.
Creation NamedRecord(const ResourceView& d) {
  Creation record = d.Record<Creation>();
  const EdgeName name = SplitEdgeName(d.String("edge_hostname"));
  record.DomainPrefix = name.Prefix;
  record.DomainSuffix = name.Suffix;
  record.SecureNetwork = name.SecureNetwork;
  record.SlotNumber = record.CertEnrollmentID;
  record.IPVersionBehavior = ToUpper(record.IPVersionBehavior);
  return record;
}

Result<Creation> CreationRecord(const ResourceData& d, const std::string& product) {
  Creation record = NamedRecord(d);
  if (record.CertEnrollmentID == 0 && record.SecureNetwork == propctl::kEnhancedTLS) {
    const std::string_view written = d.GetRawConfig()["certificate"].IsNull() ? "not set" : "0";
    return Failure(fmt::format("a certificate enrollment ID is required for ENHANCED_TLS edge hostnames with the '{}' "
                               "suffix",
                               record.DomainSuffix),
                   fmt::format("`certificate` is {} here, and an edge hostname in the enhanced TLS domain takes only "
                               "the ID of the certificate enrollment that secures it. It stopped there, changing "
                               "nothing.",
                               written))
        .At("certificate");
  }
  record.UseCases = TRY(DecodeUseCases(d.String("use_cases")).Wrap("error while un-marshaling use cases JSON"));
  record.ProductID = product;
  return record;
}

// What the client's checks refuse of each use case, at its member as the JSON names it ("[0].type"), in a warning's
// words.
std::vector<std::pair<std::string, std::string>> UseCaseFindings(const UseCases& use_cases) {
  std::vector<std::pair<std::string, std::string>> found;
  for (const auto& [index, use_case] : ValidateByKey(use_cases).nested) {
    for (const auto& [member, finding] : use_case.nested) {
      found.emplace_back(fmt::format("[{}].{}", index, member), finding.Warned());
    }
  }
  return found;
}

// What the client's checks refuse of the values that no row carries into the record, at the attribute that holds them
// as the configuration writes it: the domain prefix at `edge_hostname`, each use case's member at `use_cases` as the
// JSON names it ("[0].type"). In a warning's words.
std::vector<std::pair<std::string, std::string>> UnboundFindings(const Creation& record, const FieldErrors& findings) {
  std::vector<std::pair<std::string, std::string>> found;
  if (const FieldErrors& prefix = FindingsOf(findings, &Creation::DomainPrefix); !prefix.empty()) {
    found.emplace_back("edge_hostname",
                       fmt::format("the prefix before {} {}", Quote("." + record.DomainSuffix), prefix.Warned()));
  }
  for (const auto& [member, message] : UseCaseFindings(record.UseCases)) {
    found.emplace_back("use_cases", fmt::format("{}: {}", member, message));
  }
  return found;
}

// The client's refusal of a create, naming what it refuses of those values, as the plan warns of them.
Status NamingUnbound(const Creation& record, const Status& checked) {
  if (checked.ok() || !checked.error().Attribute().empty()) return checked;
  return RefusalNaming(checked.error(), UnboundFindings(record, Validate(record)));
}

// Gives the ID.
// Everything that needs no request is checked before the list is read, what the client checks too, so that a value
// refused is refused before any request, whether the edge hostname is then made or adopted.
Result<std::string> AdoptOrCreate(const Context& ctx, const ResourceData& d, const Meta& meta) {
  const Scope scope = TRY(GetScope(d));
  const std::string product = TRY(GetProductForCreation(d));
  const Creation record = TRY(CreationRecord(d, product));
  TRY(NamingUnbound(record, Client(meta).CheckCreateEdgeHostname({scope.ContractID, scope.GroupID, {}, record})));
  const auto existing = TRY(ListEdgeHostnames(ctx, meta, scope));
  const EdgeName name{record.DomainPrefix, record.DomainSuffix, record.SecureNetwork};
  std::string adopted;
  for (const EdgeHostname& hostname : existing) {
    if (HasName(hostname, name)) adopted = hostname.ID;
  }
  if (!adopted.empty()) return adopted;
  ctx.Log().Debug("Creating new edge hostname: EdgeHostnameCreate{}", record);
  return TRY(Client(meta).CreateEdgeHostname(ctx, {scope.ContractID, scope.GroupID, {}, record})).EdgeHostnameID;
}

Status resourceSecureEdgeHostNameCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  d.SetId(TRY(AdoptOrCreate(ctx, d, meta)));
  ctx.Log().Debug("Resulting EHN Id: {} ", d.Id());
  return resourceSecureEdgeHostNameRead(ctx, d, meta);
}

Result<Change> IPBehaviorChange(const Context& ctx, const ResourceData& d) {
  const std::string hostname = TRY(GetStringValue("edge_hostname", d));
  std::string behavior = ToUpper(TRY(GetStringValue("ip_behavior", d)));
  if (behavior == "IPV6_COMPLIANCE") behavior = "IPV6_IPV4_DUALSTACK";  // What the other API calls it.
  ctx.Log().Debug("Proceeding to update /ipVersionBehavior for {}", hostname);
  const EdgeName name = SplitEdgeName(hostname);
  Change request = d.Record<Change>();
  request.DNSZone = name.Suffix;
  request.RecordName = name.Prefix;
  request.Comments = "change /ipVersionBehavior to " + behavior;
  request.Body = {{"replace", "/ipVersionBehavior", behavior}};
  return request;
}

Error AfterRestoringIPBehavior(ResourceData& d, const Error& failure) {
  const Status restored = RestoreOldValues(d, {"ip_behavior"});
  if (restored.ok()) return failure;
  return Errorf(
      "{} failed. No changes were written to server:\n{}\n\nFailed to restore previous local schema values. The schema will remain in tainted state:\n{}",
      hostctl::ErrUpdateEdgeHostname, failure, restored.error());
}

Status waitForChange(const Context& ctx, const hostctl::Client& client, int64_t change_id) {
  const auto status = [&]() -> Result<std::string> { return TRY(client.GetChangeRequest(ctx, change_id)).Status; };
  const Result<std::string> changed = WaitFor(ctx, {.pending = {hostctl::kChangePending},
                                                    .target = {hostctl::kChangeSucceeded},
                                                    .interval = 10s,
                                                    .refresh = status});
  if (changed.ok()) return {};
  const WaitEnded& why = *changed.As<WaitEnded>();
  if (why.reason == WaitEnded::kUnexpectedState) return Errorf("unexpected change status: {}", why.status);
  return changed.error();
}

Status resourceSecureEdgeHostNameUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  if (!d.HasChangeExcept({"timeouts"})) {
    ctx.Log().Debug("Only timeouts were updated, skipping");
    return {};
  }
  if (d.HasChange("ip_behavior")) {
    const auto request = TRY(IPBehaviorChange(ctx, d));
    const auto change = HostctlClient(meta).UpdateEdgeHostname(ctx, request);
    if (!change.ok()) return AfterRestoringIPBehavior(d, change.error());
    TRY(waitForChange(ctx, HostctlClient(meta), change->ChangeID));
  }
  return resourceSecureEdgeHostNameRead(ctx, d, meta);
}

Status resourceSecureEdgeHostNameDelete(const Context& ctx, ResourceData& d, const Meta& /*meta*/) {
  ctx.Log().Debug("DELETING");
  ctx.Log().Info("PROPCTL does not support edge hostname deletion - resource will only be removed from state");
  d.SetId("");
  ctx.Log().Debug("DONE");
  return {};
}

Status resourceSecureEdgeHostNameImport(const Context& ctx, ResourceData& d, const Meta& meta) {
  const ScopedID given = TRY(ParseScopedID(d.Id(), "EdgehostNameID, contractID and groupID"));
  const auto response = TRY(Client(meta).GetEdgeHostname(ctx, {given.ID, given.Where.ContractID, given.Where.GroupID}));
  TRY(d.SetRecord(Scope{response.ContractID, response.GroupID}));
  d.SetId(given.ID);
  return StoreEdgeHostname(d, response.EdgeHostname);
}

std::string appendDefaultSuffixToEdgeHostname(std::string_view name) { return SplitEdgeName(name).Whole(); }

bool diffSuppressEdgeHostname(const Difference& difference) {
  return SplitEdgeName(difference.old_text).Whole() == SplitEdgeName(difference.new_text).Whole();
}

bool diffSuppressIPBehavior(const Difference& difference) {
  return EqualFold(difference.old_text, difference.new_text);
}

bool suppressEdgeHostnameUseCases(const Difference& difference) {
  if (difference.old_text == difference.new_text) return true;  // Even where neither is JSON.
  const Result<UseCases> before = DecodeUseCases(difference.old_text);
  const Result<UseCases> after = DecodeUseCases(difference.new_text);
  if (before.ok() && after.ok()) return std::ranges::is_permutation(*before, *after, DeepEqual<propctl::UseCase>);
  Logger()
      .With(kLogTag, __func__)
      .Error("Unable to unmarshal '{}' use cases: {}", before.ok() ? "new" : "old",
             before.ok() ? after.error() : before.error());
  return false;
}

// What the create will refuse, told at plan: each finding of the client's checks of what it sends, those of the values
// that no row carries at the attribute that holds them (UnboundFindings), and what the create refuses first in its own
// words, a missing product and a missing certificate. The create checks all before it lists the edge hostnames, so a
// replacement, which may adopt the one that its destroy forgot, refuses them too. A text that is not a list of use
// cases is left for the apply to refuse, in its own words; so is the prefix of a name not yet known.
Status warnOfRefusedCreation(const Context&, ResourceDiff& d, const Meta&) {
  if (!MakesObject(d)) return {};
  WarnOfMissingProduct(d);
  Creation record = NamedRecord(d);
  const Result<UseCases> use_cases =
      d.IsKnown("use_cases") ? DecodeUseCases(d.String("use_cases")) : Errorf("not yet known");
  if (use_cases.ok()) record.UseCases = *use_cases;
  const FieldErrors findings = Validate(record);
  for (const auto& [attribute, message] : UnboundFindings(record, findings)) {
    if (attribute == "edge_hostname" && !d.IsKnown("edge_hostname")) continue;  // Checked once it is known.
    WarnOfRefusedValue(d, attribute, message);
  }
  WarnOfFindings(d, typeid(Creation), findings, {"product_id", "certificate"});
  const tf::Value& certificate = d.GetRawConfig()["certificate"];
  if (d.IsKnown("edge_hostname") && !certificate.IsUnknown() && certificate.IsZero() &&
      record.SecureNetwork == propctl::kEnhancedTLS) {
    WarnOfRefusedValue(d, "certificate", "is needed for an edge hostname in the enhanced TLS domain");
  }
  return {};
}

// What the create takes of the prefix of a name, from the client's checks of it.
std::string PrefixNote() {
  std::vector<std::string> asked;
  for (const record::RuleSaid& rule :
       record::RulesOf(record::TypeOf<Creation>(), plugin::field::OffsetOf(&Creation::DomainPrefix))) {
    asked.push_back(rule.words);
  }
  return "Changing it replaces the object. " +
         record::TakesOnly("create",
                           "a name whose prefix, before the dot and the edge domain, is " + Join(asked, " and "));
}

Block edgeHostnameSchema() {
  return {
      {"product_id",
       String()
           .Optional()
           .Computed()
           .StateFunc(addPrefixToState("prd_"))
           .Field(&Creation::ProductID, {.way = Only::kToRecord, .prefix = "prd_", .checked_by_create = true})
           .Description(
               "The product under which the edge hostname is made, such as \"prd_Sitecast\"; the prefix \"prd_\" may be "
               "left out")},
      {"contract_id", String()
                          .Required()
                          .RefusesBlank()  // The create sends it, and every read of an update reads by it.
                          .StateFunc(addPrefixToState("ctr_"))
                          .Field(&Scope::ContractID, Only::kToState)
                          .Field(&propctl::CreateEdgeHostnameRequest::ContractID,
                                 {.way = Only::kToRecord, .prefix = "ctr_", .checked_by_create = true})
                          .Description(about::kContractID)},
      {"group_id", String()
                       .Required()
                       .RefusesBlank()
                       .StateFunc(addPrefixToState("grp_"))
                       .Field(&Scope::GroupID, Only::kToState)
                       .Field(&propctl::CreateEdgeHostnameRequest::GroupID,
                              {.way = Only::kToRecord, .prefix = "grp_", .checked_by_create = true})
                       .Description(about::kGroupID)},
      {"edge_hostname", String()
                            .Required()
                            .ForceNew()
                            .Validate(IsNotBlank)
                            .StateFunc(appendDefaultSuffixToEdgeHostname)
                            .Suppress(diffSuppressEdgeHostname)
                            .PageNote(PrefixNote())
                            .Field(&EdgeHostname::Domain, Only::kToState)
                            .Description("The edge hostname: a prefix such as \"www.example.com\", a dot and an edge "
                                         "domain, which chooses the secure network; a name without one gets the "
                                         "standard domain")},
      {"ip_behavior",
       String()
           .Required()
           .Suppress(diffSuppressIPBehavior)
           .Field(&EdgeHostname::IPVersionBehavior, Only::kToState)
           .Field(&Creation::IPVersionBehavior, {.way = Only::kToRecord, .checked_by_create = true})
           .PageNote("Any letter case will do: the apply sends it in capitals.")
           .Description("Which IP versions it answers with: \"IPV4\", \"IPV6_PERFORMANCE\" or \"IPV6_COMPLIANCE\"; "
                        "the one attribute that an update changes in place")},
      {"status_update_email",
       ListOf(String())
           .Optional()
           .Field(&Change::StatusUpdateEmail, Only::kToRecord)
           .Description("Email address that should receive updates on the IP behavior update request.")},
      {"certificate",
       Int()
           .Optional()
           .ForceNew()
           .Field(&Creation::CertEnrollmentID, Only::kToRecord)
           .Description(
               "The ID of the certificate enrollment that secures it, which an edge hostname in the enhanced TLS domain "
               "needs")},
      {"use_cases", String()
                        .Optional()
                        .ForceNew()
                        .Suppress(suppressEdgeHostnameUseCases)
                        .PageNote("Changing it replaces the object, but the same use cases in another order are no "
                                  "change. " +
                                  record::TakesOnly("apply", "use cases each of which has, of its members: " +
                                                                 DocumentAsked(record::TypeOf<propctl::UseCase>())))
                        .Description("A JSON encoded list of use cases")},
      {"timeouts", ExplicitTimeouts()},
  };
}

Resource resourceSecureEdgeHostName() {
  return {.schema = edgeHostnameSchema(),
          .create = resourceSecureEdgeHostNameCreate,
          .read = resourceSecureEdgeHostNameRead,
          .update = resourceSecureEdgeHostNameUpdate,
          .remove = resourceSecureEdgeHostNameDelete,
          .import = resourceSecureEdgeHostNameImport,
          .customize_diff = warnOfRefusedCreation,
          .timeouts = {.fallback = 20min},
          .description =
              "An edge hostname of a contract and group, the name that property hostnames point to, "
              "adopted where one of its name exists; a destroy only forgets it.",
          .log = {kLogTag, "resourceSecureEdgeHostName"}};
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewEdgeHostnameResource() { return plugin::Build(resourceSecureEdgeHostName); }

}  // namespace orbisk::property_provider
