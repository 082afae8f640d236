// orbisk_clientlist_activation. The ID is the latest activation's that this resource started or found. Each change
// that it acts on is a new activation, polled every 30 seconds until "ACTIVE" or "FAILED"; nothing is ever deactivated.
#include <fmt/ranges.h>

#include <algorithm>

#include "apiclient/clientlist/activations.h"
#include "apiclient/clientlist/lists.h"
#include "base/text.h"
#include "base/wait.h"
#include "core/getters.h"
#include "core/raw_config.h"
#include "core/refusal.h"
#include "core/setters.h"
#include "providers/clientlist/product.h"

namespace orbisk::clientlist_provider {
namespace {

using namespace plugin;

// Marks the platform's own "FAILED" apart from a wait that broke off for another reason. The
// import relies on the difference.
constexpr Sentinel ErrActivationFailed{"activation failed"};
constexpr Duration kPollInterval = 30s;

// A changed comment goes out with the next activation, and makes none by itself.
bool suppressCommentsDiff(const Difference& difference) {
  // Equal texts are no change, whatever else the plan holds.
  if (difference.old_text == difference.new_text) return true;
  return !difference.data.HasChanges({"list_id", "version", "network"});
}

using Activation = clientlist::GetActivationResponse;
using Params = clientlist::ActivationParams;
using Status_ = clientlist::GetActivationStatusResponse;

// The state comes from the activation and its parameters, but `version` from the list; an import writes it from the
// status that it found.
Block Schema() {
  // Most attributes are bound twice: once to a record that the read stores, once to the status
  // response that the import stores. An attribute bound to only one of them would be left unset on
  // the other path.
  return {
      {"list_id", String()
                      .Required()
                      .Description("The client list unique identifier.")
                      .Field(&Activation::ListID, Only::kToState)
                      .Field(&Status_::ListID, Only::kToState)},
      {"version", Int()
                      .Required()
                      .Description("The client list version.")
                      .Field(&clientlist::ListContent::Version, Only::kToState)
                      .Field(&Status_::Version, Only::kToState)},
      {"network", String()
                      .Required()
                      .Validate(tf::StringInSlice({"STAGING", "PRODUCTION"}))
                      .Description("The network environment where you activate your client list: either STAGING or "
                                   "PRODUCTION.")
                      .Field(&Params::Network, Only::kToState)
                      .Field(&Status_::Network, Only::kToState)},
      {"comments",
       String()
           .Optional()
           .Suppress(suppressCommentsDiff)
           .PageNote(
               "A change of them alone plans nothing: new comments go out only with a change of `list_id`, `version` or `network`.")
           .Description("A brief description for the activation.")
           .Field(&Params::Comments, Only::kToState)
           .Field(&Status_::Comments, Only::kToState)},
      {"notification_recipients",
       SetOf(String())
           .Optional()
           .Description("Users to notify via email.")
           .Field(+[](const Params& params) -> tf::Value { return params.NotificationRecipients; })
           .Field(+[](const Status_& status) -> tf::Value { return status.NotificationRecipients; })},
      {"siebel_ticket_id", String()
                               .Optional()
                               .Description("Identifies the Siebel ticket, if the activation is linked to one.")
                               .Field(&Params::SiebelTicketID, Only::kToState)
                               .Field(&Status_::SiebelTicketID, Only::kToState)},
      {"status", String()
                     .Computed()
                     .Description("The current activation status, either ACTIVE, INACTIVE, MODIFIED, "
                                  "PENDING_ACTIVATION, PENDING_DEACTIVATION, or FAILED.")
                     .Field(&Activation::ActivationStatus, Only::kToState)
                     .Field(&Status_::ActivationStatus, Only::kToState)},
  };
}

// The configured values from which an activation is looked up, compared and created.
struct resourceAttrs {
  std::string ListID;
  std::string Network;
  std::string Comments;
  std::string SiebelTicketID;
  std::vector<std::string> Emails;
  int64_t Version = 0;
};

// The three required attributes go through getters that can fail, and the first failure ends the
// call before any request is made. The optional ones are read directly.
Result<resourceAttrs> getResourceAttrs(const ResourceData& d) {
  resourceAttrs attrs;
  attrs.ListID = TRY(GetStringValue("list_id", d));
  const RawConfig raw(d);
  // The version is taken from the raw configuration, while the other attributes come from the
  // resource data.
  attrs.Version = TRY(GetIntValue("version", raw));
  attrs.Network = TRY(GetStringValue("network", d));
  attrs.Comments = d.String("comments");
  attrs.SiebelTicketID = d.String("siebel_ticket_id");
  attrs.Emails = d.Strings("notification_recipients");
  return attrs;
}

// Polls until the activation ends and returns its last full response. A platform failure comes
// back as ErrActivationFailed, an ended context as its own message, and anything else as WaitFor
// reported it.
Result<clientlist::GetActivationResponse> waitForActivationCompletion(const Context& ctx,
                                                                      const clientlist::Client& client, int64_t id) {
  clientlist::GetActivationResponse activation;
  // WaitFor sees only the status text, so each good answer is also kept in `activation`, which the
  // lambda captures by reference. When the wait succeeds, that variable holds the very answer that
  // said "ACTIVE".
  const auto status = [&]() -> Result<std::string> {
    Result<clientlist::GetActivationResponse> answer = client.GetActivation(ctx, {.ActivationID = id});
    if (!answer.ok()) return Errorf("polling activation failed: {}", answer.error());
    activation = *std::move(answer);
    return activation.ActivationStatus;
  };
  const Result<std::string> ended = WaitFor(
      ctx,
      {.target = {"ACTIVE"}, .failed = {"FAILED"}, .interval = kPollInterval, .wait_first = true, .refresh = status});
  if (ended.ok()) return activation;
  const WaitEnded& why = *ended.As<WaitEnded>();
  // The interruption is told first and with the context's error, so that a cancelled or timed-out
  // apply does not read as a failed activation.
  if (why.Interrupted()) return Errorf("activation context terminated: {}", ctx.Err().error());
  if (why.reason == WaitEnded::kFailedState) return Error(ErrActivationFailed);
  return ended.error();
}

// Needs a decimal activation ID, which both Activate and the import set. The second request
// depends on the first, since the list's identifier comes from the activation and not from the
// state.
Status resourceActivationRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading client list activation");
  const int64_t id = TRY(ParseInt(d.Id()));
  const clientlist::Client client = Client(meta);
  const auto activation =
      TRY(LoggedAs(ctx, "calling 'GetActivation' failed: {}", client.GetActivation(ctx, {.ActivationID = id})));
  const auto list = TRY(
      LoggedAs(ctx, "calling 'GetClientList' failed: {}", client.GetClientList(ctx, {.ListID = activation.ListID})));
  // Three records fill the state, each writing the attributes bound to its type. The last one
  // brings the list's own version at the time of this read, whichever version the activation was
  // made for.
  TRY(d.SetRecord(activation));
  TRY(d.SetRecord(activation.Params));
  return d.SetRecord(list.Content);
}

// An activation of this version that the platform has accepted already, as after a wait that was cut short.
std::optional<clientlist::GetActivationStatusResponse> Accepted(const Context& ctx, const clientlist::Client& client,
                                                                const resourceAttrs& attrs) {
  // A failed lookup is not an error here: it is logged at debug level, and the caller goes on to
  // create an activation.
  const auto status = client.GetActivationStatus(ctx, {.ListID = attrs.ListID, .Network = attrs.Network});
  if (!status.ok()) {
    ctx.Log().Debug("no activation to adopt: {}", status.error());
    return std::nullopt;
  }
  const bool under_way = status->ActivationStatus == "ACTIVE" || status->ActivationStatus == "PENDING_ACTIVATION";
  // All three conditions must hold for adoption. If version 5 is configured and the platform
  // reports version 4 as "ACTIVE", the result is empty and version 5 gets an activation of its
  // own. An ID of 0 counts as no activation.
  if (!under_way || status->ActivationID == 0 || status->Version != attrs.Version) return std::nullopt;
  return *status;
}

// Recipients and the ticket go out only with an activation, which a new version of the list can have.
constexpr char kNewVersionSendsThem[] =
    "activate a new version of the list with them: with `version = orbisk_clientlist_list.NAME.version`, add or "
    "remove an item of that list, or change an item's expiration date, in the same apply.";

// The separator closes one quotation mark and opens the next, so a and b become "a", "b". The
// empty case is handled first, as it would otherwise print as a pair of empty quotes.
std::string Quoted(const std::vector<std::string>& recipients) {
  if (recipients.empty()) return "none";
  return fmt::format("\"{}\"", fmt::join(recipients, "\", \""));
}

// An activation taken up keeps the recipients and the ticket that it was made with, which the state then holds.
void WarnOfWhatWasNotSent(ResourceData& d, const clientlist::GetActivationStatusResponse& taken,
                          const resourceAttrs& attrs) {
  // Both sides are copied and sorted, because recipients are a set and their order must not cause
  // a warning. Absent recipients count as none.
  std::vector<std::string> wanted = attrs.Emails,
                           held = taken.NotificationRecipients.value_or(std::vector<std::string>());
  std::ranges::sort(wanted);
  std::ranges::sort(held);
  if (wanted == held && attrs.SiebelTicketID == taken.SiebelTicketID) return;
  const std::string ticket = taken.SiebelTicketID.empty() ? "none" : fmt::format("\"{}\"", taken.SiebelTicketID);
  d.Warn(fmt::format("notification_recipients and siebel_ticket_id were not sent: version {} of list {} is already {} "
                     "on {}",
                     taken.Version, taken.ListID, taken.ActivationStatus, taken.Network),
         fmt::format("This resource took up that activation, {}, as it stands: the state holds its recipients ({}) and "
                     "its ticket ({}), not the configuration's. Recipients and the ticket go out only with an "
                     "activation: to send them, {}",
                     taken.ActivationID, Quoted(held), ticket, kNewVersionSendsThem));
}

// A wait that the context ends stores no new ID: the next apply finds the activation and waits for it.
Status Activate(const Context& ctx, ResourceData& d, const Meta& meta) {
  // Shared by create and update. It takes up a matching activation or creates one, waits until
  // that is active, and then reads the state back from the platform.
  const resourceAttrs attrs = TRY(getResourceAttrs(d));
  const clientlist::Client client = Client(meta);
  // Empty on a create, the former activation's on an update. It is kept because the ID is
  // overwritten before the wait.
  const std::string prior_id = d.Id();
  auto accepted = Accepted(ctx, client, attrs);
  if (accepted) WarnOfWhatWasNotSent(d, *accepted, attrs);
  // Creating only when nothing was adopted keeps a repeated apply from starting a second
  // activation of the same version while the first is active or pending.
  if (!accepted) {
    accepted = TRY(LoggedAs(ctx, "calling 'CreateActivation' failed: {}",
                            client.CreateActivation(ctx, {.ListID = attrs.ListID,
                                                          .Params = {.Action = "ACTIVATE",
                                                                     .Comments = attrs.Comments,
                                                                     .Network = attrs.Network,
                                                                     .NotificationRecipients = attrs.Emails,
                                                                     .SiebelTicketID = attrs.SiebelTicketID}})));
  }
  // Set before the wait, so an activation that ends in "FAILED" stays in the state under its own
  // ID.
  d.SetId(std::to_string(accepted->ActivationID));
  // An adopted activation may be active already, and then there is nothing to wait for.
  if (accepted->ActivationStatus != "ACTIVE") {
    const Status waited = waitForActivationCompletion(ctx, client, accepted->ActivationID).status();
    // Both checks are needed: the wait failed, and it did so with the context ended. Suppose an
    // update from activation 10 creates 11 and is cancelled: the ID goes back to 10, and the next
    // run finds 11 through Accepted. If 11 fails on the platform instead, the ID stays 11.
    if (!waited.ok() && !ctx.Err().ok()) d.SetId(prior_id);
    TRY(waited);
  }
  return resourceActivationRead(ctx, d, meta);
}

Status resourceActivationCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating client list activation");
  return Activate(ctx, d, meta);
}

