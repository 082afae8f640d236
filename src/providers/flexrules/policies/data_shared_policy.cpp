// orbisk_flexrules_shared_policy: a shared policy, one of its versions (the one asked for, or else the first that the
// platform lists) with its rules and warnings as JSON, and its current and latest activation on each network.
#include <chrono>

#include "apiclient/flexrules/shared_client.h"
#include "providers/flexrules/common/descriptions.h"
#include "providers/flexrules/common/product.h"
#include "toolkit/framework/resource.h"

namespace orbisk::flexrules_provider {
namespace {

using framework::Attr;
namespace v3 = flexrules::v3;

// Reads one shared policy for Terraform and spreads it over a model of attributes and nested
// blocks. Read drives the work: it fetches the policy, settles on a version, fetches that
// version's rules and warnings, then copies in the policy's own fields and converts its
// activations; the first error ends it. The model passes through these steps by reference and is
// both input and output, so the configured version has to be read before the chosen one is written
// over it. Activation dates go through TimeText, and one that does not parse fails the whole read.
constexpr char kSharedPolicy[] = "orbisk_flexrules_shared_policy";
constexpr std::string_view kReadFailed = "Reading Flexrules Shared Policy Failed";

// One activation, in the shape used for both the effective and the latest block of a network. The
// two dates hold the text that TimeText makes, not the RFC 3339 text of the reply.
struct policyActivationModel {
  Attr<int64_t> ActivationID;
  Attr<std::string> CreatedBy;
  Attr<std::string> CreatedDate;
  Attr<std::string> FinishDate;
  Attr<std::string> Network;
  Attr<std::string> Operation;
  Attr<int64_t> PolicyID;
  Attr<int64_t> PolicyVersion;
  Attr<std::string> Status;
  Attr<bool> PolicyVersionDeleted;

  ATTRIBUTES(
      ATTRIBUTE(ActivationID, "activation_id").Computed().Description("Identifies the activation."),
      ATTRIBUTE(CreatedBy, "created_by").Computed().Description("The username who created the activation."),
      ATTRIBUTE(CreatedDate, "created_date")
          .Computed()
          .Description("ISO 8601 timestamp indicating when the activation was created."),
      ATTRIBUTE(FinishDate, "finish_date")
          .Computed()
          .Description("ISO 8601 timestamp indicating when the activation ended, either successfully or "
                       "unsuccessfully. You can check details of unsuccessful attempts in 'failureDetails'."),
      ATTRIBUTE(Network, "network")
          .Computed()
          .Description("The networks where you can activate or deactivate the policy version, either 'PRODUCTION' "
                       "or 'STAGING'."),
      ATTRIBUTE(Operation, "operation")
          .Computed()
          .Description("The operations that you can perform on a policy version, either 'ACTIVATION' or "
                       "'DEACTIVATION'."),
      ATTRIBUTE(PolicyID, "policy_id").Computed().Description("Identifies the shared policy."),
      ATTRIBUTE(PolicyVersion, "policy_version").Computed().Description(about::kVersionNumber),
      ATTRIBUTE(Status, "status")
          .Computed()
          .Description("The status of the operation, either 'IN_PROGRESS', 'SUCCESS', or 'FAILED'."),
      ATTRIBUTE(PolicyVersionDeleted, "policy_version_deleted")
          .Computed()
          .Description("Indicates if the policy version is deleted."));
};

// The two blocks are filled separately, each from its own optional value in the reply, so one can
// be set while the other stays null.
struct activationInfoModel {
  Attr<policyActivationModel> Effective;
  Attr<policyActivationModel> Latest;

  ATTRIBUTES(BLOCK(Effective, "effective")
                 .Description("The status of the activation that's currently in use on this network, or null if the "
                              "policy has no activations."),
             BLOCK(Latest, "latest")
                 .Description("The status of the latest activation or null if the policy has no activations."));
};

// Both network blocks take this text. The macro is undefined right after the struct that uses it,
// so the name does not reach later code.
#define ORBISK_NETWORK_DESCRIPTION                                                                                  \
  "The policy version number that's currently in use on this network and the status of the most recent activation " \
  "or deactivation operation for this policy's versions."

struct activationModel {
  Attr<activationInfoModel> Production;
  Attr<activationInfoModel> Staging;

  ATTRIBUTES(BLOCK(Production, "production").Description(ORBISK_NETWORK_DESCRIPTION),
             BLOCK(Staging, "staging").Description(ORBISK_NETWORK_DESCRIPTION));
};

#undef ORBISK_NETWORK_DESCRIPTION

// The configuration supplies PolicyID and, if wanted, Version; Read fills in the rest. When no
// version is found, VersionDescription, MatchRules and Warnings are not assigned at all.
struct sharedPolicyModel {
  Attr<std::string> ID;
  Attr<int64_t> PolicyID;
  Attr<int64_t> Version;
  Attr<std::string> VersionDescription;
  Attr<int64_t> GroupID;
  Attr<std::string> Name;
  Attr<std::string> FlexruleType;
  Attr<std::string> Description;
  Attr<std::string> MatchRules;
  Attr<std::string> Warnings;
  Attr<activationModel> Activations;

