// orbisk_flexrules_jovarin_activation: keeps one version of a load balancer active on one network. The ID is
// "<origin>:<network>". The platform deletes no activation, so a destroy only forgets it.
//
// An activation that the platform has accepted is never asked for twice: a create or update whose wait is cut short
// stores nothing new, and the next apply finds that activation still pending, waits for it and takes it over.
#include <algorithm>
#include <memory>
#include <utility>

#include "apiclient/flexrules/load_balancers.h"
#include "base/text.h"
#include "base/wait.h"
#include "core/getters.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "core/timeouts.h"
#include "providers/flexrules/common/descriptions.h"
#include "providers/flexrules/common/product.h"

namespace orbisk::flexrules_provider {
namespace {

using namespace plugin;
using flexrules::LoadBalancerActivation;

// ErrJovarinActivation opens the messages built in the functions below, while the other two take
// the place of a wait's own failure in WaitFailure.
constexpr Sentinel ErrJovarinActivation{"jovarin activation"};
constexpr Sentinel ErrJovarinActivationTimeout{"jovarin activation timeout"};
constexpr Sentinel ErrJovarinActivationCanceled{"operation canceled while waiting for jovarin activation status"};

// A refusal with this phrase is sent again: the platform has not yet heard of the origin on that network.
constexpr std::string_view kRetryPhrase = "not defined in property console for this network";

// This value has two uses: the floor for the polling interval, and the first pause between two
// sends in SendActivation.
constexpr Duration jovarinActivationPollMinimum = 15s;
constexpr Duration jovarinActivationPollInterval = 15s;
// The limit is compared with the next single pause, not with the sum of the pauses, so the sends
// together may take longer than 10 minutes.
constexpr Duration jovarinActivationRetryLimit = 10min;
// One context bounds both the repeated sends and the polling that follows. Pauses between sends
// can add up to 945 seconds, so of these 1200 seconds as few as 255 may remain for the requests
// and for the wait until "active".
constexpr Duration kDefaultTimeout = 20min;

// INTENDED: narrower than the networks of policy activations; "Staging", "PROD", "stag" and "p" are refused.
constexpr std::pair<std::string_view, std::string_view> kNetworks[] = {{"STAGING", "STAGING"},
                                                                       {"staging", "STAGING"},
                                                                       {"PRODUCTION", "PRODUCTION"},
                                                                       {"production", "PRODUCTION"},
                                                                       {"prod", "PRODUCTION"}};

// Looks the text up exactly, case included, and returns the platform's wording: "prod" gives
// "PRODUCTION", while "Prod" gives ErrInvalidNetworkName. Each later comparison with a listed
// activation depends on this translation.
Result<std::string> getJVNActivationNetwork(std::string_view network) {
  const auto known = std::ranges::find(kNetworks, network, &std::pair<std::string_view, std::string_view>::first);
  if (known == std::end(kNetworks)) return Error(ErrInvalidNetworkName);
  return std::string(known->second);
}

// Puts the platform's wording into state, so "prod" and "PRODUCTION" are stored alike and
// switching between them is no change of network. A name outside the table raises no error here;
// validateNetwork is where it is reported.
std::string stateJVNActivationNetwork(std::string_view network) { return getJVNActivationNetwork(network).ValueOr(""); }

// Checks the kind first, because the text is only read as a string once the value is known to be
// one. The message spells the accepted names out by hand, so a new row in kNetworks needs an edit
// here too.
tf::Diagnostics validateNetwork(const tf::Value& value, const tf::Path&) {
  if (value.kind() != tf::Value::Kind::kString) return Errorf("'network' value is not a string: {}", value.Text());
  if (getJVNActivationNetwork(value.String()).ok()) return {};
  return Errorf("'{}' is an invalid network value: should be 'PRODUCTION', 'STAGING', 'prod', 'production', 'staging'",
                value.String());
}

// validateNetwork, naming the texts that it accepts.
tf::Validator JovarinNetworkValidator() {
  // The list is filled from kNetworks, the same table that the check itself searches, so the two
  // cannot drift apart.
  auto accepted = std::make_shared<tf::AcceptedValues>();
  for (const auto& [written, network] : kNetworks) accepted->values.emplace_back(written);
  return tf::Accepting(std::move(accepted), validateNetwork);
}

// The activation asked for, with the network as the platform words it.
using Wanted = flexrules::ActivateLoadBalancerVersionRequest;
using WantedParams = flexrules::LoadBalancerVersionActivation;

// Builds the request from two records read out of the same data: the outer one with the origin,
// then Params with version and network. The network must be translated last, since reading Params
// overwrites it. An unknown network ends the call with an error, so a caller never holds a request
// with an untranslated name.
Result<Wanted> GetWanted(const ResourceView& d) {
  Wanted wanted = TRY(GetRecord<Wanted>(d));
  wanted.Async = true;
  wanted.Params = TRY(GetRecord<WantedParams>(d));
  wanted.Params.Network = TRY(getJVNActivationNetwork(wanted.Params.Network));
  return wanted;
}

// Compares neither status nor origin: callers list the activations of one origin and judge the
// status themselves. The network in wanted must already be in the platform's wording, or nothing
// matches.
bool Matches(const LoadBalancerActivation& activation, const Wanted& wanted) {
  return activation.Network == wanted.Params.Network && activation.Version == wanted.Params.Version;
}

// The newest activation of the version on the network.
Result<LoadBalancerActivation> getJovarinActivation(const Context& ctx, const flexrules::Client& client,
                                                    const Wanted& wanted) {
  // One version can have several activations on a network, so the list is cut down to the matches
  // and the latest ActivatedDate wins. The check for an empty list has to come before the
  // dereference, as max_element would then return the end iterator. No match is an error here,
  // unlike in Underway.
  auto activations = TRY(client.ListLoadBalancerActivations(ctx, {.OriginID = wanted.OriginID}));
  std::erase_if(activations, [&](const LoadBalancerActivation& found) { return !Matches(found, wanted); });
  if (activations.empty()) return Errorf("{}: jovarin activation version not found", ErrJovarinActivation);
  return *std::ranges::max_element(activations, {}, &LoadBalancerActivation::ActivatedDate);
}

// Turns a wait ended by deadline or cancellation into this resource's own sentinels. A failed
// refresh keeps its original error, so the cause of a failed request is not hidden behind a
// timeout text.
Error WaitFailure(const Error& failure) {
  const auto* ended = failure.As<WaitEnded>();
  if (!ended || ended->reason == WaitEnded::kRefreshFailed) return failure;
  if (ended->reason == WaitEnded::kDeadline) return ErrJovarinActivationTimeout;
  if (ended->reason == WaitEnded::kCanceled) return ErrJovarinActivationCanceled;
  return failure;
}

Result<LoadBalancerActivation> waitForLoadBalancerActivation(const Context& ctx, const flexrules::Client& client,
                                                             const Wanted& wanted) {
  // Kept outside the refresh so that the whole activation behind the latest status survives the
  // wait: it is the result on success and supplies the origin and status for the error message.
  LoadBalancerActivation last;
  const Result<std::string> reached =
      WaitFor(ctx, {.pending = {"pending"},
                    .target = {"active"},
                    .interval = std::max(jovarinActivationPollInterval, jovarinActivationPollMinimum),
                    .refresh = [&]() -> Result<std::string> {
                      // Each poll picks the newest match afresh, so if the same version is
                      // activated again on this network during the wait, the wait follows the
                      // newer activation. TRY leaves only the lambda here, handing the error to
                      // WaitFor.
                      last = TRY(getJovarinActivation(ctx, client, wanted));
                      return last.Status;
                    }});
  if (reached.ok()) return last;
  // A status that is neither "pending" nor "active" ends the wait at once instead of using up the
  // timeout. This case is taken before WaitFailure, which would pass it on without the origin and
  // status.
  if (const auto* ended = reached.error().As<WaitEnded>(); ended && ended->reason == WaitEnded::kUnexpectedState) {
    return Errorf("{}: originID: {}, status: {}", ErrJovarinActivation, last.OriginID, last.Status);
  }
  return WaitFailure(reached.error());
}

// The activation is sent again, after waits of 15 seconds doubling, while its refusal says that the platform does not
// know the origin on the network yet. INTENDED: the wait comes before the refusal's text is looked at.
Status SendActivation(const Context& ctx, const flexrules::Client& client, const Wanted& wanted) {
  // Tracks the pause that Retry has just made, and has to start at the same value as .first below.
  // The predicate doubles it and then judges the next pause: after pauses of 15, 30, 60, 120 and
  // 240 seconds another send follows, but after 480 the next would be 960, above the limit of 600.
  // That makes six sends at most. A refusal without the phrase is also returned only after its
  // pause.
  Duration waited = jovarinActivationPollMinimum;
  const auto again = [&](const Error& last) {
    ctx.Log().Debug("retrying jovarin activation in {} minutes",
                    std::chrono::duration<double, std::ratio<60>>(waited).count());
    waited *= 2;
    // The refusal is lowered before the search, so kRetryPhrase must stay in lower case to be
    // found.
    return waited <= jovarinActivationRetryLimit && ToLower(last.Text()).find(kRetryPhrase) != std::string::npos;
  };
  // Only the status of the reply is kept; the wait finds the new activation through the listing,
  // by version and network.
  const Status sent = Retry(ctx, {.first = jovarinActivationPollMinimum, .retry_if = again, .judge_after_pause = true},
                            [&] { return client.ActivateLoadBalancerVersion(ctx, wanted).status(); });
  // Success and a final refusal both leave here unchanged. What remains is a retry cut off by the
  // context, and the messages below add the last refusal, which says more than the bare timeout
  // does.
  const auto* cut = sent.As<RetryInterrupted>();
  if (!cut) return sent;
  if (cut->reason.Is(ErrDeadlineExceeded)) {
    return Errorf("timeout waiting for retrying activation: last error: {}", cut->last_failure);
  }
  if (cut->reason.Is(ErrCanceled)) {
    return Errorf("operation canceled while waiting for retrying activation, last error: {}", cut->last_failure);
  }
  return Errorf("operation context terminated: {}", cut->reason);
}

// Puts network and version back to their former values, so that state does not claim an activation
// that was never accepted. It serves a failed send only: once the platform has accepted the
// request, its text "No changes were written to server" would no longer hold. If restoring fails
// too, both errors are reported.
Error GiveUp(ResourceData& d, const Error& failure) {
  const Status restored = RestoreOldValues(d, {"network", "version"});
  if (!restored.ok()) {
    return Errorf(
        "{} failed. No changes were written to server:\n{}\n\nFailed to restore previous local schema values. The "
        "schema will remain in tainted state:\n{}",
        ErrJovarinActivation, failure, restored.error());
  }
  return Errorf("{} failed. No changes were written to server:\n{}", ErrJovarinActivation, failure);
}

// What the platform already has of this version on the network: the first listed activation when active, else the
// newest when still pending, which an earlier apply asked for and stopped waiting on.
Result<std::optional<LoadBalancerActivation>> Underway(const Context& ctx, const flexrules::Client& client,
                                                       const Wanted& wanted) {
  const auto activations = TRY(client.ListLoadBalancerActivations(ctx, {.OriginID = wanted.OriginID}));
  const auto first = std::ranges::find_if(activations, [&](const auto& found) { return Matches(found, wanted); });
  // An empty optional means that a new activation has to be sent. This return must precede the
  // call to getJovarinActivation, which treats a missing match as an error.
  if (first == activations.end()) return std::optional<LoadBalancerActivation>();
  if (first->Status == "active") {
    ctx.Log().Debug("jovarin version {} is already active in {}, fetching all details from server",
                    wanted.Params.Version, wanted.Params.Network);
    return std::optional(*first);
  }
  const LoadBalancerActivation newest = TRY(getJovarinActivation(ctx, client, wanted));
  if (newest.Status == "pending") return std::optional(newest);
  return std::optional<LoadBalancerActivation>();
}

Result<LoadBalancerActivation> resourceJovarinActivationChange(const Context& ctx, ResourceData& d,
                                                               const flexrules::Client& client) {
  // Three ways lead on from the look-up. An active activation is returned at once; a pending one
  // skips the send and goes straight to the wait; with neither, the request is sent first. For
  // example, if an earlier apply of version 4 on PRODUCTION timed out while pending, this one
  // sends nothing and waits for that same activation.
  const Wanted wanted = TRY(GetWanted(d));
  TRY(client.CheckActivateLoadBalancerVersion(wanted));  // Before the look-up, so that a refusal costs no request.
  ctx.Log().Debug("checking if jovarin version {} is active", wanted.Params.Version);
  const std::optional<LoadBalancerActivation> underway = TRY(Underway(ctx, client, wanted));
  if (underway && underway->Status == "active") return *underway;
  if (!underway) {
    ctx.Log().Debug("activating jovarin version {}", wanted.Params.Version);
    if (const Status sent = SendActivation(ctx, client, wanted); !sent.ok()) return GiveUp(d, sent.error());
  }
  const auto waited = waitForLoadBalancerActivation(ctx, client, wanted);
  if (!waited.ok()) {
    return Errorf("error while waiting until load balancer activation status == 'active':\n{}", waited.error());
  }
  TRY(d.SetRecord(*waited));
  return *waited;
}

// Takes origin, version and network from the data, not from the ID, and accepts an active match
// only. A version that is pending or no longer active gives an error, and the ID is left as it
// was.
Status resourceJovarinActivationRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading jovarin activations");
  const Wanted wanted = TRY(GetWanted(d));
  const auto activations = TRY(Client(meta)
                                   .ListLoadBalancerActivations(ctx, {.OriginID = wanted.OriginID})
                                   .Wrap("{} read", ErrJovarinActivation));
  for (const LoadBalancerActivation& activation : activations) {
    if (Matches(activation, wanted) && activation.Status == "active") return d.SetRecord(activation);
  }
  return Errorf("{}: cannot find the given jovarin activation version '{}' for network '{}'", ErrJovarinActivation,
                wanted.Params.Version, wanted.Params.Network);
}

Status Activate(const Context& ctx, ResourceData& d, const Meta& meta, std::string_view verb) {
  const auto activation = resourceJovarinActivationChange(ctx, d, Client(meta));
  if (!activation.ok()) return Prefixed(fmt::format("{} {}", ErrJovarinActivation, verb), activation.error());
  // Reached only after the change succeeded, so a failure keeps the former ID. Origin 1234
  // activated with "prod" gets "1234:PRODUCTION", and an update that moves to another network
  // changes the ID with it.
  d.SetId(fmt::format("{}:{}", activation->OriginID, activation->Network));
  return resourceJovarinActivationRead(ctx, d, meta);
}

Status resourceJovarinActivationCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating jovarin activation");
  return Activate(ctx, d, meta, "create");
}

