// orbisk_networklist_network_list. The ID is the list's unique ID; `mode` says how `list` relates to the elements that
// the platform holds.
#include "apiclient/networklist/lists.h"
#include "base/text.h"
#include "core/getters.h"
#include "core/refusal.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "providers/networklist/elements.h"
#include "providers/networklist/product.h"

namespace orbisk::networklist_provider {
namespace {

using namespace plugin;

// Create and update both answer with this text, through CheckContractAndGroup.
constexpr char kBothOrNeither[] = "If either a contract_id or group_id is provided, both must be provided";

// The contract changes only from or to none; another contract is the same one written otherwise.
bool suppressDiffContractID(const Difference& difference) {
  // A difference is suppressed when both values are set or both are empty. From "" to "ctr_1" the
  // two tests give true and false, so the change is planned; from "ctr_1" to "ctr_2" both give
  // false, so it is suppressed.
  const ValueChange change = difference.data.GetChange("contract_id");
  return change.old_value.String().empty() == change.new_value.String().empty();
}

// The same rule as for the contract, with 0 as the unset value: 0 to 12 and 12 to 0 are planned,
// while 12 to 15 is suppressed.
bool suppressDiffGroupID(const Difference& difference) {
  const ValueChange change = difference.data.GetChange("group_id");
  const int64_t before = change.old_value.Int(), after = change.new_value.Int();
  return !((before > 0 && after == 0) || (before == 0 && after > 0));
}

using Creation = networklist::CreateNetworkListRequest;
using Change = networklist::UpdateNetworkListRequest;
using List = networklist::GetNetworkListResponse;

// The list's elements and `mode` are written by hand: they depend on the mode and on the configured items.
Block Schema() {
  // A field marked kToRecord fills the request but is not written back from it. `contract_id` and
  // `group_id` lack that mark, so SetRecord on a request stores these two. `uniqueid` and
  // `network_list_id` both take the same value from the platform's answer. `list` and `mode` have
  // no binding, so the methods below must set them themselves.
  return {
      {"name", String()
                   .Required()
                   .Description("The name to be assigned to the network list")
                   .Field(&Creation::Name, Only::kToRecord)
                   .Field(&Change::Name, Only::kToRecord)
                   .Field(&List::Name)},
      {"type", String()
                   .Required()
                   .Validate(tf::StringInSlice({"IP", "GEO"}))
                   .Description("The type of the network list; must be either 'IP' or 'GEO'")
                   .Field(&Creation::Type, Only::kToRecord)
                   .Field(&Change::Type, Only::kToRecord)
                   .Field(&List::Type)},
      {"description", String()
                          .Required()
                          .Description("A description of the network list")
                          .Field(&Creation::Description, Only::kToRecord)
                          .Field(&Change::Description, Only::kToRecord)
                          .Field(&List::Description)},
      {"list", SetOf(String()).Optional().Description(
                   "A list of IP addresses or locations to be included in the list, added to an existing list, or "
                   "removed from an existing list")},
      {"mode", String()
                   .Required()
                   .Validate(tf::StringInSlice({"APPEND", "REPLACE", "REMOVE"}))
                   .Description("A string specifying the interpretation of the `list` parameter. Must be 'APPEND', "
                                "'REPLACE', or 'REMOVE'")},
      {"uniqueid", String().Computed().Description("unique ID").Field(&List::UniqueID)},
      {"network_list_id", String().Computed().Description("network list ID").Field(&List::UniqueID)},
      {"sync_point",
       Int().Computed().Description("sync point").Field(&Change::SyncPoint, Only::kToRecord).Field(&List::SyncPoint)},
      {"contract_id",
       String()
           .Optional()
           .Suppress(suppressDiffContractID)
           .PageNote(
               "Only setting it or clearing it is planned: a change from one contract to another is refused at plan.")
           .Description("contract ID")
           .Field(&Creation::ContractID)
           .Field(&Change::ContractID)
           .Field(&List::ContractID)},
      {"group_id",
       Int()
           .Optional()
           .Suppress(suppressDiffGroupID)
           .PageNote(
               "Only setting it or clearing it is planned: a change from one group to another is refused at plan.")
           .Description("group ID")
           .Field(&Creation::GroupID)
           .Field(&Change::GroupID)
           .Field(&List::GroupID)},
  };
}

// A template because the create's and the update's requests are separate types with the same two
// members. "ctr_1" with group 0 is refused, and so is an empty contract with group 12; an empty
// contract with group 0 passes, as both are optional.
template <class Request>
Status CheckContractAndGroup(const Request& request) {
  const bool contract = !request.ContractID.empty();
  if ((!contract && request.GroupID > 0) || (contract && request.GroupID == 0)) return Error(kBothOrNeither);
  return {};
}

// Reads whatever `list` holds in the data at that moment, so call it before writing that
// attribute.
Elements ConfiguredItems(const ResourceView& d) { return d.Get("list").Strings(); }

// What a new list starts with. In "APPEND" and "REMOVE" a list of that name and type that exists already is the model,
// as an update would treat it; the list made is a new one all the same.
Result<Elements> FirstElements(const Context& ctx, const networklist::Client& client, const ResourceView& d,
                               const Creation& request, const std::string& mode) {
  // The look-up runs in every mode, "REPLACE" included, so its failure stops the create before
  // anything is made.
  const auto found =
      TRY(Logged(ctx, "getNetworkLists", client.GetNetworkLists(ctx, {.Name = request.Name, .Type = request.Type})));
  const bool exists = found.NetworkLists && !found.NetworkLists->empty();
  // "REPLACE" ignores a list that was found. With none found, "REMOVE" has nothing to take from
  // and starts empty, while "APPEND" has nothing to add to and so sends the configured items as
  // "REPLACE" would.
  if (mode == "REPLACE" || !exists) {
    return mode == "REMOVE" ? Elements() : ElementsToSend("REPLACE", ConfiguredItems(d), {});
  }
  // The elements come from a second request, by ID. When the look-up gives several lists, the
  // first one is the model.
  const auto model = TRY(
      Logged(ctx, "getNetworkList", client.GetNetworkList(ctx, {.UniqueID = found.NetworkLists->front().UniqueID})));
  // An answer without elements counts as an empty list.
  return ElementsToSend(mode, ConfiguredItems(d), model.List.value_or(Elements()));
}

// Create and update both end here, so the state is filled in one place. The mode decides which of
// the platform's elements belong in `list`, and it has to come from the data because the
// platform's answer has no field bound to it.
Status resourceNetworkListRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const std::string mode = TRY(OrZero(GetStringValue("mode", d)));
  const auto list = TRY(Logged(ctx, "getNetworkList", Client(meta).GetNetworkList(ctx, {.UniqueID = d.Id()})));
  // Must run before SetAttrs below overwrites `list`, because the items configured or stored so
  // far are one of its inputs.
  const Elements kept = ElementsToKeep(mode, ConfiguredItems(d), list.List.value_or(Elements()));
  TRY(d.SetRecord(list));
  // An empty mode, as after an import that supplies just the ID, is stored as "REPLACE";
  // ElementsToKeep above still received it empty.
  TRY(SetAttrs(d, {{"list", kept}, {"mode", mode.empty() ? "REPLACE" : mode}}));
  d.SetId(list.UniqueID);
  return {};
}

// Checks what it can without a request, works out the first elements, creates the list and then
// reads it back. The ID and the attributes are stored as soon as the list exists, so a failure in
// the final read doesn't lose track of it.
Status resourceNetworkListCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  Creation request = d.Record<Creation>();
  const std::string mode = d.String("mode");
  TRY(CheckContractAndGroup(request));
  const networklist::Client client = Client(meta);
  // Before the look-up, so that a refusal costs no request, and logged as the create's call would be.
  TRY(Logged(ctx, "createNetworkList", client.CheckCreateNetworkList(request)));
  // The schema binds no field to this member, so until here the request has carried no elements,
  // and the check above ran without them.
  request.List = TRY(FirstElements(ctx, client, d, request, mode));
  const auto created = TRY(Logged(ctx, "createNetworkList", client.CreateNetworkList(ctx, request)));
  d.SetId(created.UniqueID);  // Before anything else can fail: the list exists now.
  // Stores what the create's answer gives, in case the read at the end fails. `mode` is passed on
  // for that read, which depends on it.
  TRY(SetAttrs(d, {{"name", created.Name},
                   {"sync_point", created.SyncPoint},
                   {"uniqueid", created.UniqueID},
                   {"network_list_id", created.UniqueID},
                   {"mode", mode}}));
  // Of the request, just the contract and the group go back into the data; the other bound fields
  // are one-way.
  TRY(d.SetRecord(request));
  return resourceNetworkListRead(ctx, d, meta);
}

