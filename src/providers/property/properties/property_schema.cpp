#include "providers/property/properties/property_schema.h"

#include <set>

#include "apiclient/propctl/property.h"
#include "apiclient/propctl/rule_tree.h"
#include "apiclient/propctl/version.h"
#include "base/json_reader.h"
#include "base/text.h"
#include "core/identifiers.h"
#include "core/refusal.h"
#include "core/refused_values.h"
#include "core/validators.h"
#include "providers/property/common/attributes.h"
#include "providers/property/common/descriptions.h"
#include "providers/property/common/product.h"
#include "providers/property/properties/hostnames.h"
#include "providers/property/properties/property_steps.h"
#include "providers/property/properties/rule_comparison.h"
#include "providers/property/properties/rule_planning.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using propctl::RulesUpdate;
using tf::Value;

// Rules that nest deeper than the reader goes may well be JSON, and the reader's fault says where they go too deep.
Error RulesTooDeep(const Error& fault) {
  return Failure(
      fmt::format("rules are nested more than {} levels deep", Json::kMaxDepth),
      fmt::format("{}. A child rule takes two levels: its own object and the list of children that holds it.",
                  fault.Text()));
}

tf::Diagnostics ValidateRules(const Value& value, const tf::Path&) {
  const std::string_view text = Trim(value.String(), " \t\r\n");
  if (value.IsZero()) return {};
  if (!text.starts_with('{') && text != "null") return Error("rules are not valid JSON");
  const Status json = CheckJson(value.String());
  if (json.ok()) return {};
  return json.error().Is(ErrJsonTooDeep) ? RulesTooDeep(json.error()) : Error("rules are not valid JSON");
}

std::string hashHostname(const Value& block) {
  return fmt::format("{} {} {}", block["cname_from"].String(), block["cname_to"].String(),
                     block["cert_provisioning_type"].String());
}

std::set<std::string> Identities(const Value& hostnames) {
  std::set<std::string> identities;
  for (const Value& block : hostnames.Elements()) identities.insert(hashHostname(block));
  return identities;
}

// Then the notes, and not the comments in the rules, become the comments of the next version.
bool NotesAreConfigured(const ResourceView& d) { return !d.GetRawConfig()["version_notes"].IsNull(); }

Result<bool> canTriggerNewPropertyVersion(const ResourceView& d) {
  if (HostnamesChange(d) || d.HasChange("rule_format") || !d.IsKnown("rules")) return true;
  const auto [old_text, new_text] = d.GetChange("rules");
  if (!old_text.IsZero() && old_text == new_text) return false;
  if (RuleTextsSurelyEqual(old_text.String(), new_text.String(), !NotesAreConfigured(d))) return false;
  RulesUpdate old_tree = TRY(Decode<RulesUpdate>(old_text.String()));
  RulesUpdate new_tree = TRY(Decode<RulesUpdate>(new_text.String()));
  if (!NotesAreConfigured(d) && old_tree.Comments != new_tree.Comments) return true;
  return !rulesEqual(old_tree.Rules, new_tree.Rules);
}

// New notes wait for the next change that is worth a version.
bool propertyVersionNotesDiffSupress(const Difference& difference) {
  return !canTriggerNewPropertyVersion(difference.data).ValueOr(true);
}

// Terraform removes an object before it makes the one that replaces it, unless its block asks for the reverse.
constexpr std::string_view kMadeFirst =
    "with `lifecycle { create_before_destroy = true }` in its block the new one comes first, and this one is kept "
    "if that fails";

// The platform refuses to remove a property while one of its versions is active.
constexpr std::string_view kWithItsActivation =
    "The platform refuses to remove a property while one of its versions is active: replace the activation of such "
    "a version with it, by adding `-replace=<the activation's address>` to the apply.";

// A replacement that makes a new property. Names are unique, so the new one cannot be made while this one has its
// name: only a new name lets it come first.
std::string ReplaceWithNewProperty() {
  return fmt::format(
      "or replace the property. A group belongs to one contract, so `group_id` and `contract_id` change together, and "
      "the account must hold both. A replacement removes this property, with all its versions, before it makes the "
      "new one, so a create that fails leaves neither; {}. A property's name must be unique, so the new one needs "
      "another `name` too, which plans the replacement by itself. Its version 1 is active on neither network. {}",
      kMadeFirst, kWithItsActivation);
}

