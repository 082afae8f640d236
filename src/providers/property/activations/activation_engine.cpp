/*
 * Works out which version of a property is meant on which network, finds the activations that the
 * platform already lists for it, and sends and awaits new ones. resolveTarget fills the target
 * that the lookups match against, and each lookup picks the newest of the entries it accepts.
 * createActivation gives back only an ID; pollActivation or pollDeactivation then renews the
 * caller's Activation until it is in force or the wait fails, so its ActivationID must be set
 * beforehand. No state is kept here between calls.
 */
#include "providers/property/activations/activation_engine.h"

#include <algorithm>
#include <array>

#include "apiclient/propctl/activation.h"
#include "apiclient/propctl/version.h"
#include "base/text.h"
#include "base/wait.h"
#include "core/activation_retry.h"
#include "core/conversions.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "providers/property/common/errors.h"
#include "providers/property/common/network_alias.h"

namespace orbisk::property_provider {
namespace {

using propctl::Activation;

// With `wait_first` set in both waits, the first read also comes only after this interval.
constexpr Duration kPollInterval = 60s;
// Counts server errors in a row: five are borne, and the sixth ends the poll.
constexpr int kToleratedServerErrors = 5;
// Shared by IsOnItsWay and awaitActivationEnd, so a status added here changes both what counts as
// pending and how long that wait goes on.
constexpr std::array<std::string_view, 5> kOnItsWay = {"NEW", "PENDING", "ZONE_1", "ZONE_2", "ZONE_3"};

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> choices) {
  return std::ranges::find(choices, text) != choices.end();
}

bool IsPendingOrActive(const Activation& activation) {
  return IsOnItsWay(activation) || IsOneOf(activation.Status, {"ACTIVE", "PENDING_DEACTIVATION"});
}

std::string flattenErrorArray(const std::vector<propctl::Problem>& problems) {
  std::vector<std::string> texts;
  for (const propctl::Problem& problem : problems) texts.push_back(problem.Text());
  return Join(texts, "\n");
}

// The one updated last of those that are wanted, or null.
const Activation* Newest(const std::vector<Activation>& activations,
                         const std::function<bool(const Activation&)>& wanted) {
  // Points into `activations`, so the list must outlive the result. The strict comparison keeps
  // the one listed first when two dates are equal.
  const Activation* newest = nullptr;
  for (const Activation& activation : activations) {
    if (wanted(activation) && (!newest || activation.UpdateDate > newest->UpdateDate)) newest = &activation;
  }
  return newest;
}

// The ID of the activation, if the platform took the request although it answered with an error.
std::optional<std::string> isActivationPedingOrActive(const Context& ctx, const propctl::Client& client,
                                                      const propctl::CreateActivationRequest& request) {
  ctx.Log().Debug("getting activation");
  const auto listed = client.GetActivations(ctx, {.PropertyID = request.PropertyID});
  // A failed listing counts as "not found", so the caller goes on with the error that the request
  // itself got.
  if (!listed.ok()) return std::nullopt;
  const Activation& sent = request.Activation;
  // The newest on the network is chosen first and compared with the request afterwards. Were it
  // filtered by version or type beforehand, an old activation of the same version could pass for
  // the one just sent.
  const Activation* newest =
      Newest(listed->Activations.Items, [&](const Activation& other) { return other.Network == sent.Network; });
  if (!newest) {
    ctx.Log().Debug("no activation items; retrying");
  } else if (newest->PropertyVersion != sent.PropertyVersion) {
    ctx.Log().Debug("latest version mismatch; retrying");
  } else if (newest->ActivationType != sent.ActivationType) {
    ctx.Log().Debug("activation type mismatch; retrying");
  } else if (IsOneOf(newest->Status, {"PENDING", "ACTIVE"})) {
    return newest->ActivationID;
  }
  return std::nullopt;
}

// Lets `read_again` renew the watched activation until that has ended. `kind` is "activation" or "deactivation".
Status Await(const Context& ctx, const Activation& watched, std::string_view kind,
             const std::function<Status()>& read_again) {
  // `watched` is constant here, yet `read_again` writes to the same object through the caller's
  // reference, so the status must be taken after the call.
  const auto status = [&]() -> Result<std::string> {
    TRY(read_again());
    return watched.Status;
  };
  const Result<std::string> ended = WaitFor(ctx, {.target = {"ACTIVE"},
                                                  .failed = {"ABORTED", "FAILED"},
                                                  .interval = kPollInterval,
                                                  .wait_first = true,
                                                  .known = watched.Status,
                                                  .refresh = status});
  if (ended.ok()) return {};
  // Relies on WaitFor reporting each of its failures as a WaitEnded, including one that came from
  // `read_again`.
  const WaitEnded& why = *ended.As<WaitEnded>();
  if (why.reason == WaitEnded::kFailedState && why.status == "ABORTED") return Errorf("{} request aborted", kind);
  if (why.reason == WaitEnded::kFailedState) return Errorf("{} request failed in downstream system", kind);
  return OrInterruption(ctx, ended.error());
}

// Replaces the whole activation, but only after a successful read: on failure TRY returns before
// the assignment, and `watched` keeps its last state and its ID.
Status Reread(const Context& ctx, const propctl::Client& client, const std::string& property_id, Activation& watched) {
  watched =
      TRY(client.GetActivation(ctx, {.PropertyID = property_id, .ActivationID = watched.ActivationID})).Activation;
  return {};
}

}  // namespace