// Works out the elements afresh from the platform's present list, sends them under the stored ID
// and reads the result back. The contract and group check comes first, so a refusal there costs no
// request.
Status resourceNetworkListUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  Change request = d.Record<Change>();
  TRY(CheckContractAndGroup(request));
  const networklist::Client client = Client(meta);
  // "APPEND" and "REMOVE" are relative to what the platform holds now. The `list` in the state
  // can't stand in for it, as the read stores there what ElementsToKeep selected.
  const auto current = TRY(Logged(ctx, "getNetworkList", client.GetNetworkList(ctx, {.UniqueID = d.Id()})));
  request.List = ElementsToSend(d.String("mode"), ConfiguredItems(d), current.List.value_or(Elements()));
  // `uniqueid` is bound to the answer and not to this request, so Record leaves the member unset
  // and it has to be filled by hand.
  request.UniqueID = d.Id();
  TRY(Logged(ctx, "updateNetworkList", client.UpdateNetworkList(ctx, request)));
  TRY(d.SetRecord(request));
  return resourceNetworkListRead(ctx, d, meta);
}

// The ID is cleared after the removal succeeds; if that fails, the resource stays in the state and
// the destroy can be tried again.
Status resourceNetworkListDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  TRY(Logged(ctx, "removeNetworkList", Client(meta).RemoveNetworkList(ctx, {.UniqueID = d.Id()})));
  d.SetId("");
  return {};
}

