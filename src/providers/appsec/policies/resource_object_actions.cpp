// orbisk_appsec_rate_policy_action, orbisk_appsec_reputation_profile_action and orbisk_appsec_malware_policy_action:
// what one security policy does with the requests that one rate policy, reputation profile or malware policy catches.
// The platform has no such object to create or remove: a create writes the actions over what the policy held, a destroy
// writes "none". The ID is "configID:securityPolicyID:objectID"; writes go to the version that
// getModifiableConfigVersion chooses, reads to the latest. Another object replaces the resource, so that the old one is
// reset and the new one written.
#include "apiclient/appsec/malware.h"
#include "apiclient/appsec/rate_policy.h"
#include "apiclient/appsec/reputation.h"
#include "core/getters.h"
#include "providers/appsec/common/actions.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/descriptions.h"
#include "providers/appsec/common/family_type.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

using Actions = std::vector<std::string>;  // In the order of the row's action attributes.

struct ObjectAction {
  std::string_view name;
  std::string_view object_words;  // "rate policy", for the description.
  std::string_view log;           // The callbacks' names begin with it.
  std::string_view writer;
  std::string_view object;  // The attribute that names the object.
  std::string_view object_description;
  IDForm form;
  std::vector<Block::Member> actions;     // In the order that `write` takes them.
  std::array<std::string_view, 4> calls;  // How a failed create, read, update and removal are logged.
  Status (*write)(const Context&, const Meta&, const Target&, const Actions&);
  // Writes what the policy does with the object, by the action rows; where the policy does not list it, the state keeps
  // its actions.
  Status (*read)(const Context&, const Meta&, const Target&, ResourceData&);
};

enum Call { kCreate, kRead, kUpdate, kRemove };

Status WriteRatePolicyAction(const Context& ctx, const Meta& meta, const Target& t, const Actions& actions) {
  return Client(meta)
      .UpdateRatePolicyAction(ctx, {.ConfigID = t.config,
                                    .Version = t.version,
                                    .PolicyID = t.policy,
                                    .RatePolicyID = t.object,
                                    .Ipv4Action = actions[0],
                                    .Ipv6Action = actions[1]})
      .status();
}

Status ReadRatePolicyAction(const Context& ctx, const Meta& meta, const Target& t, ResourceData& d) {
  const auto listed =
      TRY(Client(meta).GetRatePolicyActions(ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy}));
  for (const auto& entry : listed.RatePolicyActions) {
    if (entry.ID == t.object) return d.SetRecord(entry);
  }
  return {};
}

Status WriteReputationProfileAction(const Context& ctx, const Meta& meta, const Target& t, const Actions& actions) {
  return Client(meta)
      .UpdateReputationProfileAction(ctx, {.ConfigID = t.config,
                                           .Version = t.version,
                                           .PolicyID = t.policy,
                                           .ReputationProfileID = t.object,
                                           .Action = actions[0]})
      .status();
}

// The one profile's action: a profile that the policy does not know is an error like any other.
Status ReadReputationProfileAction(const Context& ctx, const Meta& meta, const Target& t, ResourceData& d) {
  return d.SetRecord(TRY(Client(meta).GetReputationProfileAction(
      ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy, .ReputationProfileID = t.object})));
}

Status WriteMalwarePolicyAction(const Context& ctx, const Meta& meta, const Target& t, const Actions& actions) {
  return Client(meta)
      .UpdateMalwarePolicyAction(ctx, {.ConfigID = t.config,
                                       .Version = t.version,
                                       .PolicyID = t.policy,
                                       .MalwarePolicyID = t.object,
                                       .Action = actions[0],
                                       .UnscannedAction = actions[1]})
      .status();
}

Status ReadMalwarePolicyAction(const Context& ctx, const Meta& meta, const Target& t, ResourceData& d) {
  const auto listed = TRY(
      Client(meta).GetMalwarePolicyActions(ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy}));
  for (const auto& entry : listed.MalwarePolicyActions.value_or(std::vector<appsec::MalwarePolicyActionBody>{})) {
    if (entry.MalwarePolicyID == t.object) return d.SetRecord(entry);
  }
  return {};
}

Attribute Action(tf::Validator validate, std::string description) {
  return String().Required().Validate(std::move(validate)).Description(std::move(description));
}

