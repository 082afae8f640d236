// orbisk_property_include: a rule fragment that properties refer to. The resource shows its latest version.
#include "apiclient/propctl/include.h"
#include "apiclient/propctl/rule_tree.h"
#include "apiclient/propctl/version.h"
#include "base/text.h"
#include "base/validation.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/refusal.h"
#include "core/refused_values.h"
#include "core/suppressors.h"
#include "core/validators.h"
#include "providers/property/common/attributes.h"
#include "providers/property/common/descriptions.h"
#include "providers/property/common/errors.h"
#include "providers/property/includes/include_attributes.h"
#include "providers/property/properties/rule_comparison.h"
#include "providers/property/properties/rule_planning.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using propctl::RulesUpdate;

// An empty text asks for no rules, and none are sent for it: the platform keeps those of the latest version. Were the
// difference planned, each apply would plan it again, and make a new version to leave unchanged once one is active.
bool suppressEmptyRules(const Difference& it) { return it.new_text.empty() && !it.old_text.empty(); }

// The platform does not say which product an include has, so an import leaves it empty.
bool SuppressImportedProduct(const Difference& it) { return it.old_text.empty() && !it.data.Id().empty(); }

using Place = propctl::GetIncludeRequest;
using Creation = propctl::CreateIncludeRequest;

// Ties the attributes to the fields of the records they are read from or written to, so that the
// callbacks below move whole records. One attribute can serve several: `rule_format` goes into the
// creation request and comes back from the fetched rules. `rules` is bound towards the state only,
// because RulesToSend decodes its text into a tree before anything is sent.
Block Schema() {
  // Shared by the three IDs. The prefix is added on the way to the state, so that an ID written
  // without it, such as `12345` for `grp_12345`, does not look like another object and force a
  // replacement.
  const auto id = [](std::string prefix) { return String().ForceNew().StateFunc(addPrefixToState(std::move(prefix))); };
  constexpr FieldRules kNeeded{.way = Only::kToRecord, .present = true};
  constexpr FieldRules kPlace{.present = true};  // An import writes the place that its ID gives.
  return {
      {"contract_id", id("ctr_")
                          .Required()
                          .Field(&Place::ContractID, kPlace)
                          .Field(&Creation::ContractID, kNeeded)
                          .Description(about::kIncludeContractID)},
      {"group_id", id("grp_")
                       .Required()
                       .Field(&Place::GroupID, kPlace)
                       .Field(&Creation::GroupID, kNeeded)
                       .Description(about::kIncludeGroupID)},
      {"product_id", id("prd_")
                         .Optional()
                         .Suppress(SuppressImportedProduct)
                         .Field(&Creation::ProductID, Only::kToRecord)
                         .Description("The product of the include. Needed to create one, but not to import one")},
      // Name and type force a replacement, so they are read from the include itself rather than from its tree.
      {"name", String()
                   .Required()
                   .ForceNew()
                   .Validate(validateNameWithBound(3))
                   .Field(&propctl::Include::IncludeName, Only::kToState)
                   .Field(&IncludeRules::Name, Only::kToState)
                   .Field(&Creation::IncludeName, kNeeded)
                   .Description(about::kIncludeName)},
      {"rule_format", String()
                          .Required()
                          .Validate(AggregateValidations({IsNotBlank, ValidateRuleFormat}))
                          .Field(&Creation::RuleFormat, kNeeded)
                          .Field(&IncludeRules::RuleFormat, Only::kToState)
                          .Description("The dated rule format of the rules, such as `v2024-01-09`")},
      {"type",
       String()
           .Required()
           .ForceNew()
           .Validate(tf::StringInSlice({propctl::kIncludeTypeMicroservices, propctl::kIncludeTypeCommonSettings}))
           .Field(&propctl::Include::IncludeType, Only::kToState)
           .Field(&IncludeRules::Type, Only::kToState)
           .Field(&Creation::IncludeType, kNeeded)
           .Description("The type of the include, either `MICROSERVICES` or `COMMON_SETTINGS`")},
      {"rules",
       String()
           .Optional()
           .Computed()
           .Validate(tf::StringIsJSON)
           .StateFunc(rulesStateFunc)
           .Suppress(DiffSuppressAny({suppressEmptyRules, diffSuppressPropertyRules}))
           .PageNote(RulesAskedNote())
           .Field(&IncludeRules::Rules, Only::kToState)
           .Description("The rule tree as JSON. Once the latest version was activated, a change makes a new one")},
      {"rule_errors", String()
                          .Computed()
                          .Field(&IncludeRules::Errors)
                          .Description("The rule errors of the latest version as JSON, if any")},
      {"rule_warnings", String()
                            .Computed()
                            .Field(&IncludeRules::Warnings)
                            .Description("The rule warnings of the latest version as JSON, if any")},
      {"latest_version",
       Int().Computed().Field(&propctl::Include::LatestVersion).Description(about::kIncludeLatestVersion)},
      {"staging_version",
       String().Computed().Field(StagingVersionOf<propctl::Include>).Description(about::kStagingVersion)},
      {"production_version",
       String().Computed().Field(ProductionVersionOf<propctl::Include>).Description(about::kProductionVersion)},
  };
}