// Lets the ID be written without its prefix: "123" becomes "prp_123".
Result<std::string> resolvePropertyID(const plugin::ResourceView& d) {
  return AddPrefix(TRY(AsWritten(GetStringValue("property_id", d), "property_id", d)), "prp_");
}

// Falls back to staging when no network can be read.
Result<std::string> networkAlias(const plugin::ResourceView& d) {
  return NetworkAlias(GetStringValue("network", d).ValueOr(propctl::kStaging));
}

Result<ActivationTarget> resolveTarget(const Context& ctx, const plugin::ResourceView& d,
                                       const propctl::Client& client) {
  ActivationTarget target;
  target.property_id = TRY(resolvePropertyID(d));
  target.network = TRY(networkAlias(d));
  target.version = d.Int("version");
  // A version of 0 stands for "not given"; any other is taken as it is, without asking the
  // platform.
  if (target.version != 0) return target;
  const auto latest =
      TRY(client.GetLatestVersion(ctx, {.PropertyID = target.property_id, .ActivatedOn = target.network}));
  target.version = latest.Version.PropertyVersion;
  return target;
}

Result<std::string> resolveVersionStatus(const Context& ctx, const propctl::Client& client,
                                         const ActivationTarget& target) {
  const auto found =
      TRY(client.GetPropertyVersion(ctx, {.PropertyID = target.property_id, .PropertyVersion = target.version}));
  // Any network but production reads the staging status, so the target must hold the long form
  // that networkAlias gives.
  return target.network == propctl::kProduction ? found.Version.ProductionStatus : found.Version.StagingStatus;
}

namespace {

// Joins the findings with line breaks; without any, the text is empty.
tf::Value ErrorsText(const propctl::Response& response) { return tf::Value(flattenErrorArray(response.Errors)); }
tf::Value WarningsText(const propctl::Response& response) { return tf::Value(flattenErrorArray(response.Warnings)); }

}  // namespace

plugin::Block FindingsRows() {
  using plugin::String;
  return {
      {"errors",
       String().Computed().Field(ErrorsText).Description("The contents of `errors` field returned by the API")},
      {"warnings",
       String().Computed().Field(WarningsText).Description("The contents of `warnings` field returned by the API")},
  };
}

Status setErrorsAndWarnings(plugin::ResourceData& d, const propctl::Response& response) {
  return d.SetRecord(response);
}

Status setActivation(plugin::ResourceData& d, const Activation& activation) {
  // The ID leaves out the version, so moving a network to another version of the property keeps
  // the same ID.
  d.SetId(activation.PropertyID + ":" + activation.Network);
  return d.SetRecord(activation);
}

