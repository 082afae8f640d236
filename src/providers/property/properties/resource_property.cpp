// orbisk_property. It edits one version at a time, and never one that has been activated: the first change after an
// activation goes into a new version. With `property_id` set, orbisk_property_bootstrap creates and removes the
// property.
#include "apiclient/propctl/property.h"
#include "apiclient/propctl/rule_tree.h"
#include "apiclient/propctl/version.h"
#include "base/text.h"
#include "base/validation.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/setters.h"
#include "providers/property/common/attributes.h"
#include "providers/property/common/errors.h"
#include "providers/property/common/network_alias.h"
#include "providers/property/common/product.h"
#include "providers/property/properties/hostnames.h"
#include "providers/property/properties/property_schema.h"
#include "providers/property/properties/property_steps.h"
#include "providers/property/properties/rule_planning.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using propctl::RulesUpdate;

PropertyKey StoredKey(const ResourceData& d) {
  PropertyKey key = d.Record<PropertyKey>();
  key.PropertyID = d.Id();
  return key;
}

Result<PropertyAtVersion> FetchVersionToRead(const PropertySteps& steps, const ResourceData& d) {
  if (const int64_t version = d.Int("read_version")) return steps.fetchProperty(StoredKey(d), std::to_string(version));
  const propctl::Property property = TRY(steps.fetchLatestProperty(StoredKey(d)));
  return PropertyAtVersion{property, property.LatestVersion};
}

Status StoreRules(const Context& ctx, ResourceData& d, PropertyRules rules) {
  if (const auto& errors = rules.Answer.Response.Errors; !errors.empty()) {
    ctx.Log().Error("property has rule errors {}",
                    TRY(Encode(errors, {.indent = "\t"}).Wrap("error marshaling API error")));
  }
  TRY(SetAttrs(d, {{"rules", std::move(rules.Text)}}));
  return d.SetRecord(rules.Answer);
}

Status resourcePropertyRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const PropertySteps steps(ctx, Client(meta));
  const auto [property, number] = TRY(FetchVersionToRead(steps, d));
  const auto hostnames = TRY(steps.fetchPropertyVersionHostnames(KeyOf(property), number));
  auto rules = TRY(steps.fetchPropertyVersionRules(KeyOf(property), number));
  const auto version = TRY(steps.fetchPropertyVersion(KeyOf(property), number));
  TRY(StoreRules(ctx, d, std::move(rules)));
  if (!version.ProductID.empty()) TRY(SetAttrs(d, {{"product_id", version.ProductID}}));
  TRY(d.SetRecord(property));
  TRY(d.SetRecords("hostnames", hostnames));
  TRY(SetAttrs(d, {{"read_version", d.Int("read_version")}}));
  return d.SetRecord(version);
}

// Configured notes take the place of the comments in the text. A tree that the client would refuse to send is refused
// here, before a property or a version is made for it: a tree given without its "rules" member, for one.
Result<RulesUpdate> newRulesUpdate(const ResourceData& d) {
  RulesUpdate update = TRY(Decode<RulesUpdate>(d.String("rules")).Wrap("property rules are not valid JSON"));
  TRY(RefuseUnsendableRules(update, "property rules are not valid"));
  if (const std::string& notes = d.GetRawConfig()["version_notes"].String(); !notes.empty()) update.Comments = notes;
  return update;
}

// An empty list is never sent.
Status WriteHostnames(const Context& ctx, const PropertySteps& steps, const ResourceData& d, int64_t version) {
  const Result<tf::Value> blocks = GetSetValue("hostnames", d);
  if (!blocks.ok()) {
    ctx.Log().Warn("hostnames not set in ResourceData: {}", blocks.error());
    return {};
  }
  return steps.updatePropertyHostnames(StoredKey(d), version, expandHostnames(*blocks));
}

