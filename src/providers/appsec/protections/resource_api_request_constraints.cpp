// orbisk_appsec_api_request_constraints: what a policy does with a request that breaks the constraints of one API
// endpoint ("configID:policyID:endpointID"), or of all of them ("configID:policyID"). A destroy sets the endpoint's
// action to "none"; for the whole policy it switches the policy's API constraints protection off and leaves the action.
//
// The endpoint is part of the ID, so another endpoint is another resource. Adding one to the policy form is not planned
// as a replacement, whose destroy would switch the policy's constraints off: the plan warns of it, and the update
// refuses it before any request.
#include <ranges>

#include "apiclient/appsec/api_endpoint.h"
#include "apiclient/appsec/protection.h"
#include "core/getters.h"
#include "core/refusal.h"
#include "core/refused_values.h"
#include "providers/appsec/common/actions.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

constexpr std::string_view kWriter = "apirequestconstraints";

using Place = appsec::GetApiRequestConstraintsRequest;

struct Target {
  int config = 0;
  int version = 0;
  std::string policy;
  int endpoint = 0;  // Zero for the whole policy.
};

// Parts beyond the third are ignored.
Result<Target> FromID(std::string_view id) {
  std::vector<std::string> parts;
  for (const auto part : std::views::split(id, ':')) parts.emplace_back(std::string_view(part));
  if (parts.size() < 2)
    return Errorf("ID '{}' incorrectly formatted: should be of form '{}'", id, "configID:securityPolicyID");
  Target t{.config = TRY(ParseNumber(parts[0], "configID:securityPolicyID[:apiEndpointID]")), .policy = parts[1]};
  if (parts.size() > 2) t.endpoint = TRY(ParseNumber(parts[2], "configID:securityPolicyID:apiEndpointID"));
  return t;
}

using Constraint = appsec::ApiRequestConstraintsAction;

// The action, sent to the target.
Status Send(const Context& ctx, const Meta& meta, const Target& t, Constraint action) {
  action.ConfigID = t.config;
  action.Version = t.version;
  action.PolicyID = t.policy;
  action.ApiID = t.endpoint;
  return Client(meta).UpdateApiRequestConstraints(ctx, {std::move(action)}).status();
}

// The policy form reads no action back: the platform lists the endpoints' alone.
Status resourceAPIRequestConstraintsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceAPIRequestConstraintsRead");
  Target t = TRY(FromID(d.Id()));
  t.version = TRY(getLatestConfigVersion(ctx, t.config, meta));
  const Place place{.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy, .ApiID = t.endpoint};
  const auto answer = TRY(Logged(ctx, "getAPIRequestConstraints", Client(meta).GetApiRequestConstraints(ctx, place)));
  TRY(d.SetRecord(place));
  if (t.endpoint == 0) return {};
  for (const appsec::ApiEndpoint& entry : answer.APIEndpoints) {
    if (entry.ID == t.endpoint) TRY(d.SetRecord(entry));
  }
  return {};
}

Status resourceAPIRequestConstraintsCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceAPIRequestConstraintsCreate");
  // Every input is read before the version is chosen, which may clone a live one: a refused input writes nothing.
  Target t{.config = static_cast<int>(TRY(AsWritten(GetIntValue("config_id", d), "config_id", d)))};
  t.policy = TRY(AsWritten(GetStringValue("security_policy_id", d), "security_policy_id", d));
  t.endpoint = static_cast<int>(TRY(OrZero(GetIntValue("api_endpoint_id", d))));
  const Constraint action{.Action = TRY(GetStringValue("action", d))};
  t.version = TRY(getModifiableConfigVersion(ctx, t.config, kWriter, meta));
  TRY(Logged(ctx, "createAPIRequestConstraints", Send(ctx, meta, t, action)));
  d.SetId(t.endpoint ? fmt::format("{}:{}:{}", t.config, t.policy, t.endpoint)
                     : fmt::format("{}:{}", t.config, t.policy));
  return resourceAPIRequestConstraintsRead(ctx, d, meta);
}