  ATTRIBUTES(
      ATTRIBUTE(ID, "id")
          .Computed()
          .Deprecated("Required by the terraform plugin testing framework, always set to "
                      "`orbisk_flexrules_shared_policy`.")
          .Description(about::kDataSourceID),
      ATTRIBUTE(PolicyID, "policy_id").Required().Description("An integer ID that is associated with a policy."),
      ATTRIBUTE(Version, "version").Optional().Description(about::kVersionNumber),
      ATTRIBUTE(VersionDescription, "version_description")
          .Computed()
          .Description("A human-readable label for the policy version."),
      ATTRIBUTE(GroupID, "group_id").Computed().Description("Identifies the group where to which policy is assigned."),
      ATTRIBUTE(Name, "name").Computed().Description("The name of the policy."),
      ATTRIBUTE(FlexruleType, "flexrule_type")
          .Computed()
          .Description("The two-letter code of the Flexrule that the shared policy is for (BX, ZV, HG, QM, OD, KS)."),
      ATTRIBUTE(Description, "description").Computed().Description("A human-readable label for the policy."),
      ATTRIBUTE(MatchRules, "match_rules")
          .Computed()
          .Description("A list of Flexrule-specific match rules for this shared policy as a JSON"),
      ATTRIBUTE(Warnings, "warnings").Computed().Description("A JSON encoded list of warnings."),
      BLOCK(Activations, "activations")
          .Description("Information about the active policy version that's currently in use and the status of the "
                       "most recent activation or deactivation operation on the policy's versions for the production "
                       "and staging networks."));
};

// "2006-01-02 15:04:05.5 +0000 UTC": the calendar time in the text's own offset, with the fraction as given less its
// trailing zeros, the offset, and "UTC" for an offset of zero or else the offset again. No text is the first instant.
Result<std::string> TimeText(std::string_view text) {
  if (text.empty()) return std::string("0001-01-01 00:00:00 +0000 UTC");
  // Parsing comes first because the steps below pick digits out by position and convert them
  // without checks of their own. Only a text that has passed as RFC 3339 is sure to have them
  // there.
  const Time instant = TRY(ParseTime(kRFC3339, text));
  int offset = 0;  // In minutes.
  // The last sign belongs to the offset, as the hyphens of the date come earlier. A text that ends
  // in Z has only those hyphens, so without the test for Z a part of the date would be taken for
  // an offset. For +05:30 the result is 5 * 60 + 30 = 330.
  if (const size_t sign = text.find_last_of("+-"); text.back() != 'Z' && sign != std::string_view::npos) {
    offset = (std::stoi(std::string(text.substr(sign + 1, 2))) * 60 + std::stoi(std::string(text.substr(sign + 4, 2))));
    // The sign goes on the sum of hours and minutes, so -00:30 gives -30; on the hours alone it
    // would be lost in the zero.
    if (text[sign] == '-') offset = -offset;
  }
  std::string fraction;
  // The digits are copied from the text because the instant is cut to whole seconds below. At most
  // nine are kept, then trailing zeros go: .120 leaves 12, and .000 leaves nothing, so no point is
  // printed either.
  if (const size_t point = text.find('.'); point != std::string_view::npos) {
    const size_t end = text.find_first_not_of("0123456789", point + 1);
    fraction = std::string(text.substr(point + 1, std::min<size_t>(end - point - 1, 9)));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  }
  // Adding the offset before the split into day and clock lets the date move too:
  // 2024-03-05T01:15:00+02:00 is 23:15 on 4 March in UTC, and 120 minutes bring it back to 01:15
  // on 5 March. The floor also rounds down before 1970, where a truncating cast would round a
  // fraction up to the next second.
  const auto local = std::chrono::floor<std::chrono::seconds>(instant) + std::chrono::minutes(offset);
  const auto day = std::chrono::floor<std::chrono::days>(local);
  const std::chrono::year_month_day date(day);
  // The day is the midnight at or before the local time, so the difference is at least zero and
  // less than 24 hours.
  const std::chrono::hh_mm_ss clock(local - day);
  // The sign is printed once and the parts come from the absolute value: -210 gives -0330.
  // Dividing the signed number would put a minus on the minutes as well.
  const std::string zone =
      fmt::format("{}{:02}{:02}", offset < 0 ? '-' : '+', std::abs(offset) / 60, std::abs(offset) % 60);
  // 2024-03-05T01:15:00.120+02:00 becomes "2024-03-05 01:15:00.12 +0200 +0200", and
  // 2024-03-05T01:15:00Z becomes "2024-03-05 01:15:00 +0000 UTC".
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}{}{} {} {}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                     clock.minutes().count(), clock.seconds().count(), fraction.empty() ? "" : ".", fraction, zone,
                     offset == 0 ? "UTC" : zone);
}