// Checked while planning: by the time a replacement creates the include, the old one is deactivated and deleted.
Status RequireProductForCreation(const Context&, ResourceDiff& diff, const Meta&) {
  // An include that has an ID is not being created, and a product that is not known yet may still
  // get its value by the time of the apply. Only a missing ID together with a known but empty
  // product goes on to the failure.
  if (!diff.Id().empty() || !diff.IsKnown("product_id") || diff.GetOk("product_id")) return {};
  return Failure("The argument \"product_id\" is required during create, but no definition was found",
                 WayOutOfNewObjectRefusal("Set `product_id` to the product of the include, such as \"prd_Sitecast\""))
      .At("product_id");
}

// What the create's request will refuse. What the tree's will is told once the tree is planned (PlanRuleTree).
Status warnOfRefusedCreation(const Context&, ResourceDiff& diff, const Meta&) {
  if (MakesObject(diff)) WarnOfRefusedValues<Creation>(diff);
  return {};
}

// Plans the rule tree with the planner shared with other rule trees. It stands before
// setIncludeVersionsComputedOnRulesChange in the list of plan steps, since that one compares the
// rules found in the same diff.
Status propertyIncludeRulesCustomDiff(const Context&, ResourceDiff& diff, const Meta&) {
  return PlanRuleTree(diff, Comments::kConfigured, "include");
}

// Whether an apply would leave the rules as they are. The texts are compared as rule trees and not
// letter by letter, so that a difference which means nothing in the tree does not make the
// versions look changed.
Result<bool> RulesStay(const ResourceDiff& diff) {
  // Rules built from a value that is known only during the apply may turn out different, so they
  // count as changed.
  if (!diff.IsKnown("rules")) return false;
  const auto [stored, wanted] = diff.GetChange("rules");
  // The same test as in the schema's suppressor, so that both agree on an emptied configuration.
  // With a stored tree and an empty wanted text the answer is true at once; the comparison below
  // would be given a text that is not JSON.
  if (suppressEmptyRules({"rules", stored.String(), wanted.String(), diff})) return true;
  return rulesJSONEqual(stored.String(), wanted.String());
}

Status setIncludeVersionsComputedOnRulesChange(const Context&, ResourceDiff& diff, const Meta&) {
  // The format counts as well as the rules, because updateRules sends the tree under the media
  // type of its format. A move from one dated format to another is a change even where the tree
  // itself stays the same.
  if (TRY(RulesStay(diff)) && !diff.HasChange("rule_format")) return {};
  // Whether the update writes into the latest version or into a copy is settled only by
  // EditableVersion during the apply. If version 3 were planned to stay and the copy became 4, the
  // state would not match the plan.
  return PlanVersionsUnknown(diff);
}

// The contract, group and ID by which the platform finds the include. The schema has no attribute
// for the ID, so it is taken from the resource itself and must be set before this is called; the
// create does so before it sends the rules.
Result<Place> IncludeOf(const ResourceData& d) {
  Place include = TRY(GetRecord<Place>(d));
  include.IncludeID = d.Id();
  return include;
}

// The tree to send, checked as the client would check it, so that a tree it refuses is refused before an include or a
// version is made for it. An empty text asks for none.
Result<std::optional<RulesUpdate>> RulesToSend(const ResourceData& d) {
  const tf::Value rules = d.Get("rules");
  // Tested before decoding, because an empty text is not JSON and would fail there instead of
  // meaning that nothing is to be sent.
  if (rules.IsZero()) return std::nullopt;
  RulesUpdate update = TRY(Decode<RulesUpdate>(rules.String()).Wrap("unmarshalling rules failed"));
  TRY(RefuseUnsendableRules(update, "include rules are not valid"));
  return update;
}

