// orbisk_flexrules_policy: a policy and the content of its newest version. `is_shared` chooses the API; the ID is the
// policy's, in decimal, and an import finds the policy by its name, among legacy policies first.
#include "apiclient/flexrules/shared_policies.h"
#include "apiclient/flexrules/versions.h"
#include "base/text.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/timeouts.h"
#include "providers/flexrules/common/descriptions.h"
#include "providers/flexrules/policies/policy_plan.h"
#include "providers/flexrules/policies/policy_strategy.h"

namespace orbisk::flexrules_provider {
namespace {

using namespace plugin;
using namespace std::chrono_literals;

constexpr Duration kDefaultTimeout = 90min;

std::unique_ptr<PolicyStrategy> getPolicyExecutionStrategy(const ResourceView& d, const Meta& meta) {
  return d.Bool("is_shared") ? SharedPolicyStrategy(meta) : LegacyPolicyStrategy(meta);
}

// What a read leaves unset, such as the version's content for a policy without versions, stays as it is.
constexpr FieldRules kReadWhereSet{.way = Only::kToState, .skip_absent = true};

Status resourcePolicyRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading policy");
  const int64_t id = TRY(ParseInt(d.Id()));
  const auto strategy = getPolicyExecutionStrategy(d, meta);
  const std::optional<int64_t> latest = TRY(strategy->FindLatestPolicyVersion(ctx, id));
  return d.SetRecord(TRY(strategy->ReadPolicy(ctx, id, latest)));
}

// A write that reached the platform is followed by a read, so that the state shows what it took.
Status WriteVersion(const Context& ctx, ResourceData& d, const Meta& meta, const PolicyStrategy& strategy, int64_t id,
                    int64_t version, bool create) {
  const VersionContent content = d.Record<VersionContent>();
  const VersionOutcome outcome = strategy.UpdatePolicyVersion(ctx, id, version, content, create);
  if (!outcome.status.ok() && outcome.refresh) {
    if (const Status read = resourcePolicyRead(ctx, d, meta); !read.ok()) d.Report(read.error());
    return outcome.status;
  }
  TRY(outcome.status);
  if (create) TRY(d.Set("version", outcome.version));
  TRY(d.Set("warnings", outcome.warnings));
  return resourcePolicyRead(ctx, d, meta);
}

Status resourcePolicyCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating policy");
  const std::string code = TRY(GetStringValue("flexrule_code", d));
  const std::string name = TRY(GetStringValue("name", d));
  const std::string group = TRY(AsWritten(GetStringValue("group_id", d), "group_id", d));
  const Result<int64_t> group_id = GetIntID(group, "grp_");
  if (!group_id.ok()) return Errorf("invalid group_id provided: {}", group_id.error());
  const auto strategy = getPolicyExecutionStrategy(d, meta);
  const VersionContent content = d.Record<VersionContent>();
  const bool versioned = !content.description.empty() || !content.match_rules.empty();
  if (versioned) TRY(strategy->CheckFirstVersion(content));  // A content refused makes no policy.
  const int64_t id = TRY(strategy->CreatePolicy(ctx, name, code, *group_id));
  d.SetId(std::to_string(id));  // Before anything else can fail: the policy exists now.
  if (!versioned) return resourcePolicyRead(ctx, d, meta);
  return WriteVersion(ctx, d, meta, *strategy, id, 1, !strategy->IsFirstVersionCreated());
}

// Without a version, as a shared policy made empty has none, the content goes into a new one.
Result<bool> NewVersionNeeded(const Context& ctx, const ResourceData& d, const PolicyStrategy& strategy, int64_t id) {
  const Result<int64_t> version = GetIntValue("version", d);
  if (version.Is(ErrAttributeAbsent)) return true;
  return strategy.NewPolicyVersionIsNeeded(ctx, id, TRY(version));
}

Status resourcePolicyUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating policy");
  if (!d.HasChangeExcept({"timeouts"})) {
    ctx.Log().Debug("Only timeouts were updated, skipping");
    return {};
  }
  const auto strategy = getPolicyExecutionStrategy(d, meta);
  const int64_t id = TRY(ParseInt(d.Id()));
  const bool content_changed = !d.ChangedFields<VersionContent>().empty();
  // Every version write checks what a first one does: a content refused changes nothing, not even the name.
  if (content_changed) TRY(strategy->CheckFirstVersion(d.Record<VersionContent>()));
  if (d.HasChanges({"name", "group_id"})) {
    const int64_t group_id = TRY(GetIntID(TRY(AsWritten(GetStringValue("group_id", d), "group_id", d)), "grp_"));
    TRY(strategy->UpdatePolicy(ctx, id, group_id, TRY(GetStringValue("name", d))));
  }
  if (!content_changed) return resourcePolicyRead(ctx, d, meta);
  const bool create = TRY(NewVersionNeeded(ctx, d, *strategy, id));
  return WriteVersion(ctx, d, meta, *strategy, id, create ? 0 : d.Int("version"), create);
}