// A property that `property_id` names is found before anything is written or stored: a take-up of one that the
// contract and group lack would otherwise leave its ID in the state, whose every read fails, and with
// `create_before_destroy` keep the property that it replaces deposed beside it.
Status CheckTakenUp(const PropertySteps& steps, const PropertyKey& where, const std::string& id) {
  const Result<propctl::Property> found = steps.fetchLatestProperty({id, where.ContractID, where.GroupID});
  if (found.ok() || !found.Is(api::ErrNotFound)) return found.status();
  return Failure(fmt::format("taking up property {}: not found in the contract {} and the group {}", Quote(id),
                             Quote(where.ContractID), Quote(where.GroupID)),
                 "`property_id` names no property that they hold, so nothing was taken up, written or stored. Set it "
                 "to the ID of one that they do, or leave it out to make a new property.")
      .At("property_id");
}

// Sets the ID, and what a later delete needs even if the rest of the creation fails. A missing group is told before a
// missing contract, and a missing product after both.
Status CreateOrAdopt(const PropertySteps& steps, ResourceData& d) {
  for (const char* key : {"group_id", "contract_id"}) TRY(AsWritten(GetStringValue(key, d), key, d));
  const PropertyKey where = d.Record<PropertyKey>();
  const auto property = TRY(GetRecord<propctl::PropertyCreate>(d));
  const std::string given_id = d.String("property_id");
  if (!given_id.empty()) TRY(CheckTakenUp(steps, where, given_id));
  d.SetId(given_id.empty() ? TRY(steps.createProperty({where.ContractID, where.GroupID, property})) : given_id);
  TRY(d.SetRecord(where));
  return d.SetRecord(property);
}

Status resourcePropertyCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  const PropertySteps steps(ctx, Client(meta));
  std::optional<RulesUpdate> rules;
  if (d.GetOk("rules") || d.GetOk("version_notes")) rules = TRY(newRulesUpdate(d));
  TRY(CreateOrAdopt(steps, d));
  // The state must not claim a tree that a failure below keeps from being written.
  TRY(SetAttrs(d, {{"rules", {}}, {"version_notes", {}}}));
  TRY(WriteHostnames(ctx, steps, d, 1));
  if (rules) TRY(steps.updatePropertyRules(StoredKey(d), 1, *std::move(rules), d.String("rule_format")));
  return resourcePropertyRead(ctx, d, meta);
}

// Before anything is sent. The plan only warns of these, so that a destroy or a replacement is not stopped.
bool ReportImmutableChanges(const Context& ctx, ResourceData& d) {
  const std::vector<Error> refusals = ImmutableChanges(d);
  for (const Error& refusal : refusals) {
    ctx.Log().With("error", refusal.Summary()).Error("could not update property");
    d.Report(refusal);
  }
  return !refusals.empty();
}

Result<int64_t> EditableVersion(const PropertySteps& steps, ResourceData& d) {
  const int64_t latest = d.Int("latest_version");
  const int64_t shown = d.GetOk("read_version") ? d.Int("read_version") : latest;
  const auto version = TRY(steps.fetchPropertyVersion(StoredKey(d), shown));
  const bool inactive = version.StagingStatus == propctl::kVersionStatusInactive &&
                        version.ProductionStatus == propctl::kVersionStatusInactive;
  if (shown == latest && inactive) return latest;
  const int64_t created = TRY(steps.createPropertyVersion(StoredKey(d), shown));
  TRY(SetAttrs(d, {{"read_version", 0}}));
  return created;
}

// The notes travel as the tree's comments.
bool shouldUpdateRuleTree(const ResourceData& d) { return d.HasChanges({"rules", "rule_format", "version_notes"}); }

Status WriteChanges(const Context& ctx, const PropertySteps& steps, ResourceData& d) {
  std::optional<RulesUpdate> rules;
  if (shouldUpdateRuleTree(d)) rules = TRY(newRulesUpdate(d));
  const int64_t version = TRY(EditableVersion(steps, d));
  if (HostnamesChange(d)) TRY(WriteHostnames(ctx, steps, d, version));
  return rules ? steps.updatePropertyRules(StoredKey(d), version, *std::move(rules), d.String("rule_format"))
               : Status();
}

