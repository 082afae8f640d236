// orbisk_imaging_policy_image and orbisk_imaging_policy_video: one policy of a policy set, written to staging
// whenever it changes and to production as well while activate_on_production is set; read back from staging.
#include "base/text.h"
#include "core/failed_read.h"
#include "core/getters.h"
#include "core/refusal.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "providers/imaging/field_descriptions.h"
#include "providers/imaging/policy_documents.h"
#include "providers/imaging/product.h"

namespace orbisk::imaging_provider {
namespace {

using namespace plugin;

struct PolicyType {
  std::string_view name;
  std::string_view log_name;
  std::string_view media;  // "image", for the description.
  const PolicyDocuments& (*documents)();
};

constexpr PolicyType kTypes[] = {
    {"orbisk_imaging_policy_image", "resourcePolicyImage", "image", ImageDocuments},
    {"orbisk_imaging_policy_video", "resourcePolicyVideo", "video", VideoDocuments},
};

// The policy that a callback works on, on no network yet.
using Target = imaging::PolicyRequest;

imaging::PolicyRequest On(Target target, std::string_view network) {
  target.Network = network;
  return target;
}

constexpr FieldRules kNeeded{.present = true};

// A missing policy ID is told of first, then the contract and the set.
Result<Target> TargetOf(const ResourceData& d) {
  for (const std::string_view key : {"policy_id", "contract_id", "policyset_id"}) {
    TRY(AsWritten(GetStringValue(key, d), key, d));
  }
  return d.Record<Target>();
}

// The document that the state or the plan holds, which keeps what the platform never returns.
std::string HeldJson(const ResourceData& d) { return d.String("json"); }

// The policy in the state is of the other kind on the platform, which this type cannot read: every refresh fails so,
// and with it every plan and destroy that refreshes, and the front ends say what gets past it.
Error OfAnotherKind(const PolicyType& type, const Target& target, const Error& read) {
  return Unmanageable(Failure(
      std::string(read.Summary()),
      fmt::format("Policy {} of policy set {} is not a {} policy, and this resource cannot manage it. A {} policy "
                  "needs a policy set of type {} in `policyset_id`.",
                  Quote(target.PolicyID), Quote(target.PolicySetID), type.media, type.media,
                  Quote(ToUpper(type.media)))));
}

Status Read(const PolicyType& type, const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading policy");
  const Target target = TRY(TargetOf(d));
  const imaging::PolicyOutput returned = TRY(Client(meta).GetPolicy(ctx, On(target, "staging")));
  const Result<imaging::PolicyInput> policy = type.documents().repack(returned, HeldJson(d));
  if (policy.Is(ErrPolicyOfAnotherKind)) return OfAnotherKind(type, target, policy.error());
  return SetAttrs(d, {{"json", TRY(PolicyJson(TRY(policy)))}, {"version", type.documents().version(returned)}});
}

// A policy is written only into a set of its own kind: the platform takes a video policy into a set of images, and
// every read of it then fails. A create checks the set before it writes; an update keeps the set that it was made in.
Status CheckSetKind(const PolicyType& type, const Context& ctx, const imaging::Client& client, const Target& target) {
  const imaging::PolicySet set =
      TRY(client.GetPolicySet(ctx, {.PolicySetID = target.PolicySetID, .ContractID = target.ContractID}));
  if (EqualFold(set.Type, type.media)) return {};
  return Failure(fmt::format("policy set {} is of type {}: {} {} policy cannot be written into it", target.PolicySetID,
                             set.Type, type.media == "image" ? "an" : "a", type.media),
                 fmt::format("Nothing was written. Set `policyset_id` to a policy set of type {}, or write this "
                             "document as a policy of the set's kind.",
                             Quote(ToUpper(type.media))))
      .At("policyset_id");
}

Status Upsert(const PolicyType& type, const Context& ctx, ResourceData& d, const Meta& meta) {
  const Target target = TRY(TargetOf(d));
  const std::string json = TRY(AsWritten(GetStringValue("json", d), "json", d));
  TRY(RefusePolicyDocument(TRY(CheckPolicyDocument(type.documents(), json))));  // Named as the document names them.
  const imaging::PolicyInput policy = TRY(type.documents().decode(json));
  const imaging::Client client = Client(meta);
  if (d.Id().empty()) TRY(CheckSetKind(type, ctx, client, target));
  const auto upsert = [&](std::string_view network) {
    return client.UpsertPolicy(ctx,
                               {target.PolicyID, std::string(network), target.ContractID, target.PolicySetID, policy});
  };
  if (d.HasChangeExcept({"activate_on_production"})) {
    d.SetId(target.PolicySetID + ":" + TRY(upsert("staging")).ID);
  }
  if (d.Bool("activate_on_production")) {
    if (auto written = upsert("production"); !written.ok()) {
      // Staging may hold the new document already, and a refresh reads staging alone: the state says that production
      // lacks it, so that the next plan writes it there.
      TRY(d.Set("activate_on_production", false));
      return written.error();
    }
  }
  return Read(type, ctx, d, meta);
}

// A network that holds no such policy has nothing to delete: a policy is seldom on production.
Status DeleteOn(const Context& ctx, const imaging::Client& client, const imaging::PolicyRequest& request) {
  const auto deleted = client.DeletePolicy(ctx, request);
  if (deleted.Is(api::ErrNotFound)) return {};
  return deleted.status();
}

Status Delete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Deleting policy");
  if (TRY(GetStringValue("policy_id", d)) == ".auto") {
    d.Warn(
        "Media Policy Manager API does not support '.auto' policy deletion, it can be removed when removing related "
        "policy set - resource will only be removed from state.");
    return {};
  }
  const Target target = TRY(TargetOf(d));
  const imaging::Client client = Client(meta);
  TRY(DeleteOn(ctx, client, On(target, "staging")));
  TRY(DeleteOn(ctx, client, On(target, "production")));
  d.SetId("");
  return {};
}

// Whether production holds the policy as staging has it; a 404 says that it holds none.
Result<bool> IsOnProduction(const PolicyType& type, const Context& ctx, const Target& target, const Meta& meta) {
  const imaging::Client client = Client(meta);
  const auto staging = TRY(client.GetPolicy(ctx, On(target, "staging")));
  const std::string staged = TRY(PolicyJson(TRY(type.documents().repack(staging, ""))));
  auto production = client.GetPolicy(ctx, On(target, "production"));
  if (production.Is(api::ErrNotFound)) return false;
  const std::string produced = TRY(PolicyJson(TRY(type.documents().repack(TRY(std::move(production)), ""))));
  return EqualPolicies(type.documents(), staged, produced);
}

Status Import(const PolicyType& type, const Context& ctx, ResourceData& d, const Meta& meta) {
  const std::vector<std::string> parts = Split(d.Id(), ":");
  if (parts.size() != 3) {
    return Errorf("colon-separated list of policy ID, policy set ID and contract ID has to be supplied in import: {}",
                  d.Id());
  }
  const Target target{.PolicyID = parts[0], .ContractID = parts[2], .PolicySetID = parts[1]};
  const bool active = TRY(IsOnProduction(type, ctx, target, meta));
  TRY(d.SetRecord(target));
  TRY(SetAttrs(d, {{"activate_on_production", active}}));
  d.SetId(target.PolicySetID + ":" + target.PolicyID);
  return {};
}

// A new version is announced only where the document changes beyond its order, or the policy is another.
Status EnforceVersionChange(const PolicyType& type, ResourceDiff& diff) {
  const ValueChange json = diff.GetChange("json");
  const bool moved = !diff.ChangedFields<Target>().empty();
  if (!moved && EqualPolicies(type.documents(), json.old_value.String(), json.new_value.String())) return {};
  return diff.SetNewComputed("version");
}

// What the client will refuse of the document where the apply sends it, each finding at its member's path: a
// document that differs from the stored one in its order alone is not sent, and not read here. A document not yet
// known is checked when the apply plans again; one that cannot be read is refused by the apply in the words of its
// decoding.
Status WarnOfRefusedDocument(const PolicyType& type, ResourceDiff& diff) {
  const bool sent = MakesObject(diff) || diff.PlansChangeExcept({"activate_on_production"}) ||
                    (diff.PlansChange("activate_on_production") && diff.Bool("activate_on_production"));
  if (!sent || !diff.IsKnown("json")) return {};
  if (diff.String("json").empty()) {
    WarnOfRefusedValue(diff, "json", "cannot be blank");
    return {};
  }
  const auto findings = CheckPolicyDocument(type.documents(), diff.String("json"));
  if (!findings.ok()) return {};
  for (const DocumentFinding& finding : *findings) WarnOfRefusedValue(diff, "json: " + finding.path, finding.message);
  return {};
}

// A policy moved to another set is made anew there, and the create refuses a set of the other kind, which this plan
// cannot see without a request: it says what the replacement risks, and what keeps the policy.
Status WarnOfMovedPolicy(const PolicyType& type, ResourceDiff& diff) {
  if (diff.Id().empty() || !diff.HasChange("policyset_id") || !diff.IsKnown("policyset_id")) return {};
  const std::string kind = Quote(ToUpper(type.media));
  diff.Warn(fmt::format("The apply will refuse the new policy if policy set {} is not of type {}",
                        Quote(diff.String("policyset_id")), kind),
            fmt::format("Changing `policyset_id` replaces the policy, and the create reads the set first: it writes "
                        "nothing into a set whose type is not {}. {} Without it, a refused create leaves the policy on "
                        "neither staging nor production until `policyset_id` names its set again, and the next apply "
                        "makes it there anew.",
                        kind, RemovedBeforeItsReplacement("policy")),
            "policyset_id");
  return {};
}

// The policy, its set and its contract, which every request names and the apply takes only where each is given.
Status WarnOfRefusedTarget(const Context&, ResourceDiff& diff, const Meta&) {
  WarnOfRefusedValues<Target>(diff);
  return {};
}

Block Schema(const PolicyType& type) {
  const auto equal = [&type](const Difference& difference) {
    return EqualPolicies(type.documents(), difference.old_text, difference.new_text);
  };
  return {
      {"policy_id",
       String()
           .Required()
           .ForceNew()
           .Field(&Target::PolicyID, kNeeded)
           .Description("Unique identifier for a Policy. It is not possible to modify the id of the policy.")},
      {"policyset_id",
       String()
           .Required()
           .ForceNew()
           .Field(&Target::PolicySetID, kNeeded)
           .Description("Unique identifier for the Media Policy Manager Policy Set.")
           .PageNote(fmt::format("Changing it replaces the object. The create reads the set first, and writes "
                                 "nothing into a set whose type is not {}.",
                                 Quote(ToUpper(type.media))))},
      {"contract_id", String()
                          .Required()
                          .ForceNew()
                          .Field(&Target::ContractID, kNeeded)
                          .Description("Unique identifier for the Orbisk Contract containing the Policy Set(s)")},
      {"json", String()
                   .Required()
                   .Validate(tf::StringIsJSON)
                   .Suppress(equal)
                   .Description(about::kPolicyJson)
                   .PageNote(DocumentRulesNote(type.documents()))},
      {"activate_on_production",
       Bool().Optional().Default(false).Description(
           "With this flag set to false, the user can perform modifications on staging without affecting the version "
           "already saved to production. With this flag set to true, the policy will be saved on the production "
           "network. It is possible to change it back to false only when there are any changes to the policy "
           "qualifying it for the new version.")},
      {"version", Int().Computed().Description("The version number of this policy version")},
  };
}

Resource Define(const PolicyType& type) {
  const auto upsert = [&type](const Context& ctx, ResourceData& d, const Meta& meta) {
    ctx.Log().Debug("{}", d.Id().empty() ? "Creating policy" : "Updating policy");
    return Upsert(type, ctx, d, meta);
  };
  return {
      .schema = Schema(type),
      .create = upsert,
      .read = [&type](const Context& ctx, ResourceData& d, const Meta& meta) { return Read(type, ctx, d, meta); },
      .update = upsert,
      .remove = Delete,
      .import = [&type](const Context& ctx, ResourceData& d, const Meta& meta) { return Import(type, ctx, d, meta); },
      .customize_diff =
          All({[&type](const Context&, ResourceDiff& diff, const Meta&) { return EnforceVersionChange(type, diff); },
               WarnOfRefusedTarget,
               [&type](const Context&, ResourceDiff& diff, const Meta&) { return WarnOfMovedPolicy(type, diff); },
               [&type](const Context&, ResourceDiff& diff, const Meta&) { return WarnOfRefusedDocument(type, diff); }}),
      .description = fmt::format("One {} policy of a policy set, as a JSON document in `json`: written to the staging "
                                 "network, to production as well while `activate_on_production` is set, read back "
                                 "from staging, and removed from both on destroy.",
                                 type.media),
      .log = {kLogTag, type.log_name},
  };
}

}  // namespace

constinit const tf::Listing<tf::ResourceType> kPolicyResources = plugin::kFamily<kTypes, Define>;

}  // namespace orbisk::imaging_provider