std::span<const ObjectAction> ObjectActions() {
  static const ObjectAction rows[] = {
      {.name = "orbisk_appsec_rate_policy_action",
       .object_words = "rate policy",
       .log = "resourceRatePolicyAction",
       .writer = "ratePolicyAction",
       .object = "rate_policy_id",
       .object_description = about::kRatePolicyID,
       .form = {.text = "configID:securityPolicyID:ratePolicyID", .object = IDForm::kNumber},
       .actions = {{"ipv4_action",
                    Action(validateWithCrawlGateActions, "Action to be taken for requests coming from an IPv4 address")
                        .Field(&appsec::RatePolicyAction::Ipv4Action, Only::kToState)},
                   {"ipv6_action",
                    Action(validateWithCrawlGateActions, "Action to be taken for requests coming from an IPv6 address")
                        .Field(&appsec::RatePolicyAction::Ipv6Action, Only::kToState)}},
       .calls = {"updateRatePolicyAction", "getRatePolicyActions", "updateRatePolicyAction", "removeRatePolicyAction"},
       .write = WriteRatePolicyAction,
       .read = ReadRatePolicyAction},
      {.name = "orbisk_appsec_reputation_profile_action",
       .object_words = "reputation profile",
       .log = "resourceReputationProfileAction",
       .writer = "reputationProfileAction",
       .object = "reputation_profile_id",
       .object_description = about::kReputationProfileID,
       .form = {.text = "configID:securityPolicyID:reputationProfileID", .object = IDForm::kNumber},
       .actions = {{"action", Action(ValidateActions, "Action to be taken when the reputation profile is triggered")
                                  .Field(&appsec::GetReputationProfileActionResponse::Action, Only::kToState)}},
       .calls = {"createReputationProfileAction", "getReputationProfileAction", "updateReputationProfileAction",
                 "removeReputationProfileAction"},
       .write = WriteReputationProfileAction,
       .read = ReadReputationProfileAction},
      {.name = "orbisk_appsec_malware_policy_action",
       .object_words = "malware policy",
       .log = "resourceMalwarePolicyAction",
       .writer = "malwarePolicyAction",
       .object = "malware_policy_id",
       .object_description = about::kMalwarePolicyID,
       .form = {.text = "configID:securityPolicyID:malwarePolicyID", .object = IDForm::kNumber},
       .actions = {{"action", Action(ValidateActions,
                                     "Action to be taken for requests scanned "
                                     "according to the malware policy")
                                  .Field(&appsec::MalwarePolicyActionBody::Action, Only::kToState)},
                   {"unscanned_action", Action(ValidateActions,
                                               "Action to be taken for requests not scanned "
                                               "according to the malware policy")
                                            .Field(&appsec::MalwarePolicyActionBody::UnscannedAction, Only::kToState)}},
       .calls = {"updateMalwarePolicyAction", "getMalwarePolicyActions", "updateMalwarePolicyAction",
                 "removeMalwarePolicyAction"},
       .write = WriteMalwarePolicyAction,
       .read = ReadMalwarePolicyAction},
  };
  return rows;
}

Result<Actions> Configured(const ResourceData& d, const ObjectAction& row) {
  Actions actions;
  for (const auto& [name, attribute] : row.actions) actions.push_back(TRY(GetStringValue(name, d)));
  return actions;
}

Status Send(const ObjectAction& row, Call call, const Context& ctx, const Meta& meta, const Target& target,
            const Actions& actions) {
  return Logged(ctx, row.calls[call], row.write(ctx, meta, target, actions));
}

Status Read(const ObjectAction& row, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntry(ctx, row.log, "Read");
  const Target target = TRY(ReadTarget(ctx, d, meta, row.form));
  TRY(Logged(ctx, row.calls[kRead], row.read(ctx, meta, target, d)));
  return d.SetRecord(target);
}

Status Create(const ObjectAction& row, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntry(ctx, row.log, "Create");
  const Target target = TRY(CreateTarget(ctx, d, meta, row.form, row.writer, {.object = row.object}));
  TRY(Send(row, kCreate, ctx, meta, target, TRY(Configured(d, row))));
  d.SetId(IDOf(target, row.form));
  return Read(row, ctx, d, meta);
}

Status Update(const ObjectAction& row, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntry(ctx, row.log, "Update");
  const Target target = TRY(WriteTarget(ctx, d, meta, row.form, row.writer));
  TRY(Send(row, kUpdate, ctx, meta, target, TRY(Configured(d, row))));
  return Read(row, ctx, d, meta);
}

Status Delete(const ObjectAction& row, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntry(ctx, row.log, "Delete");
  const Target target = TRY(WriteTarget(ctx, d, meta, row.form, row.writer));
  return Send(row, kRemove, ctx, meta, target, Actions(row.actions.size(), "none"));
}

Resource Define(const ObjectAction& row) {
  // Every object is a new resource: Update and Delete write to the object of the ID.
  const Block object = {
      {std::string(row.object), Int()
                                    .Required()
                                    .ForceNew()
                                    .RefusesBlank()
                                    .Validate(FitsAnID)
                                    .Field(&Target::object, Only::kToState)
                                    .Description(std::string(row.object_description))},
  };
  return ScopedType(row, InPolicy(object.With(Block(row.actions))), {Create, Read, Update, Delete},
                    fmt::format("What a security policy does with the "
                                "requests that one {} matches; a destroy sets "
                                "the action to \"none\".",
                                row.object_words));
}

// The names of the rows of ObjectActions(), in their order.
constexpr std::string_view kNames[] = {"orbisk_appsec_rate_policy_action", "orbisk_appsec_reputation_profile_action",
                                       "orbisk_appsec_malware_policy_action"};

}  // namespace

constinit const tf::Listing<tf::ResourceType> kObjectActionResources =
    plugin::kNamedFamily<kNames, ObjectActions, Define>;

}  // namespace orbisk::appsec_provider