// Writes the tree into the given version, which has to be one that can still be changed: the
// create passes 1, and the update passes what EditableVersion returned. Without rules it succeeds
// and makes no call, so that the callers need no case of their own.
Status updateRules(const Context& ctx, const propctl::Client& client, const ResourceData& d,
                   std::optional<RulesUpdate> rules, int64_t version) {
  if (!rules) return {};
  const auto include = TRY(IncludeOf(d));
  propctl::UpdateIncludeRuleTreeRequest request{.ContractID = include.ContractID,
                                                .GroupID = include.GroupID,
                                                .IncludeID = include.IncludeID,
                                                .IncludeVersion = version};
  // The format is told by the media type of the body, so it has to be set along with the tree and
  // cannot be sent without one.
  request.ContentType = propctl::RuleFormatMediaType(TRY(GetStringValue("rule_format", d)));
  request.Rules = *std::move(rules);
  return client.UpdateIncludeRuleTree(ctx, request).status();
}

// Asks for the include first, because its latest version decides which rule tree to fetch. The
// create and the update end here too, so the state shows what the platform holds after the change
// and not what was sent.
Status resourcePropertyIncludeRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading property include");
  const auto request = TRY(IncludeOf(d));
  const auto include = TRY(Client(meta).GetInclude(ctx, request).Wrap("{} read", ErrPropertyInclude)).Include;
  const auto rules = TRY(FetchIncludeRules(ctx, Client(meta), request, include.LatestVersion, kTwoBlanks)
                             .Wrap("{} read", ErrPropertyInclude));
  // Rule problems do not fail the read. They are logged and kept in the state, so that an include
  // whose tree has errors can still be read and then corrected.
  if (!rules.Errors.empty()) ctx.Log().Error("Include has rule errors: {}", rules.Errors);
  if (!rules.Warnings.empty()) ctx.Log().Error("Include has rule warnings: {}", rules.Warnings);
  // Both records carry the name and the type. The include comes last, so that its values are the
  // ones that remain.
  TRY(d.SetRecord(rules));
  return d.SetRecord(include);
}

// Makes the include and then fills its first version, as the creation request has no field for the
// tree. Everything that can be refused from the configuration alone is gathered before the first
// call.
Status resourcePropertyIncludeCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating property include");
  const auto request = TRY(GetRecord<Creation>(d));
  auto rules = TRY(RulesToSend(d).Wrap("{} update", ErrPropertyInclude));
  // Set as soon as the platform has made the include. The rules that follow are addressed by this
  // ID, and if sending them fails, the data already names the include that now exists.
  d.SetId(TRY(Client(meta).CreateInclude(ctx, request).Wrap("{} create", ErrPropertyInclude)).IncludeID);
  // A new include starts at version 1, which nothing has activated yet, so it is written directly
  // and EditableVersion is not asked.
  TRY(updateRules(ctx, Client(meta), d, std::move(rules), 1).Wrap("{} update", ErrPropertyInclude));
  return resourcePropertyIncludeRead(ctx, d, meta);
}

// A version that is or was active anywhere cannot be changed, so a copy takes its place.
Result<int64_t> EditableVersion(const Context& ctx, const propctl::Client& client, const ResourceData& d) {
  // The names are bound by position, so they rely on the fields of the record being in the order
  // of contract, group and include ID. Were two of them exchanged there, this would still compile
  // and mix up the IDs.
  const auto [contract, group, id] = TRY(IncludeOf(d));
  const int64_t number = TRY(GetIntValue("latest_version", d));
  const auto latest = TRY(client.GetIncludeVersion(ctx, {id, number, contract, group})).IncludeVersion;
  constexpr std::string_view kInactive = propctl::kVersionStatusInactive;
  // Both networks have to say inactive. If version 3 is active on staging and inactive on
  // production, the test fails, a copy of 3 is made, and the number of the copy, say 4, is
  // returned for the rules to go into.
  if (latest.StagingStatus == kInactive && latest.ProductionStatus == kInactive) return number;
  return TRY(client.CreateIncludeVersion(ctx, {id, number}).Wrap("{} update", ErrPropertyInclude)).Version;
}