// Goes by the date of submission, whereas Newest goes by the date of update. The result is empty,
// not an error, when nothing matches.
Result<std::optional<Activation>> lookupActivation(const Context& ctx, const propctl::Client& client,
                                                   const ActivationTarget& target,
                                                   std::initializer_list<std::string_view> types) {
  const auto listed = TRY(client.GetActivations(ctx, {.PropertyID = target.property_id}));
  std::optional<Activation> latest;
  Time latest_time = Time::min();
  for (const Activation& activation : listed.Activations.Items) {
    if (!target.Matches(activation) || !IsPendingOrActive(activation)) continue;
    if (!IsOneOf(activation.ActivationType, types)) continue;
    // Parsed only for entries that passed the filters above, so a malformed date elsewhere in the
    // list does no harm, while one in a matching entry fails the whole lookup.
    const Time submitted = TRY(ParseDate("2006-01-02T15:04:05Z", activation.SubmitDate));
    if (submitted <= latest_time) continue;
    latest = activation;
    latest_time = submitted;
  }
  return latest;
}

Result<Activation> findLatestActive(const std::vector<Activation>& activations, std::string_view network) {
  const Activation* latest =
      Newest(activations, [&](const Activation& one) { return one.Network == network && one.Status == "ACTIVE"; });
  // A finished deactivation is "ACTIVE" too, so the type is tested only after the newest is
  // picked. If version 3 was activated at 10:00 and deactivated at 11:00, the newest is the
  // deactivation and nothing is in force; filtering by type first would wrongly give version 3.
  if (!latest || latest->ActivationType != propctl::kActivate) return ErrActivationNotFound;
  return *latest;
}

std::optional<Activation> findPendingActivation(const std::vector<Activation>& activations, std::string_view network) {
  const Activation* newest = Newest(activations, [&](const Activation& one) { return one.Network == network; });
  // The newest is tested, not searched for by status, so an older pending entry does not count
  // once a later one has ended.
  if (!newest || !IsOnItsWay(*newest) || newest->ActivationType != propctl::kActivate) return std::nullopt;
  return *newest;
}

Result<std::optional<Activation>> lookupPendingOnNetwork(const Context& ctx, const propctl::Client& client,
                                                         const ActivationTarget& target) {
  const auto listed = TRY(client.GetActivations(ctx, {.PropertyID = target.property_id}));
  const Activation* newest =
      Newest(listed.Activations.Items, [&](const Activation& one) { return one.Network == target.network; });
  if (!newest || !IsOnItsWay(*newest)) return std::nullopt;
  // Returns a copy, as `newest` points into `listed`, which ends with this call.
  return *newest;
}

// Takes the activation by value, so the reads renew this copy and leave the caller's untouched.
Status awaitActivationEnd(const Context& ctx, const propctl::Client& client, const ActivationTarget& target,
                          Activation watched) {
  const std::string_view kind = watched.ActivationType == propctl::kDeactivate ? "deactivation" : "activation";
  ctx.Log().Debug("waiting for the pending {} of version {}", kind, watched.PropertyVersion);
  const auto status = [&]() -> Result<std::string> {
    TRY(Reread(ctx, client, target.property_id, watched));
    return watched.Status;
  };
  // Names the pending statuses and no target, unlike Await: any status outside kOnItsWay ends the
  // wait with success, "FAILED" as much as "ACTIVE". The caller must look at the outcome itself.
  const Result<std::string> ended = WaitFor(ctx, {.pending = {kOnItsWay.begin(), kOnItsWay.end()},
                                                  .interval = kPollInterval,
                                                  .wait_first = true,
                                                  .refresh = status});
  if (ended.ok()) return {};
  return Errorf("the {} of version {} on {} is still pending: {}", kind, watched.PropertyVersion, target.network,
                OrInterruption(ctx, ended.error()));
}