// A date that cannot be parsed gives an error and no partial model. An empty creation date is
// still converted and shows as year 1, as does a finish date that is present but empty.
Result<policyActivationModel> getActivationModel(const v3::PolicyActivation& activation) {
  policyActivationModel model;
  model.ActivationID = activation.ID;
  model.CreatedBy = activation.CreatedBy;
  model.CreatedDate = TRY(TimeText(activation.CreatedDate));
  // An activation still under way has not finished.
  if (activation.FinishDate) model.FinishDate = TRY(TimeText(*activation.FinishDate));
  model.Network = activation.Network;
  model.Operation = activation.Operation;
  model.PolicyID = activation.PolicyID;
  model.PolicyVersion = activation.PolicyVersion;
  model.Status = activation.Status;
  model.PolicyVersionDeleted = activation.PolicyVersionDeleted;
  return model;
}

// A network without activations gives a model with both blocks unset, which is not an error.
Result<activationInfoModel> InfoModel(const v3::ActivationInfo& info) {
  activationInfoModel model;
  if (info.Effective) model.Effective = TRY(getActivationModel(*info.Effective));
  if (info.Latest) model.Latest = TRY(getActivationModel(*info.Latest));
  return model;
}

class sharedPolicyDataSource final : public framework::DataSource<sharedPolicyModel> {
 public:
  static constexpr std::string_view kDescription = "Flexrules Shared Policy";

  Status Read(const Context& ctx, sharedPolicyModel& data) override {
    ctx.Log().Debug("Flexrules Shared Policy DataSource Read");
    const v3::Client client = ClientV3(meta());
    // ReadPolicy puts titles on its own errors, so none is added here as it is for the later
    // steps.
    const v3::Policy policy = TRY(ReadPolicy(ctx, client, *data.PolicyID));
    const std::optional<int64_t> version = TRY(ChooseVersion(ctx, client, data).Titled(std::string(kReadFailed)));
    // A policy without versions is still a good read: its own fields and its activations are
    // filled in below.
    if (version) TRY(setVersionData(ctx, client, data, *version).Titled(std::string(kReadFailed)));
    setPolicyData(data, policy);
    // The activations belong to the policy, not to the version chosen above. A read of version 2
    // can show version 5 as effective, and policy_version in the block tells which it is.
    return setActivations(data, policy.CurrentActivations).Titled(std::string(kReadFailed));
  }

 private:
  static Result<v3::Policy> ReadPolicy(const Context& ctx, const v3::Client& client, int64_t policy_id) {
    Result<v3::Policy> policy = client.GetPolicy(ctx, {policy_id});
    // This test has to stand before the general one, which takes every failure and would give a
    // missing policy the common title.
    if (policy.Is(api::ErrNotFound)) return policy.error().Titled("Policy does not exist or is not of 'SHARED' type");
    if (!policy.ok()) return policy.error().Titled(std::string(kReadFailed));
    return policy;
  }

  // The configured one, or else the first listed, in the platform's order; nothing for a policy without versions.
  static Result<std::optional<int64_t>> ChooseVersion(const Context& ctx, const v3::Client& client,
                                                      const sharedPolicyModel& data) {
    // Zero counts as no choice, so a configured version of 0 also goes to the listing. Any other
    // number is passed on without being compared with the listed versions.
    if (*data.Version != 0) return std::optional<int64_t>(*data.Version);
    const auto listed = TRY(client.ListPolicyVersions(ctx, {.PolicyID = *data.PolicyID}));
    // Calling front() on an empty list is undefined behaviour, so a policy without versions has to
    // leave here.
    if (listed.PolicyVersions.empty()) return std::optional<int64_t>();
    return std::optional<int64_t>(listed.PolicyVersions.front().PolicyVersion);
  }

  static Status setVersionData(const Context& ctx, const v3::Client& client, sharedPolicyModel& data, int64_t version) {
    const auto found = TRY(client.GetPolicyVersion(ctx, {.PolicyID = *data.PolicyID, .PolicyVersion = version}));
    data.Warnings = TRY(Encode(found.MatchRulesWarnings));
    data.MatchRules = TRY(Encode(found.MatchRules));
    // Assigned only once the fetch and both encodings have succeeded, so a failure before this
    // point leaves the configured version in place.
    data.Version = version;
    data.VersionDescription = found.Description;
    return {};
  }

  static void setPolicyData(sharedPolicyModel& data, const v3::Policy& policy) {
    data.FlexruleType = policy.FlexruleType;
    data.Name = policy.Name;
    // The same constant for every policy, so two data sources of this type share one id; policy_id
    // is what tells them apart.
    data.ID = kSharedPolicy;
    data.GroupID = policy.GroupID;
    data.Description = policy.Description;
  }

  // Both networks are converted into a local model first, so a bad date on either leaves
  // data.Activations untouched.
  static Status setActivations(sharedPolicyModel& data, const v3::CurrentActivations& current) {
    activationModel activations;
    activations.Production = TRY(InfoModel(current.Production));
    activations.Staging = TRY(InfoModel(current.Staging));
    data.Activations = activations;
    return {};
  }
};

}  // namespace

// The one way to reach the data source from other code, since its class and models sit in the
// unnamed namespace. The caller owns the result.
std::unique_ptr<const tf::DataSourceType> NewSharedPolicyDataSource() {
  return framework::Build<sharedPolicyDataSource>();
}

}  // namespace orbisk::flexrules_provider