// Recipients and the ticket go out only with an activation: the plan warns of a change of them alone, and the update
// refuses it before any request, in the same words.
constexpr char kSentWithTheActivation[] =
    "The following attributes 'notification_recipients', 'siebel_ticket_id' cannot be modified after activation.";

// One text for both the plan's warning and the update's refusal, so that the two cannot drift
// apart.
std::string NewVersionTakesThem() {
  return fmt::format(
      "Recipients and the ticket go out only with an activation, and this one stays in force. Set them back as they "
      "were, or {} A replacement (`terraform apply -replace` or a taint) does not send them: it takes up the "
      "activation in force as it stands.",
      kNewVersionSendsThem);
}

// Whether the plan keeps the activation in force, which another list, version or network would not.
bool KeepsTheActivation(const ResourceView& d) {
  // A status other than "ACTIVE" also gives false, so a failed activation is started anew even
  // when no attribute has changed.
  return d.String("status") == "ACTIVE" && !d.HasChanges({"list_id", "version", "network"});
}

// Takes one of three ways: a new activation when the old one is not kept, a refusal when only
// recipients or the ticket differ, and otherwise a plain read.
Status resourceActivationUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating client list activation");
  if (!KeepsTheActivation(d)) return Activate(ctx, d, meta);
  // Reached only when the activation stays in force. Going on would store the platform's old
  // values as if the change had been applied, so the update stops here.
  if (d.HasChanges({"notification_recipients", "siebel_ticket_id"})) {
    return Failure(kSentWithTheActivation, NewVersionTakesThem());
  }
  return resourceActivationRead(ctx, d, meta);
}