bool IsOnItsWay(const Activation& activation) {
  return std::ranges::find(kOnItsWay, activation.Status) != kOnItsWay.end();
}

bool HasFailed(const Activation& activation) { return IsOneOf(activation.Status, {"ABORTED", "FAILED"}); }

std::string_view SendingFailed(std::string_view type) {
  if (type == propctl::kActivate) return "create activation failed";
  return type == propctl::kDeactivate ? "create deactivation failed" : "create failed";
}

// Sends until the platform gives an ID or the listing shows that it took the request after all.
// Both ways set `id` before they report success.
Result<std::string> createActivation(const Context& ctx, const propctl::Client& client,
                                     const propctl::CreateActivationRequest& request) {
  const std::string_view failed = SendingFailed(request.Activation.ActivationType);
  std::optional<std::string> id;
  std::optional<Error> last_refusal;
  // Pauses start at 10 seconds and are capped at 300; an error that the predicate rejects is not
  // retried.
  const Backoff backoff{.first = 10s, .longest = 300s, .retry_if = isCreateActivationErrorRetryable<propctl::Problem>};
  const Status sent = Retry(ctx, backoff, [&]() -> Status {
    ctx.Log().Debug("creating activation");
    const auto created = client.CreateActivation(ctx, request);
    if (created.ok()) {
      id = created->ActivationID;
      return {};
    }
    ctx.Log().Debug("{}: retrying: {}", failed, created.error());
    // Remembers the platform's latest refusal, since the error that ends the retries may be just
    // the end of the context and would hide the cause.
    if (created.As<propctl::Problem>()) last_refusal = created.error();
    // An error that invites a retry may still have left an activation behind. Looking for it first
    // keeps the next round from sending the same request twice.
    if (isCreateActivationErrorRetryable<propctl::Problem>(created.error()))
      id = isActivationPedingOrActive(ctx, client, request);
    return id ? Status() : created.error();
  });
  if (sent.ok()) return *id;
  // With the context still running, the last error itself ended the retries and is reported as it
  // is.
  if (ctx.Err().ok()) return Errorf("{}: {}", failed, sent.error());
  const Error interruption = OrInterruption(ctx, sent.error());
  // The text opens with the interruption, then says what failed, then gives the last refusal if
  // there was one.
  return last_refusal ? Errorf("{}: {}: {}", interruption, failed, *last_refusal) : interruption;
}

Status pollActivation(const Context& ctx, const propctl::Client& client, const std::string& property_id,
                      Activation& watched) {
  int server_errors = 0;
  return Await(ctx, watched, "activation", [&]() -> Status {
    Status read = Reread(ctx, client, property_id, watched);
    const auto* problem = read.As<propctl::Problem>();
    // Only the platform's own answers can be forgiven; any other kind of failure ends the poll at
    // once.
    if (!read.ok() && !problem) return Errorf("error has unexpected type: {}", read.error());
    if (problem && problem->StatusCode < 500) return read;
    // A good read resets the count, so scattered server errors never add up to the limit.
    server_errors = problem ? server_errors + 1 : 0;
    if (server_errors > kToleratedServerErrors) return Errorf("reached max number of 5xx retries: {}", server_errors);
    // After a forgiven error `watched` still holds the earlier status, so the wait sees no change
    // and goes on to the next interval.
    return {};
  });
}

// Forgives nothing, unlike pollActivation: the first failed read ends the wait.
Status pollDeactivation(const Context& ctx, const propctl::Client& client, const std::string& property_id,
                        Activation& watched) {
  return Await(ctx, watched, "deactivation", [&] { return Reread(ctx, client, property_id, watched); });
}

// Once the context has ended, the given failure is dropped from the text. A caller that wants it
// kept must add it, as createActivation does with the last refusal.
Error OrInterruption(const Context& ctx, const Error& failure) {
  const Status ended = ctx.Err();
  return ended.ok() ? failure : Errorf("{}: {}", ErrActivationInterrupted, ended.error());
}

}  // namespace orbisk::property_provider