// INTENDED: the activation of the former version, or on the former network, stays on the platform.
Status resourceJovarinActivationUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  // A change of timeouts alone concerns no remote object, so it returns before any request is
  // made. This test comes first because the next one would answer the same case with a read, which
  // can fail.
  if (!d.HasChangeExcept({"timeouts"})) {
    ctx.Log().Debug("Only timeouts were updated, skipping");
    return {};
  }
  if (!d.HasChanges({"version", "network"})) {
    ctx.Log().Debug("nothing has changed, nothing to update");
    return resourceJovarinActivationRead(ctx, d, meta);
  }
  ctx.Log().Debug("version number or network has changed: proceeding to update jovarin activation version");
  return Activate(ctx, d, meta, "update");
}

Status resourceJovarinActivationDelete(const Context& ctx, ResourceData& d, const Meta&) {
  ctx.Log().Debug("Deleting flexrules jovarin activation from local schema only");
  ctx.Log().Info(
      "Flexrules API does not support jovarin activation version deletion - resource will only be removed from state");
  d.SetId("");
  return {};
}

// The fields are bound to three records: the two halves of the request, and the listed activation.
// Only version and status are written back from the platform; network keeps the wording from its
// StateFunc. A new origin_id replaces the resource, while network and version are updated in
// place.
Block resourceFlexrulesJovarinActivationSchema() {
  return {
      {"origin_id", String()
                        .Required()
                        .ForceNew()
                        .Field(&Wanted::OriginID, {.way = Only::kToRecord, .present = true})
                        .Description(about::kOriginID)},
      {"network", String()
                      .Required()
                      .Validate(JovarinNetworkValidator())
                      .StateFunc(stateJVNActivationNetwork)
                      .Field(&WantedParams::Network, {.way = Only::kToRecord, .present = true})
                      .Description("The network you want to activate the jovarin version on (options are Staging "
                                   "and Production)")},
      {"version", Int()
                      .Required()
                      .Field(&WantedParams::Version, {.way = Only::kToRecord, .present = true})
                      .Field(&LoadBalancerActivation::Version, Only::kToState)
                      .Description("Flexrules jovarin version you want to activate")},
      {"status", String()
                     .Computed()
                     .Field(&LoadBalancerActivation::Status, Only::kToState)
                     .Description("Activation status for this jovarin")},
      {"timeouts", ExplicitTimeouts()},
  };
}

