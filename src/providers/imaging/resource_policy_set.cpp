// orbisk_imaging_policy_set: a named container of image or video policies, owned by a contract. The set has no
// network; the policies in it are kept for staging and production apart.
#include "base/text.h"
#include "core/getters.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "providers/imaging/product.h"

namespace orbisk::imaging_provider {
namespace {

using namespace plugin;

using Created = imaging::CreatePolicySet;
using Updated = imaging::UpdatePolicySet;
using Held = imaging::PolicySet;

// What a create and an update send cannot be read without.
constexpr FieldRules kSent{.way = Only::kToRecord, .present = true};

// Gives the bare contract ID as a string of its own: `ctr_1-ABC` and `1-ABC` both come out as
// `1-ABC`, and text without the prefix passes unchanged. Requests, import and the plan's
// comparison all go through here, so the two spellings cannot drift apart. The prefix alone comes
// out empty.
std::string ContractOf(std::string_view contract) { return std::string(TrimPrefix(contract, "ctr_")); }

// Serves read and delete. A value that cannot be read leaves through TRY as this function's own
// error.
Result<std::string> Contract(const ResourceData& d) { return ContractOf(TRY(GetStringValue("contract_id", d))); }

// The same for a create or an update, whose refusal says what is wrong with the value written.
Result<std::string> WrittenContract(const ResourceData& d) {
  // AsWritten gets the result before TRY unpacks it, as after TRY a failure would have returned
  // already. The prefix comes off last, so that the check still sees the text as the configuration
  // gives it.
  return ContractOf(TRY(AsWritten(GetStringValue("contract_id", d), "contract_id", d)));
}

// Create and update end here too, so the state holds what the platform returns and not what was
// sent. The record fills only name, region and type: contract_id has no binding to Held, so it
// must already stand in the state for the request to name a contract.
Status resourceImagingPolicySetRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading Policy Set with ID=={}", d.Id());
  const auto set = TRY(Client(meta).GetPolicySet(ctx, {.PolicySetID = d.Id(), .ContractID = TRY(Contract(d))}));
  return d.SetRecord(set);
}

Status resourceImagingPolicySetCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating Policy Set");
  // Both parts are read before the client is called, so a refused contract or body ends the create
  // with nothing sent.
  const imaging::CreatePolicySetRequest request{.ContractID = TRY(WrittenContract(d)),
                                                .Body = TRY(GetRecord<Created>(d))};
  // The ID must be set before the read, which looks the set up by d.Id(). It also stays in place
  // if that read fails, so the new set is not lost from view.
  d.SetId(TRY(Client(meta).CreatePolicySet(ctx, request)).ID);
  return resourceImagingPolicySetRead(ctx, d, meta);
}

// Sends only name and region in the body. Type and contract_id are marked ForceNew, so a change to
// either replaces the set instead of coming through here.
Status resourceImagingPolicySetUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating Policy Set with ID=={}", d.Id());
  const imaging::UpdatePolicySetRequest request{
      .PolicySetID = d.Id(), .ContractID = TRY(WrittenContract(d)), .Body = TRY(GetRecord<Updated>(d))};
  TRY(Client(meta).UpdatePolicySet(ctx, request));
  return resourceImagingPolicySetRead(ctx, d, meta);
}

// The policies that the set holds on a network, but for its automatic ones, which go with it.
Result<int64_t> PoliciesIn(const Context& ctx, const imaging::Client& client,
                           const imaging::ListPoliciesRequest& request) {
  int64_t count = 0;
  // A failed listing returns its error from PoliciesIn, so it can never pass for a count of zero.
  for (const imaging::PolicyOutput& policy : TRY(client.ListPolicies(ctx, request)).Items.items) {
    // The policies are a variant, so the visitor looks for an ID at compile time. It returns a
    // reference, which is why the fallback is static: a local string would be gone before the
    // comparison below. A kind of policy without an ID yields the fallback and is therefore
    // counted.
    const std::string& id = std::visit(
        [](const auto& held) -> const std::string& {
          static const std::string kNone;
          if constexpr (requires { held.ID; }) return held.ID;
          return kNone;
        },
        policy);
    // The comparison adds 0 or 1: the IDs `.auto`, `a` and `b` give 2.
    count += id != ".auto";
  }
  return count;
}