// A list belongs to its contract and group for good.
// Only setting or clearing a list's contract or group is planned; a change from one to another is refused.
Status verifyContractGroupUnchanged(const Context& call, ResourceDiff& diff, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, "VerifyContractGroupUnchanged");
  // Generic in `before` and `after`, since a contract is a string and a group a number. `shown` is
  // the old value as it would be written in the configuration: quoted for a contract, bare for a
  // group such as 12. The reason is logged before it is moved into the failure.
  const auto refuse = [&ctx](std::string_view key, const auto& before, const auto& after, const std::string& shown) {
    std::string reason =
        fmt::format("{} value {} specified in configuration differs from resource ID's value {}", key, after, before);
    ctx.Log().Error("{}", reason);
    return Failure(std::move(reason),
                   WayOutOfPlanRefusal(fmt::format("Set `{}` back to {} to keep this list", key, shown), "list"));
  };
  // An empty side means setting or clearing, which passes. The contract is tested first and its
  // refusal returns at once, so when both values change the message names just the contract.
  if (diff.HasChange("contract_id")) {
    const ValueChange change = diff.GetChange("contract_id");
    const std::string &before = change.old_value.String(), &after = change.new_value.String();
    if (!before.empty() && !after.empty()) return refuse("contract_id", before, after, Quote(before));
  }
  if (diff.HasChange("group_id")) {
    const ValueChange change = diff.GetChange("group_id");
    const int64_t before = change.old_value.Int(), after = change.new_value.Int();
    // Zero stands for no group: 0 to 12 passes, 12 to 15 is refused.
    if (before > 0 && after > 0) return refuse("group_id", before, after, std::to_string(before));
  }
  return {};
}

// What the create's or the update's request will refuse.
Status warnOfRefusedValues(const Context&, ResourceDiff& d, const Meta&) {
  // The two requests are different types and may refuse different values, so the warnings are
  // taken from the one that the apply will send. They don't stop the plan: this returns success
  // either way.
  if (MakesObject(d)) {
    WarnOfRefusedValues<Creation>(d);
  } else {
    WarnOfRefusedValues<Change>(d);
  }
  return {};
}

// A computed attribute otherwise keeps its old value in the plan, and whatever refers to
// `sync_point` would be planned with that number. Marking it as unknown makes those references
// wait for the value that the read brings back after the apply.
Status markSyncPointComputedIfListModified(const Context& call, ResourceDiff& diff, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, "MarkSyncPointComputedIfListModified");
  if (!diff.HasChange("list")) return {};
  ctx.Log().Debug("setting sync_point as new computed");
  return diff.SetNewComputed("sync_point");
}

// An import supplies the ID alone; the read then fills in the rest.
Resource resourceNetworkList() {
  return {
      .schema = Schema(),
      .create = resourceNetworkListCreate,
      .read = resourceNetworkListRead,
      .update = resourceNetworkListUpdate,
      .remove = resourceNetworkListDelete,
      .import = ImportStatePassthrough,
      .customize_diff = All({verifyContractGroupUnchanged, warnOfRefusedValues, markSyncPointComputedIfListModified}),
      .description =
          "Manage a network list of IP addresses and CIDR blocks, or of location codes: the whole list, "
          "or only the elements that it adds or removes",
      .log = {kLogTag, "resourceNetworkList"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewNetworkListResource() { return plugin::Build(resourceNetworkList); }

}  // namespace orbisk::networklist_provider