Status resourcePolicyDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Deleting policy");
  const auto strategy = getPolicyExecutionStrategy(d, meta);
  TRY(strategy->DeletePolicy(ctx, TRY(ParseInt(d.Id()))));
  d.SetId("");
  return {};
}

// A legacy policy of that name wins over a shared one. Listing failures are told only when neither has it.
Status resourcePolicyImport(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Import Policy");
  const std::string name = d.Id();
  if (name.empty()) return Errorf("policy name cannot be empty");
  std::string failures;
  for (auto* make : {LegacyPolicyStrategy, SharedPolicyStrategy}) {
    const auto strategy = make(meta);
    const Result<std::optional<int64_t>> found = strategy->FindPolicy(ctx, name);
    if (found.ok() && *found) {
      TRY(d.Set("is_shared", strategy->IsShared()));
      d.SetId(std::to_string(**found));
      return {};
    }
    if (!found.ok()) {
      failures += fmt::format("could not list {} policies: {}{}", strategy->IsShared() ? "V3" : "V2",
                              found.error().Text(), strategy->IsShared() ? "" : "\n");
    }
  }
  if (!failures.empty()) return Error(failures);
  return Errorf("policy '{}' does not exist", name);
}

Block PolicySchema() {
  return {
      {"name", String()
                   .Required()
                   .Field(&PolicyValues::name, Only::kToState)
                   .Field(&flexrules::CreatePolicyRequest::Name, Only::kToRecord)
                   .Field(&flexrules::UpdatePolicy::Name, Only::kToRecord)
                   .Field(&flexrules::v3::CreatePolicyRequest::Name, Only::kToRecord)
                   .Description(about::kPolicyName)},
      {"flexrule_code", String()
                            .Required()
                            .Suppress(diffSuppressFlexruleCode)
                            .Field(&PolicyValues::flexrule_code, Only::kToState)
                            .Description("Code for the type of Flexrule (JVN, BX, ZV, HG, QM, OD, KS, or TW)")},
      {"description", String()
                          .Optional()
                          .Field(&VersionContent::description, Only::kToRecord)
                          .Field(&flexrules::UpdatePolicyVersion::Description, Only::kToRecord)
                          .Field(&flexrules::v3::CreatePolicyVersion::Description, Only::kToRecord)
                          .Field(&PolicyValues::description, kReadWhereSet)
                          .Description(about::kPolicyDescription)},
      {"group_id", String()
                       .Required()
                       .Suppress(diffSuppressGroupID)
                       .RefusesBlank()
                       .Field(&PolicyValues::group_id, Only::kToState)
                       .Description(about::kPolicyGroupID)},
      {"match_rule_format", String()
                                .Optional()
                                .Suppress(diffSuppressMatchRuleFormat)
                                .Field(&VersionContent::match_rule_format, Only::kToRecord)
                                .Field(&PolicyValues::match_rule_format, kReadWhereSet)
                                .Description("The version of the Flexrule specific matchRules")
                                .PageNote(MatchRuleFormatNote())},
      {"match_rules", String()
                          .Optional()
                          .Suppress(diffSuppressMatchRules)
                          .Field(&VersionContent::match_rules, Only::kToRecord)
                          .Field(&PolicyValues::match_rules, kReadWhereSet)
                          .Description(about::kPolicyRules)
                          .PageNote(MatchRulesNote())},
      {"is_shared", Bool()
                        .Optional()
                        .Default(false)
                        .Field(&PolicyValues::is_shared, Only::kToState)
                        .Description("The type of policy that you want to create")},
      {"flexrule_id", Int()
                          .Computed()
                          .Field(&PolicyValues::flexrule_id, kReadWhereSet)
                          .Description("An integer that corresponds to a non-shared Flexrules policy "
                                       "type (0 to 9). Not used for shared policies")},
      {"version", Int().Computed().Field(&PolicyValues::version, kReadWhereSet).Description(about::kPolicyVersion)},
      {"warnings", String().Computed().Description(about::kPolicyWarnings)},
      {"timeouts", ExplicitTimeouts()},
  };
}

Resource resourceFlexrulesPolicy() {
  return {
      .schema = PolicySchema(),
      .create = resourcePolicyCreate,
      .read = resourcePolicyRead,
      .update = resourcePolicyUpdate,
      .remove = resourcePolicyDelete,
      .import = resourcePolicyImport,
      .customize_diff = PolicyPlanChecks(),
      .timeouts = {.fallback = kDefaultTimeout},
      .description =
          "Manages an edge-logic policy of any kind, with the description and match rules of its current "
          "version. A destroy of a legacy policy waits 10 seconds before each attempt to remove it, so it takes 10 "
          "seconds at least; a shared policy that is active is deactivated first, and each check of that comes 10 "
          "seconds after the last.",
      .log = {kLogTag, "resourcePolicy"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewPolicyResource() { return plugin::Build(resourceFlexrulesPolicy); }

}  // namespace orbisk::flexrules_provider