// A replacement that takes up the property that `property_id` names, which makes nothing. The plan asks nothing of the
// platform, so whether that property exists is said as a condition: the create checks it before it writes or stores
// anything, but by then a replacement without `create_before_destroy` has removed this one.
std::string ReplaceToTakeUp(const ResourceView& d) {
  const std::string taken = d.IsKnown("property_id") ? Quote(d.String("property_id")) : "the property it names";
  return fmt::format(
      "or replace the property with `terraform apply -replace=<its address>`, which takes up {0}, which must exist in "
      "the configured contract and group, and removes this one with all its versions. The take-up writes the "
      "configured hostnames and rules into version 1 of {0}, so where {0} has later versions the next apply writes "
      "them into its latest; and `name` must be {0}'s own, or the next plan replaces the property again. The "
      "replacement removes this one first, unless the block has `lifecycle {{ create_before_destroy = true }}`: then "
      "only once the take-up has succeeded. If {0} does not exist there, the take-up fails before it writes or stores "
      "anything: without `create_before_destroy` this property has been removed by then, and with it this one is "
      "kept. {1} {2}",
      taken, kWithItsActivation, kReplacementWarnsToo);
}

// What the user can do instead. A property that an orbisk_property_bootstrap keeps is not this resource's to
// replace: a replacement would only take it up again. Nor is one whose `property_id` names it: a replacement would
// remove it before taking it up. The import's mark stores `property_id` without a change.
std::string KeptForLifeWayOut(const ResourceView& d, std::string_view key) {
  const std::string held = Quote(d.GetChange(key).old_value.String());
  const std::string kept = d.GetChange("property_id").old_value.String();
  if (key == "property_id" && kept.empty() && d.String("property_id") == d.Id()) {
    return fmt::format(
        "Leave `property_id` out: it names this property, which a replacement would remove before taking it up. So "
        "that a destroy leaves the property on the platform, run `terraform state rm <its address>` and import it "
        "again with `,property-bootstrap` after its ID, as in \"{},{},{},property-bootstrap\".",
        d.Id(), d.GetChange("contract_id").old_value.String(), d.GetChange("group_id").old_value.String());
  }
  if (key == "property_id" && kept.empty()) {
    return "Leave `property_id` out, " + ReplaceToTakeUp(d);
  }
  if (key == "property_id") {
    return fmt::format(
        "Configure {}, as the state holds it: an `orbisk_property_bootstrap` keeps that property, and this resource "
        "fills it.",
        held);
  }
  if (!kept.empty()) {
    return fmt::format(
        "Configure {}, as the state holds it: an `orbisk_property_bootstrap` keeps the property {}, and a "
        "replacement of this resource would take it up again.",
        held, Quote(kept));
  }
  return fmt::format("Configure {}, as the state holds it, {}", held, ReplaceWithNewProperty());
}

// What the page says of a change of what a property keeps for life.
constexpr char kKeptForLife[] =
    "The apply refuses a change of it; a replacement makes one. A group belongs to one contract, so `group_id` and "
    "`contract_id` change together. A replacement removes the property before it makes the new one, unless the block "
    "has `lifecycle { create_before_destroy = true }`, and then the new one needs another `name`, for names are "
    "unique.";

// Warned of, so that a destroy, a replacement or an import, which Terraform plans against this configuration, goes
// on; the update refuses them. A new name replaces the property, and the new one may be made anywhere.
Status warnOfImmutableChanges(const Context&, ResourceDiff& d, const Meta&) {
  if (MakesObject(d)) return {};
  for (const Error& refusal : ImmutableChanges(d)) WarnOfRefusal(d, refusal);
  return {};
}

// A replacement of a property with a version active on a network: the platform refuses to remove it, and the
// activation's plan moves it to the new property in place, leaving this one active, unless the apply replaces it too.
// One that an orbisk_property_bootstrap keeps is never removed here.
Status warnOfActiveReplacement(const Context&, ResourceDiff& d, const Meta&) {
  if (d.Id().empty() || !d.Replaces() || !d.GetChange("property_id").old_value.String().empty()) return {};
  for (const auto& [key, network] : {std::pair{"staging_version", "staging"}, {"production_version", "production"}}) {
    const int64_t active = d.GetChange(key).old_value.Int();
    if (active == 0) continue;
    d.Warn(
        fmt::format("The apply will refuse to remove this property: its version {} is active on {}", active, network),
        fmt::format("The platform removes no property while one of its versions is active, and the "
                    "`orbisk_property_activation` of version {} moves to the new property in place, which leaves "
                    "this one active. Add `-replace=<the activation's address>` to this apply: the activation is "
                    "then deactivated here before this property is removed, and made again for the new one.",
                    active));
  }
  return {};
}

// What the create's request will refuse; a take-up sends none, but reads the product all the same. What the tree's
// request will refuse is told once the tree is planned (PlanRuleTree).
Status warnOfRefusedCreation(const Context&, ResourceDiff& d, const Meta&) {
  if (MakesObject(d)) WarnOfRefusedValues<propctl::PropertyCreate>(d);
  return {};
}