// What is not yet known is checked by the plan that Terraform makes again at apply.
Status warnOfWhatOnlyAnActivationSends(const Context&, ResourceDiff& diff, const Meta&) {
  // An empty ID means a create, where recipients and the ticket can still go out with the
  // activation.
  if (diff.Id().empty() || !diff.IsKnown("notification_recipients") || !diff.IsKnown("siebel_ticket_id")) return {};
  // The same two tests as in resourceActivationUpdate. They must be kept in step, or the plan
  // would warn of something other than what the apply refuses.
  if (!KeepsTheActivation(diff) || !diff.HasChanges({"notification_recipients", "siebel_ticket_id"})) return {};
  WarnOfRefusal(diff, kSentWithTheActivation, NewVersionTakesThem());
  return {};
}

// Sends no request. Clearing the ID drops the resource from the state, and the activation on the
// platform stays as it is, which the warning tells the user.
Status resourceActivationDelete(const Context& ctx, ResourceData& d, const Meta&) {
  ctx.Log().Debug("Deleting client list activation");
  d.SetId("");
  d.Warn("Client Lists API does not support activation deletion - resource will only be removed from state");
  return {};
}

// Anything but "ACTIVE" is activated again by the next apply.
Status markStatusComputed(const Context& call, ResourceDiff& diff, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, "markStatusComputed");
  if (diff.String("status") == "ACTIVE") return {};
  ctx.Log().Debug("setting status as new computed");
  return diff.SetNewComputed("status").Wrap("{}", ErrValueSet);
}