// What the client will refuse of the activation, the network as the apply words it. A network that the schema refuses
// is told there.
Status WarnOfRefusedActivation(const Context&, ResourceDiff& diff, const Meta&) {
  Wanted wanted = diff.Record<Wanted>();
  wanted.Params = diff.Record<WantedParams>();
  // Unlike GetWanted, this keeps an unknown name as it stands instead of failing, so the remaining
  // values can still be examined.
  wanted.Params.Network = getJVNActivationNetwork(wanted.Params.Network).ValueOr(wanted.Params.Network);
  // A value that the apply reads as none given is refused before the client sees it.
  if (SendsRecord<Wanted>(diff)) {
    WarnOfFindings(diff, typeid(Wanted), Validate(wanted), WarnOfAbsentFields(diff, typeid(Wanted)));
  }
  if (SendsRecord<WantedParams>(diff)) {
    WarnOfFindings(diff, typeid(WantedParams), Validate(wanted.Params), WarnOfAbsentFields(diff, typeid(WantedParams)));
  }
  // Success is returned whatever was found, so the findings do not make this step fail.
  return {};
}

Resource resourceFlexrulesJovarinActivation() {
  return {
      .schema = resourceFlexrulesJovarinActivationSchema(),
      .create = resourceJovarinActivationCreate,
      .read = resourceJovarinActivationRead,
      .update = resourceJovarinActivationUpdate,
      .remove = resourceJovarinActivationDelete,
      .customize_diff = WarnOfRefusedActivation,
      .timeouts = {.fallback = kDefaultTimeout},
      .upgraders = {MigrateToExplicit},
      .description = "Manages the activation of one version of a load-balancer configuration on a network.",
      .log = {kLogTag, "resourceJovarinActivation"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewJovarinActivationResource() {
  return plugin::Build(resourceFlexrulesJovarinActivation);
}

}  // namespace orbisk::flexrules_provider