Status resourcePropertyUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  if (ReportImmutableChanges(ctx, d)) {
    d.MarkPartial();
    return {};
  }
  if (!HostnamesChange(d) && !d.HasChanges({"rules", "rule_format"})) {
    ctx.Log().Debug("No changes to hostnames, rules, or rule_format (no update required)");
    return {};
  }
  if (Status written = WriteChanges(ctx, PropertySteps(ctx, Client(meta)), d); !written.ok()) {
    d.MarkPartial();
    return written;
  }
  return resourcePropertyRead(ctx, d, meta);
}

Status resourcePropertyDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  if (!d.GetOk("property_id")) return PropertySteps(ctx, Client(meta)).removeProperty(StoredKey(d));
  ctx.Log().Info("property is maintained by 'orbisk_property_bootstrap' resource.");
  return {};
}

// property[,contract,group][,version][,property-bootstrap]
struct ImportId {
  PropertyKey Key;
  std::string Version;  // Empty for the latest.
  bool Bootstrap = false;
};

Result<ImportId> ParseImportId(const std::string& text) {
  std::vector<std::string> parts = Split(text, ",");
  ImportId id{.Bootstrap = parts.back() == "property-bootstrap"};
  if (id.Bootstrap) parts.pop_back();
  if (parts.empty() || parts.size() > 4) {
    return MalformedID(Errorf("invalid property identifier: {}", Quote(text)),
                       "propertyID[,contractID,groupID][,version][,property-bootstrap]");
  }
  if (parts.size() % 2 == 0 && !EqualFold(parts.back(), "latest")) id.Version = parts.back();
  id.Key = {AddPrefix(parts[0], "prp_")};
  if (parts.size() >= 3) id.Key = {id.Key.PropertyID, AddPrefix(parts[1], "ctr_"), AddPrefix(parts[2], "grp_")};
  return id;
}

// The property, and its `read_version`. Asks the platform only for what the ID leaves open.
Result<std::pair<PropertyKey, int64_t>> Resolve(const PropertySteps& steps, const ImportId& id) {
  if (!id.Key.ContractID.empty() && !id.Key.GroupID.empty()) {
    if (id.Version.empty()) return std::pair(id.Key, 0);
    if (const auto number = parseVersionNumber(id.Version)) return std::pair(id.Key, *number);
    if (!NetworkAlias(id.Version).ok()) return ErrVersionNotFound;
  }
  if (id.Version.empty()) return std::pair(KeyOf(TRY(steps.fetchLatestProperty(id.Key))), 0);
  const PropertyAtVersion found = TRY(steps.fetchProperty(id.Key, id.Version));
  return std::pair(KeyOf(found.Property), found.Version);
}

Status resourcePropertyImport(const Context& ctx, ResourceData& d, const Meta& meta) {
  const ImportId id = TRY(ParseImportId(d.Id()));
  const auto [key, version] = TRY(Resolve(PropertySteps(ctx, Client(meta)), id));
  d.SetId(key.PropertyID);
  if (id.Bootstrap) TRY(SetAttrs(d, {{"property_id", id.Key.PropertyID}}));
  TRY(d.SetRecord(key));
  return SetAttrs(d, {{"read_version", version}});
}

Resource resourceProperty() {
  return {
      .schema = PropertySchema(),
      .create = resourcePropertyCreate,
      .read = resourcePropertyRead,
      .update = resourcePropertyUpdate,
      .remove = resourcePropertyDelete,
      .import = resourcePropertyImport,
      .customize_diff = PropertyCustomDiff(),
      .upgraders = {upgradePropV0},
      .description =
          "A property: the rule tree, hostnames and notes of its latest version, which an apply writes "
          "into a new version once the latest is active; a destroy removes the property, but one that "
          "`property_id` took up, which it leaves on the platform.",
      .log = {kLogTag, "resourceProperty"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewPropertyResource() { return plugin::Build(resourceProperty); }

}  // namespace orbisk::property_provider