// An endpoint added to the policy form, which the ID keeps. Nothing while it is not known: the apply tells.
std::optional<Error> AddedEndpoint(const ResourceView& d) {
  if (d.Id().empty() || !d.HasChange("api_endpoint_id") || !d.IsKnown("api_endpoint_id")) return std::nullopt;
  const auto [old_value, new_value] = d.GetChange("api_endpoint_id");
  if (old_value.Int() != 0 || new_value.Int() == 0) return std::nullopt;
  return Failure(
      fmt::format("{} value {} specified in configuration differs from resource ID's value {}", "api_endpoint_id",
                  new_value.Int(), old_value.Int()),
      fmt::format("This resource sets the action of the policy's API request constraints as a whole: leave "
                  "`api_endpoint_id` out to keep it. To set the action of endpoint {0}, declare another "
                  "`orbisk_appsec_api_request_constraints` with `api_endpoint_id = {0}`, or replace this one with "
                  "`terraform apply -replace=<its address>`, whose destroy first switches the policy's API "
                  "constraints protection off, so a create that fails leaves it off and this resource out of the "
                  "state; with `lifecycle {{ create_before_destroy = true }}` in its block the endpoint's action is "
                  "written first, and this resource and the protection are kept as they are if that fails. {1}",
                  new_value.Int(), kReplacementWarnsToo));
}

Status resourceAPIRequestConstraintsUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceAPIRequestConstraintsUpdate");
  // Before the version is chosen, which may clone one.
  if (auto refusal = AddedEndpoint(d)) return *std::move(refusal);
  Target t = TRY(FromID(d.Id()));
  t.version = TRY(getModifiableConfigVersion(ctx, t.config, kWriter, meta));
  TRY(Logged(ctx, "updateAPIRequestConstraints", Send(ctx, meta, t, d.Record<Constraint>())));
  return resourceAPIRequestConstraintsRead(ctx, d, meta);
}

Status resourceAPIRequestConstraintsDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceAPIRequestConstraintsDelete");
  Target t = TRY(FromID(d.Id()));
  t.version = TRY(getModifiableConfigVersion(ctx, t.config, kWriter, meta));
  if (t.endpoint) {
    return Logged(ctx, "removeApiRequestConstraints",
                  Client(meta).RemoveApiRequestConstraints(ctx, {{.ConfigID = t.config,
                                                                  .Version = t.version,
                                                                  .PolicyID = t.policy,
                                                                  .ApiID = t.endpoint,
                                                                  .Action = "none"}}))
        .status();
  }
  return Logged(ctx, "UpdateAPIConstraintsProtection",
                Client(meta).UpdateAPIConstraintsProtection(
                    ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy}))
      .status();
}

Status WarnOfAddedEndpoint(const Context&, ResourceDiff& diff, const Meta&) {
  if (const auto refusal = AddedEndpoint(diff)) WarnOfRefusal(diff, *refusal);
  return {};
}

// Another endpoint is another resource; one added to the policy form is warned of instead, and refused by the update.
// An endpoint not yet known is planned in place for the policy form, so that the update refuses it once it is known
// rather than a replacement switching the policy's constraints off.
bool ReplacesEndpoint(const tf::Value& prior, const tf::Value& planned) {
  return prior.Int() != 0 || (!planned.IsUnknown() && planned.Int() == 0);
}

Resource resourceAPIRequestConstraints() {
  return {
      .schema =
          {
              {"config_id", ConfigIDRow().RefusesBlank().Field(&Place::ConfigID, Only::kToState)},
              {"security_policy_id", PolicyIDRow().RefusesBlank().Field(&Place::PolicyID, Only::kToState)},
              {"api_endpoint_id",
               Int()
                   .Optional()
                   .ForceNewIf(ReplacesEndpoint)
                   .Validate(FitsAnID)
                   .PageNote("Changing it to another endpoint, or leaving it out where it was set, replaces the "
                             "object. Setting it where it was left out is refused by the apply before it sends "
                             "anything, as the plan warns: declare another resource for the endpoint.")
                   .Field(&Place::ApiID, Only::kToState)
                   .Description("Unique identifier of the API endpoint to which the constraint will be assigned")},
              {"action", String()
                             .Required()
                             .Validate(ValidateActions)
                             .Field(&Constraint::Action, Only::kToRecord)
                             .Field(&appsec::ApiEndpoint::Action, Only::kToState)
                             .Description("Action to be taken when the API request constraint is triggered")},
          },
      .create = resourceAPIRequestConstraintsCreate,
      .read = resourceAPIRequestConstraintsRead,
      .update = resourceAPIRequestConstraintsUpdate,
      .remove = resourceAPIRequestConstraintsDelete,
      .import = ImportStatePassthrough,
      .customize_diff = plugin::All({VerifyIDUnchanged, WarnOfAddedEndpoint}),
      .description =
          "What a security policy does with requests that break the constraints of its API endpoints, or of one of them.",
      .log = {kLogTag, "resourceAPIRequestConstraints"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewAPIRequestConstraintsResource() {
  return plugin::Build(resourceAPIRequestConstraints);
}

}  // namespace orbisk::appsec_provider