// Deletes only a set that holds no policies of its own on either network. A failed listing ends
// the delete before anything is removed.
Status resourceImagingPolicySetDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Deleting policy set with ID=={}", d.Id());
  const std::string contract = TRY(Contract(d));
  const imaging::Client client = Client(meta);
  int64_t count = 0;
  for (const std::string_view network : {"staging", "production"}) {
    // The request is filled by position, so the order of network, contract and set ID must follow
    // the struct. A policy present on both networks adds 2 to the total that the message reports.
    count += TRY(PoliciesIn(ctx, client, {std::string(network), contract, d.Id()}));
  }
  if (count > 0) {
    return Errorf("policy set with ID=={} cannot be deleted, since it contains {} associated policies", d.Id(), count);
  }
  TRY(client.DeletePolicySet(ctx, {.PolicySetID = d.Id(), .ContractID = contract}));
  // Reached only after the platform has accepted the delete; a failed call returns above and
  // leaves the ID as it was.
  d.SetId("");
  return {};
}

// Takes `set:contract`, so `abc:ctr_1-X` stores the contract `1-X` and the ID `abc`. Only these
// two are filled in, being what a read needs to fetch the rest. One part, or three as in `a:b:c`,
// is refused.
Status resourceImagingPolicySetImport(const Context& ctx, ResourceData& d, const Meta&) {
  ctx.Log().Debug("Import Policy Set");
  const std::vector<std::string> parts = Split(d.Id(), ":");
  if (parts.size() != 2) {
    return Errorf("colon-separated list of policy set ID and contract ID has to be supplied in import: {}", d.Id());
  }
  TRY(d.Set("contract_id", ContractOf(parts[1])).Wrap("{}", ErrValueSet));
  d.SetId(parts[0]);
  return {};
}

// Compares without the prefix, so going from `1-X` to `ctr_1-X` is no change. Without this, an
// imported set, whose contract is stored bare, would be planned for replacement when the
// configuration writes the prefix.
bool SameContract(const Difference& difference) {
  return ContractOf(difference.old_text) == ContractOf(difference.new_text);
}

// What the client will refuse of the set that the create or the update will send, and a contract that every request
// names, which the plan holds empty where the configuration gives the prefix alone.
Status WarnOfRefusedSet(const Context&, ResourceDiff& diff, const Meta&) {
  // A contract that is not known yet at plan time is passed over, since its text cannot be judged.
  if (diff.IsKnown("contract_id") && ContractOf(diff.String("contract_id")).empty()) {
    WarnOfRefusedValue(diff, "contract_id", "cannot be blank");
  }
  // The two bodies differ: type is bound to Created and not to Updated, so each plan is checked
  // against the body that its apply will send.
  if (MakesObject(diff)) {
    WarnOfRefusedValues<Created>(diff);
  } else {
    WarnOfRefusedValues<Updated>(diff);
  }
  // Succeeds whatever was found, so the findings do not fail the plan through this status.
  return {};
}

// The Field bindings decide what travels: those to Created and Updated go into the request bodies,
// those to Held come back into the state. An attribute that gains a binding to one of them needs
// the others considered too. contract_id has none, and the functions above pass it by hand.
Block Schema() {
  return {
      {"contract_id", String()
                          .Required()
                          .ForceNew()
                          .Suppress(SameContract)
                          .Description("The unique identifier for the Orbisk Contract containing the Policy Set(s)")
                          .PageNote("Changing it replaces the object. An empty value, or the prefix `ctr_` alone, "
                                    "names no contract, and the apply refuses it before any request.")},
      {"name", String()
                   .Required()
                   .Field(&Created::Name, kSent)
                   .Field(&Updated::Name, kSent)
                   .Field(&Held::Name, Only::kToState)
                   .Description("A friendly name for the Policy Set")},
      {"region", String()
                     .Required()
                     .Field(&Created::Region, kSent)
                     .Field(&Updated::Region, kSent)
                     .Field(&Held::Region, Only::kToState)
                     .Description("The geographic region which media using this Policy Set is optimized for")},
      {"type", String()
                   .Required()
                   .ForceNew()
                   .Validate(tf::StringInSlice({"IMAGE", "VIDEO"}))
                   .Field(&Created::Type, kSent)
                   .Field(&Held::Type, Only::kToState)
                   .Description("The type of media this Policy Set manages")},
  };
}

Resource resourceImagingPolicySet() {
  return {
      .schema = Schema(),
      .create = resourceImagingPolicySetCreate,
      .read = resourceImagingPolicySetRead,
      .update = resourceImagingPolicySetUpdate,
      .remove = resourceImagingPolicySetDelete,
      .import = resourceImagingPolicySetImport,
      .customize_diff = WarnOfRefusedSet,
      .description =
          "A policy set: a named container of a contract for either image or video policies, optimized for "
          "one geographic region.",
      .log = {kLogTag, "resourceImagingPolicySet"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewPolicySetResource() { return plugin::Build(resourceImagingPolicySet); }

}  // namespace orbisk::imaging_provider