// A property taken up by `property_id` stays on the platform when it is destroyed: the state only lets go of it.
Destroy DestroyOf(const ResourceDiff& d) {
  return d.GetChange("property_id").old_value.String().empty() ? Destroy::kDeletes : Destroy::kForgets;
}

// An error, for an update would leave the hostnames as they are. A replacement is a new property, which may have none;
// but a replacement of a taken-up property takes it up again, hostnames and all, since the take-up writes none where
// the configuration has none.
Status hostNamesCustomDiff(const Context&, ResourceDiff& d, const Meta& meta) {
  const auto [old_set, new_set] = d.GetChange("hostnames");
  if (old_set.IsZero() || !new_set.IsZero() || !d.IsKnown("hostnames") || d.Replaces()) return {};
  const std::string refusal = fmt::format(
      "hostnames exist on server and cannot be updated to empty for property with id '{}'. Provide at least one hostname to update existing list of hostnames associated to this property",
      d.Id());
  meta.Log(kLogTag, __func__).Error("{}", refusal);
  constexpr std::string_view kKeep = "Keep at least one `hostnames` block to keep this property's hostnames";
  if (DestroyOf(d) == Destroy::kForgets) {
    return Failure(refusal, WayOutOfPlanRefusal(kKeep, "property", PastRefusal::kDestroyOnly, Destroy::kForgets));
  }
  return Failure(refusal, fmt::format("{} {}", WayOutOfPlanRefusal(kKeep, "property"), kWithItsActivation));
}

// This also hides a difference in form alone, and warns of what the tree's request will refuse. A suppressor on `rules`
// would only decode both trees a second time.
Status propertyRulesCustomDiff(const Context&, ResourceDiff& d, const Meta&) {
  return PlanRuleTree(d, NotesAreConfigured(d) ? Comments::kStored : Comments::kConfigured, "property", DestroyOf(d));
}

Status setPropertyVersionsComputed(const Context&, ResourceDiff& d, const Meta&) {
  return canTriggerNewPropertyVersion(d).ValueOr(false) ? PlanVersionsUnknown(d) : Status();
}

// What is unknown now may turn out unchanged. The new notes would then have to wait after all, and Terraform rejects
// a final plan that takes back a known value.
Status LeaveNotesOpen(const Context&, ResourceDiff& d, const Meta&) {
  const Value& config = d.GetRawConfig();
  const bool settled = config["hostnames"].IsWhollyKnown() && d.IsKnown("rules") && d.IsKnown("rule_format");
  return settled || d.Id().empty() || !d.HasChange("version_notes") ? Status() : d.SetNewComputed("version_notes");
}

// A version active on no network reads as 0.
tf::Value StagingVersionOrZero(const propctl::Property& property) {
  return tf::Value(property.StagingVersion.value_or(0));
}
tf::Value ProductionVersionOrZero(const propctl::Property& property) {
  return tf::Value(property.ProductionVersion.value_or(0));
}

tf::Value RuleErrors(const propctl::GetRuleTreeResponse& tree) { return flattenRuleProblems(tree.Response.Errors); }
tf::Value RuleWarnings(const propctl::GetRuleTreeResponse& tree) { return flattenRuleProblems(tree.Response.Warnings); }

}  // namespace

