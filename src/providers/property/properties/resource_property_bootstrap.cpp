// orbisk_property_bootstrap: creates and removes an empty property, which an orbisk_property then fills.
#include "apiclient/propctl/property.h"
#include "base/text.h"
#include "core/identifiers.h"
#include "core/modifiers.h"
#include "core/refusal.h"
#include "core/refused_values.h"
#include "providers/property/common/attributes.h"
#include "providers/property/common/descriptions.h"
#include "providers/property/common/product.h"
#include "providers/property/properties/property_steps.h"
#include "toolkit/framework/resource.h"

namespace orbisk::property_provider {
namespace {

using framework::Attr;

// The refusal of a change, which stops every plan of this configuration, destroys included, and then what gets past
// it. A replacement does not: a new property leaves the orbisk_property that fills this one refused, and since names
// are unique, the new one is made only after this one is removed, so a create that fails would leave neither.
framework::PlanModifier PreventUpdateSayingTheWayOut() {
  return [refuse = PreventStringUpdate()](framework::AttributePlan& attribute) -> Status {
    const Status refused = refuse(attribute);
    if (refused.ok()) return refused;
    const std::string keep = fmt::format("Set `{}` back to {} to keep this property", attribute.path.Text(),
                                         Quote(attribute.state.String()));
    return Failure(refused.error().Summary(),
                   fmt::format("{}\n\n{}", refused.error().Detail(),
                               WayOutOfPlanRefusal(keep, "property", PastRefusal::kDestroyOnly)));
  };
}

// An ID that may gain or lose its prefix, and not change otherwise. `taken` says what the create's checks take of it.
framework::Attribute FixedId(framework::Attribute attribute, std::string prefix, std::string_view description,
                             std::string_view taken) {
  return attribute.Required()
      .Modify(StringUseStateIf(EqualUpToPrefixFunc(std::move(prefix))))
      .Modify(PreventUpdateSayingTheWayOut())
      .Description(description)
      .PageNote(fmt::format("{} {}", taken, PageNoteOfPlanRefusal("A change of it", "property")));
}

struct BootstrapResourceModel {
  Attr<std::string> ID;
  Attr<std::string> Name;
  Attr<std::string> GroupID;
  Attr<std::string> ContractID;
  Attr<std::string> ProductID;

  ATTRIBUTES(ATTRIBUTE(ID, "id").Computed().UseStateForUnknown().Description("ID of the Property"),
             ATTRIBUTE(Name, "name")
                 .Required()
                 .RequiresReplace()
                 .Validate(tf::StringLenBetween(0, kMaxNameLength))
                 .Validate(tf::StringMatch(propertyNameMatcher, kNameCharactersMessage))
                 .Description(about::kNewPropertyName),
             FixedId(ATTRIBUTE(GroupID, "group_id"), "grp_", about::kNewPropertyGroupID,
                     TakenBy(&propctl::CreatePropertyRequest::GroupID)),
             FixedId(ATTRIBUTE(ContractID, "contract_id"), "ctr_", about::kNewPropertyContractID,
                     TakenBy(&propctl::CreatePropertyRequest::ContractID)),
             FixedId(ATTRIBUTE(ProductID, "product_id"), "prd_", about::kNewPropertyProductID,
                     TakenBy(&propctl::PropertyCreate::ProductID)));

  PropertyKey Key() const { return {*ID, AddPrefix(*ContractID, "ctr_"), AddPrefix(*GroupID, "grp_")}; }