// The order matters: the tree is checked before EditableVersion may make a new version, and only
// the number that this returns is written to. Writing to the stored latest version instead would
// fail once that version has been active.
Status resourcePropertyIncludeUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating property include");
  auto rules = TRY(RulesToSend(d).Wrap("{} update", ErrPropertyInclude));
  const int64_t version = TRY(EditableVersion(ctx, Client(meta), d));
  TRY(updateRules(ctx, Client(meta), d, std::move(rules), version).Wrap("{} update", ErrPropertyInclude));
  return resourcePropertyIncludeRead(ctx, d, meta);
}

// The reasons why it cannot.
std::vector<Error> canIncludeBeDeleted(const propctl::Include& include) {
  std::vector<Error> reasons;
  for (const auto& [version, network] : {std::pair(include.StagingVersion, propctl::kStaging),
                                         std::pair(include.ProductionVersion, propctl::kProduction)}) {
    // A version without a value means that the network has none active. Version 2 on staging and
    // nothing on production give one reason; versions on both give two, with staging first.
    if (version) reasons.push_back(Errorf("version '{}' is active on '{}' network", *version, network));
  }
  return reasons;
}

Status resourcePropertyIncludeDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Deleting property include");
  const auto request = TRY(IncludeOf(d));
  // Asked again rather than taken from the state, since an activation made elsewhere since the
  // last read would not show there.
  const auto include = TRY(Client(meta).GetInclude(ctx, request).Wrap("{} delete", ErrPropertyInclude)).Include;
  if (const std::vector<Error> reasons = canIncludeBeDeleted(include); !reasons.empty()) {
    // The heading and the reasons are reported as separate errors, so that a user sees every
    // network that stands in the way at once.
    d.Report(Errorf("Include '{}' could not be deleted due to the following reason(s):", d.Id()));
    for (const Error& reason : reasons) d.Report(reason);
    // The refusal has been reported above, so the status adds no further error. Returning here
    // also keeps the deletion below from being sent.
    return {};
  }
  const propctl::DeleteIncludeRequest deletion{request.ContractID, request.GroupID, request.IncludeID};
  return Client(meta).DeleteInclude(ctx, deletion).Wrap("{} delete", ErrPropertyInclude).status();
}

// Takes an ID of three parts, so that `1-ABC:12345:678` becomes contract `ctr_1-ABC`, group
// `grp_12345` and include `inc_678`. Nothing else is set, because these three are all that the
// read after an import needs to find the rest.
Status resourcePropertyIncludeImport(const Context&, ResourceData& d, const Meta& meta) {
  meta.Log(kLogTag, __func__).Debug("Importing property include");
  const std::vector<std::string> parts = Split(d.Id(), ":");
  // Checked before the data is touched, so an ID with too few or too many colons leaves it as it
  // was.
  if (parts.size() != 3) {
    return Errorf(
        "{} import: invalid import id '{}'- colon separated list of contract ID, group ID and property include ID has "
        "to be supplied",
        ErrPropertyInclude, d.Id());
  }
  // In the form in which they are planned, or the next apply would replace the include.
  d.SetId(AddPrefix(parts[2], "inc_"));
  return d.SetRecord(Place{.ContractID = AddPrefix(parts[0], "ctr_"), .GroupID = AddPrefix(parts[1], "grp_")});
}

// Joins the schema and the callbacks. Among the plan steps, the missing product is looked for
// first, and the versions are dealt with last, after the rules they depend on have been planned.
Resource resourcePropertyInclude() {
  return {
      .schema = Schema(),
      .create = resourcePropertyIncludeCreate,
      .read = resourcePropertyIncludeRead,
      .update = resourcePropertyIncludeUpdate,
      .remove = resourcePropertyIncludeDelete,
      .import = resourcePropertyIncludeImport,
      .customize_diff = All({RequireProductForCreation, warnOfRefusedCreation, propertyIncludeRulesCustomDiff,
                             setIncludeVersionsComputedOnRulesChange}),
      .description =
          "An include, a named rule fragment that properties use: the rule tree of its latest version, "
          "written into a new version once the latest is active; a destroy removes it where no network "
          "has a version of it active.",
      .log = {kLogTag, "resourcePropertyInclude"},
  };
}

}  // namespace

// The one function here that other code can call, as the rest is in the unnamed namespace. Build
// is given the function that describes the resource and not a finished description.
std::unique_ptr<const tf::ResourceType> NewPropertyIncludeResource() { return plugin::Build(resourcePropertyInclude); }

}  // namespace orbisk::property_provider