// The rows that name a field of the platform's records carry what it says into the state. The property's key and what
// a create sends are read from the plan by their rows; the rules and the hostnames by hand.
Block PropertySchema() {
  using propctl::Property;
  using propctl::PropertyCreate;
  // None of these is ever sent empty, so planning "" would be a change that never comes about.
  const Attribute kept_text = String().Optional().Computed().EmptyIsUnset();
  return {
      {"name",
       String()
           .Required()
           .ForceNew()
           .Validate(validateNameWithBound(1))
           .PageNote(
               "Changing it replaces the property: the new one is made after this one is removed, unless the block has `lifecycle { create_before_destroy = true }`.")
           .Field(&Property::PropertyName, Only::kToState)
           .Field(&PropertyCreate::PropertyName, Only::kToRecord)
           .Description(about::kNewPropertyName)},
      {"group_id", String()
                       .Required()
                       .RefusesBlank(Attribute::BlankRefusedBy::kCreate)  // Kept for the object's life.
                       .StateFunc(addPrefixToState("grp_"))
                       .PageNote(kKeptForLife)
                       .Field(&Property::GroupID, Only::kToState)
                       .Field(&PropertyKey::GroupID, {.prefix = "grp_"})
                       .Field(&propctl::CreatePropertyRequest::GroupID, {.way = Only::kToRecord, .prefix = "grp_"})
                       .Description(about::kNewPropertyGroupID)},
      {"contract_id",
       String()
           .Required()
           .RefusesBlank(Attribute::BlankRefusedBy::kCreate)
           .StateFunc(addPrefixToState("ctr_"))
           .PageNote(kKeptForLife)
           .Field(&Property::ContractID, Only::kToState)
           .Field(&PropertyKey::ContractID, {.prefix = "ctr_"})
           .Field(&propctl::CreatePropertyRequest::ContractID, {.way = Only::kToRecord, .prefix = "ctr_"})
           .Description(about::kNewPropertyContractID)},
      {"product_id", String()
                         .Required()
                         .StateFunc(addPrefixToState("prd_"))
                         .PageNote(kKeptForLife)
                         .Field(&PropertyCreate::ProductID, {.present = true, .prefix = "prd_"})
                         .Description(about::kNewPropertyProductID)},
      {"property_id",
       String()
           .Optional()
           .PageNote(
               "Set at create, it names an existing property of the configured contract and group to take up instead of making one: the apply writes the configured hostnames and rules into its version 1, so where it has later versions the next apply writes them into its latest; `name` must be its own; and a destroy leaves it on the platform. The apply refuses a change of it.")
           .Description("Property ID")},
      {"rule_format",
       kept_text.Validate(ValidateRuleFormatAcceptLatest)
           .Field(&propctl::GetRuleTreeResponse::RuleFormat, Only::kToState)
           .Field(&PropertyCreate::RuleFormat, Only::kToRecord)
           .Description("Specify the rule format version (defaults to latest version available when created)")},
      {"rules", kept_text.Validate(ValidateRules).PageNote(RulesAskedNote()).Description("Property Rules as JSON")},
      {"version_notes",
       kept_text.Suppress(propertyVersionNotesDiffSupress)
           .PageNote(
               "A change of them alone plans nothing: they travel with the next change of `hostnames`, `rule_format` or `rules`, which makes a new version.")
           .Field(&propctl::PropertyVersionGetItem::Note, Only::kToState)
           .Description("Property version notes")},
      {"hostnames", SetOf(HostnameBlock(Hostnames::kConfigured))
                        .Optional()
                        .HashBy(hashHostname)
                        .Description("The hostnames that the property serves, and the edge hostnames they point to")},
      {"latest_version", Int()
                             .Computed()
                             .Field(&Property::LatestVersion, Only::kToState)
                             .Description("Property's current latest version number")},
      {"staging_version",
       Int()
           .Computed()
           .Field(StagingVersionOrZero)
           .Description("Property's version currently activated in staging (zero when not active in staging)")},
      {"production_version",
       Int()
           .Computed()
           .Field(ProductionVersionOrZero)
           .Description("Property's version currently activated in production (zero when not active in production)")},
      {"read_version", Int().Computed().Description("Required property's version to be read")},
      {"rule_errors", ListOf(ruleProblemResource()).Computed().Field(RuleErrors).Description("Rule validation errors")},
      {"rule_warnings",
       ListOf(ruleProblemResource()).Computed().Field(RuleWarnings).Description("Rule validation warnings")},
  };
}

CustomizeDiff PropertyCustomDiff() {
  return Sequence({warnOfImmutableChanges, warnOfActiveReplacement, warnOfRefusedCreation, hostNamesCustomDiff,
                   propertyRulesCustomDiff, setPropertyVersionsComputed, LeaveNotesOpen});
}

std::vector<Error> ImmutableChanges(const ResourceView& d) {
  std::vector<Error> refusals;
  for (const char* key : {"group_id", "contract_id", "product_id", "property_id"}) {
    if (d.IsKnown(key) && d.HasChange(key)) {
      refusals.push_back(
          Failure(fmt::format("property attribute {} cannot be changed after creation (immutable)", Quote(key)),
                  KeptForLifeWayOut(d, key))
              .At(key));
    }
  }
  return refusals;
}

bool HostnamesChange(const ResourceView& d) {
  const auto [old_set, new_set] = d.GetChange("hostnames");
  return !d.IsKnown("hostnames") || Identities(old_set) != Identities(new_set);
}

// The attributes that version 1 no longer has are dropped when the result is read.
Status upgradePropV0(Json& attributes) {
  // These were a map of texts, which says too little to become blocks. The next read brings them back.
  attributes.Erase("hostnames");
  for (const auto& [key, prefix] : {std::pair{"contract", "ctr_"}, {"group", "grp_"}, {"product", "prd_"}}) {
    if (attributes[key].IsString())
      attributes.Set(fmt::format("{}_id", key), AddPrefix(attributes[key].String(), prefix));
  }
  return {};
}

}  // namespace orbisk::property_provider