  // The request that the create sends, the identifiers prefixed.
  propctl::CreatePropertyRequest CreateRequest() const {
    return {.ContractID = AddPrefix(*ContractID, "ctr_"),
            .GroupID = AddPrefix(*GroupID, "grp_"),
            .Property = {.ProductID = AddPrefix(*ProductID, "prd_"), .PropertyName = *Name}};
  }
};

// The identifiers that the create's request carries, each with the findings of its field. The name's checks are the
// schema's own, which refuse more than the client's.
constexpr struct {
  std::string_view attribute;
  Attr<std::string> BootstrapResourceModel::* value;
  const FieldErrors& (*found)(const FieldErrors& findings);
} kCreateChecks[] = {
    {"contract_id", &BootstrapResourceModel::ContractID,
     [](const FieldErrors& f) -> const FieldErrors& {
       return FindingsOf(f, &propctl::CreatePropertyRequest::ContractID);
     }},
    {"group_id", &BootstrapResourceModel::GroupID,
     [](const FieldErrors& f) -> const FieldErrors& {
       return FindingsOf(f, &propctl::CreatePropertyRequest::GroupID);
     }},
    {"product_id", &BootstrapResourceModel::ProductID,
     [](const FieldErrors& f) -> const FieldErrors& {
       return FindingsOf(FindingsOf(f, &propctl::CreatePropertyRequest::Property), &propctl::PropertyCreate::ProductID);
     }},
};

// property[,contract,group]
Result<PropertyKey> ParseImportId(const std::string& id) {
  std::vector<std::string> parts = Split(id, ",");
  constexpr std::string_view kForm = "propertyID[,contractID,groupID]";
  if (parts.size() == 2) return MalformedID(Error("missing group id or contract id"), kForm);
  if (parts.size() > 3) return MalformedID(Errorf("invalid property identifier: {}", id), kForm);
  parts.resize(3);
  return PropertyKey{AddPrefix(parts[0], "prp_"), AddPrefix(parts[1], "ctr_"), AddPrefix(parts[2], "grp_")};
}

class BootstrapResource final : public framework::Resource<BootstrapResourceModel> {
 public:
  static constexpr std::string_view kDescription =
      "An empty property, made and removed here, whose ID an `orbisk_property` takes as its `property_id` to "
      "configure the property's versions.";

 private:
  // What the create's checks will refuse, told at plan at its attribute; the apply refuses it before any request. Only
  // a new property sends the identifiers, which cannot change.
  Status ModifyPlan(const Context& /*ctx*/, const BootstrapResourceModel* state,
                    BootstrapResourceModel& plan) override {
    if (state && plan.Name.IsKnown() && *plan.Name == *state->Name) return {};
    for (const auto& [attribute, message] : RefusedValues(nullptr, plan)) {
      WarnOfRefusedValue([this](auto summary, auto detail, auto at) { Warn(summary, detail, at); }, attribute, message);
    }
    return {};
  }

  // Those of the create's request, the only one that carries the identifiers. A value not yet known is told at apply.
  std::vector<std::pair<std::string, std::string>> RefusedValues(const BootstrapResourceModel* /*state*/,
                                                                 const BootstrapResourceModel& plan) const override {
    std::vector<std::pair<std::string, std::string>> refused;
    const FieldErrors findings = Validate(plan.CreateRequest());
    for (const auto& [attribute, value, found] : kCreateChecks) {
      const FieldErrors& finding = found(findings);
      if ((plan.*value).IsKnown() && !finding.empty()) refused.emplace_back(attribute, finding.Warned());
    }
    return refused;
  }

  Status Create(const Context& ctx, BootstrapResourceModel& plan) override {
    ctx.Log().Debug("Creating Bootstrap Resource");
    plan.ID = TRY(Steps(ctx).createProperty(plan.CreateRequest()));
    return {};
  }

  Status Read(const Context& ctx, BootstrapResourceModel& state) override {
    ctx.Log().Debug("Reading Bootstrap Resource");
    Status found = Steps(ctx).fetchLatestProperty(state.Key()).status();
    if (!found.Is(api::ErrNotFound)) return found;
    ctx.Log().Warn("property {} removed on server. Removing from local state", Quote(*state.ID));
    return RemoveFromState();
  }

  Status Delete(const Context& ctx, const BootstrapResourceModel& state) override {
    ctx.Log().Debug("Deleting Property Bootstrap");
    return Steps(ctx).removeProperty(state.Key()).Titled("removeProperty:");
  }

  Status ImportState(const Context& ctx, const std::string& id, BootstrapResourceModel& state) override {
    ctx.Log().Debug("Importing Property Bootstrap");
    const PropertyKey key = TRY(ParseImportId(id));
    const propctl::Property property = TRY(Steps(ctx).fetchLatestProperty(key));
    const auto version = TRY(Steps(ctx).fetchPropertyVersion(KeyOf(property), property.LatestVersion));
    state = {key.PropertyID, property.PropertyName, property.GroupID, property.ContractID, version.ProductID};
    return {};
  }

  PropertySteps Steps(const Context& ctx) const { return {ctx, Client(meta())}; }
};

}  // namespace

std::unique_ptr<const tf::ResourceType> NewBootstrapResource() { return framework::Build<BootstrapResource>(); }

}  // namespace orbisk::property_provider