// The two halves of an import identifier, filled only after parsing has accepted both.
struct ImportTarget {
  std::string list_id;
  std::string network;
};

// Splits at each colon and wants exactly two parts: "123_ABC:PRODUCTION" passes, while "123_ABC"
// and "a:b:STAGING" are refused. The network is matched exactly, so "production" is refused too.
Result<ImportTarget> parseActivationImportArg(std::string_view id) {
  const std::vector<std::string> parts = Split(id, ":");
  if (parts.size() != 2) {
    return Errorf(
        "invalid client list activation identifier: {}. Correct format is: list_id:network. For example: "
        "123_ABC:PRODUCTION",
        id);
  }
  if (parts[1] != "STAGING" && parts[1] != "PRODUCTION") return Errorf("invalid network attribute: {} ", parts[1]);
  return ImportTarget{parts[0], parts[1]};
}

// The import identifier holds no activation ID, so the activation is looked up by list and
// network. The state is then filled from the status response alone.
Status resourceActivationImport(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Importing client list activation");
  const ImportTarget target = TRY(parseActivationImportArg(d.Id()));
  const clientlist::Client client = Client(meta);
  auto activation = TRY(client.GetActivationStatus(ctx, {.ListID = target.list_id, .Network = target.network}));
  if (activation.ActivationStatus == "PENDING_ACTIVATION") {
    const auto waited = waitForActivationCompletion(ctx, client, activation.ActivationID);
    // A failed activation can still be imported, with its status as "FAILED"; the next plan then
    // marks it for another activation. Any other end of the wait stops the import before an ID is
    // set.
    if (!waited.ok() && !waited.Is(ErrActivationFailed)) return waited.error();
    // The response was fetched while the activation was pending, so its status is brought up to
    // date by hand. Its other members are stored as first received.
    activation.ActivationStatus = waited.ok() ? "ACTIVE" : "FAILED";
  }
  // Replaces the "list_id:network" text with the numeric ID, the only form that
  // resourceActivationRead can parse.
  d.SetId(std::to_string(activation.ActivationID));
  return d.SetRecord(activation);
}

// Of the two plan steps, markStatusComputed stands first; the warning step also depends on
// `status`, through KeepsTheActivation.
Resource resourceClientListActivation() {
  return {
      .schema = Schema(),
      .create = resourceActivationCreate,
      .read = resourceActivationRead,
      .update = resourceActivationUpdate,
      .remove = resourceActivationDelete,
      .import = resourceActivationImport,
      .customize_diff = All({markStatusComputed, warnOfWhatOnlyAnActivationSends}),
      .description =
          "Activate a version of a client list on the staging or the production network; destroying this only "
          "forgets it",
      .log = {kLogTag, "resourceActivation"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewActivationResource() { return plugin::Build(resourceClientListActivation); }

}  // namespace orbisk::clientlist_provider
