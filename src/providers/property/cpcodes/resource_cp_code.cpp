// orbisk_cp_code: a CP code. One of the same name is adopted, only the name can change, and none is ever deleted.
#include <algorithm>

#include "apiclient/propctl/cp_code.h"
#include "base/text.h"
#include "base/wait.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/refusal.h"
#include "core/refused_values.h"
#include "core/timeouts.h"
#include "core/validators.h"
#include "providers/property/common/attributes.h"
#include "providers/property/common/descriptions.h"
#include "providers/property/common/errors.h"
#include "providers/property/common/lookups.h"
#include "providers/property/common/scope.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;

// What a CP code is made in and for, which it keeps for life.
struct Placement {
  std::string ContractID;
  std::string GroupID;
  std::string ProductID;
};

Result<propctl::CPCode> fetchCPCode(const Context& ctx, const propctl::Client& client, const std::string& id,
                                    const Scope& scope) {
  return TRY(client.GetCPCode(ctx, {id, scope.ContractID, scope.GroupID})).CPCode;
}

// A code may serve several products: the one already held stays while the code still serves it, for otherwise the
// next plan would change it, and product_id cannot change.
Status StoreCPCode(ResourceData& d, const propctl::CPCode& code, const char* without_product) {
  TRY(d.SetRecord(code));
  if (code.ProductIDs.empty()) return Error(without_product);
  propctl::CreateCPCode held = d.Record<propctl::CreateCPCode>();
  if (std::ranges::find(code.ProductIDs, held.ProductID) == code.ProductIDs.end())
    held.ProductID = code.ProductIDs.front();
  return d.SetRecord(held);
}

Status resourceCPCodeRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Read CP Code");
  const Scope scope = TRY(GetScope(d));
  TRY(d.SetRecord(scope));
  const propctl::CPCode code = TRY(fetchCPCode(ctx, Client(meta), d.Id(), scope));
  TRY(StoreCPCode(d, code, "Couldn't find product id on the CP Code"));
  ctx.Log().Debug("Read CP Code: {}", code);
  return {};
}

// Gives the ID.
Result<std::string> AdoptOrCreate(const Context& ctx, const propctl::Client& client,
                                  const propctl::CreateCPCodeRequest& wanted) {
  const auto found = findCPCode(ctx, client, wanted.CPCode.CPCodeName, wanted.ContractID, wanted.GroupID);
  if (found.ok()) return found->ID;
  if (!found.Is(ErrCPCodeNotFound)) return Errorf("{}: {}", ErrLookingUpCPCode, found.error());
  return TRY(client.CreateCPCode(ctx, wanted)).CPCodeID;
}

Status resourceCPCodeCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating CP Code");
  TRY(GetProductForCreation(d).status());
  const Scope scope = TRY(GetScope(d));
  const auto wanted = d.Record<propctl::CreateCPCode>();
  const std::string id = TRY(AdoptOrCreate(ctx, Client(meta), {scope.ContractID, scope.GroupID, wanted}));
  d.SetId(std::string(TrimPrefix(id, "cpc_")));
  return resourceCPCodeRead(ctx, d, meta);
}

// What a replacement does. Terraform forgets this CP code before it makes the new one, unless the block asks for the
// reverse; names need not be unique, so the new one may come first.
constexpr std::string_view kReplacement =
    "A replacement forgets this CP code before it makes the new one: none is ever deleted, so this one stays on the "
    "platform, but a create that fails leaves it out of the state. With `lifecycle { create_before_destroy = true }` "
    "in its block the new CP code comes first, and this one is kept if that fails.";

// What the user can do instead. A replacement forgets this CP code and adopts the group's CP code of the configured
// name, which for another product in the same group is this one again.
std::string WayOut(const ResourceView& d, std::string_view key) {
  const std::string held = Quote(d.GetChange(key).old_value.String());
  if (key == "product_id") {
    return fmt::format(
        "Configure {}, as the state holds it. A CP code made for another product needs another name: give it one and "
        "replace the CP code with `terraform apply -replace=<its address>`, which makes the new CP code. {} {}",
        held, kReplacement, kReplacementWarnsToo);
  }
  return fmt::format(
      "Configure {}, as the state holds it, or replace the CP code with `terraform apply -replace=<its address>`, "
      "which adopts the configured group's CP code of this name or makes one. A group belongs to one contract, so "
      "`contract_id` and `group_id` change together, and the account must hold both. {} {}",
      held, kReplacement, kReplacementWarnsToo);
}

// A refusal for each attribute that a CP code keeps for life and that the plan changes: the reason as its summary, the
// way out as its detail. One not yet known is checked once it is.
std::vector<Error> ImmutableChanges(const ResourceView& d) {
  std::vector<Error> refusals;
  for (const std::string_view key : d.ChangedFields<Placement>()) {
    if (!d.IsKnown(key)) continue;
    refusals.push_back(
        Failure(fmt::format("cp code attribute '{}' cannot be changed after creation (immutable)", key), WayOut(d, key))
            .At(std::string(key)));
  }
  return refusals;
}

// Warned of, so that a destroy, a replacement or an import, which Terraform plans against this configuration, goes
// on; the update refuses them.
Status warnOfImmutableChanges(const Context&, ResourceDiff& d, const Meta&) {
  if (d.Id().empty()) WarnOfMissingProduct(d);
  if (MakesObject(d)) return {};
  for (const Error& refusal : ImmutableChanges(d)) WarnOfRefusal(d, refusal);
  return {};
}

// The API replaces the whole code, so all else is sent back as it is.
Status Rename(const Context& ctx, const propctl::Client& client, int64_t id, const std::string& name) {
  const auto detail = TRY(client.GetCPCodeDetail(ctx, id));
  propctl::UpdateCPCodeRequest request{.ID = detail.ID,
                                       .Name = name,
                                       .Purgeable = detail.Purgeable,
                                       .Contracts = detail.Contracts,
                                       .Products = detail.Products};
  if (!detail.OverrideTimeZone.TimeZoneID.empty()) request.OverrideTimeZone = detail.OverrideTimeZone;
  return client.UpdateCPCode(ctx, request).status();
}

Status waitForCPCodeNameUpdate(const Context& ctx, const propctl::Client& client, const Scope& scope,
                               const std::string& id, const std::string& name) {
  const auto shown = [&]() -> Result<std::string> { return TRY(fetchCPCode(ctx, client, id, scope)).Name; };
  const Result<std::string> renamed = WaitFor(ctx, {.target = {name}, .interval = 1min, .refresh = shown});
  if (renamed.ok()) return {};
  const WaitEnded& why = *renamed.As<WaitEnded>();
  if (why.reason == WaitEnded::kDeadline) return ErrCPCodeUpdateTimeout;
  if (why.reason == WaitEnded::kCanceled) return Error("operation cancelled while waiting for CPCode update");
  return renamed.error();
}

Status resourceCPCodeUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Update CP Code");
  if (!d.HasChangeExcept({"timeouts"})) {
    ctx.Log().Debug("Only timeouts were updated, skipping");
    return {};
  }
  if (const std::vector<Error> refusals = ImmutableChanges(d); !refusals.empty()) {  // Before anything is sent.
    for (const Error& refusal : refusals) d.Report(refusal);
    d.MarkPartial();
    return {};
  }
  const Scope scope = TRY(GetScope(d));
  const int64_t number = TRY(GetIntID(d.Id(), "cpc_"));
  const std::string name = TRY(GetRecord<propctl::CreateCPCode>(d)).CPCodeName;
  TRY(Rename(ctx, Client(meta), number, name));
  const Status shown = waitForCPCodeNameUpdate(ctx, Client(meta), scope, d.Id(), name);
  if (!shown.Is(ErrCPCodeUpdateTimeout)) return shown.ok() ? resourceCPCodeRead(ctx, d, meta) : shown;
  d.Warn(shown.error().Text());
  d.Warn("Resource has been updated, but the change is still ongoing on the server");
  return {};
}

Status resourceCPCodeImport(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Import CP Code");
  const ScopedID given = TRY(ParseScopedID(d.Id(), "CP code ID, contract ID and group ID"));
  if (given.ID.empty()) return Error("CP Code is a mandatory parameter");
  const propctl::CPCode code = TRY(fetchCPCode(ctx, Client(meta), given.ID, given.Where));
  TRY(d.SetRecord(given.Where));
  TRY(StoreCPCode(d, code, "could not find product id on the CP Code"));
  d.SetId(std::string(TrimPrefix(code.ID, "cpc_")));
  ctx.Log().Debug("Import CP Code: {}", code);
  return {};
}

// What the page says of a change of what a CP code keeps for life.
constexpr char kKeptForLife[] =
    "The apply refuses a change of it; `terraform apply -replace=<its address>` makes one. A replacement forgets this "
    "CP code, which stays on the platform, before it makes the new one, unless the block has "
    "`lifecycle { create_before_destroy = true }`.";

Block Schema() {
  return {
      {"name", String()
                   .Required()
                   .Validate(IsNotBlank)
                   .Field(&propctl::CPCode::Name, Only::kToState)
                   .Field(&propctl::CreateCPCode::CPCodeName, {.way = Only::kToRecord, .present = true})
                   .Field(&propctl::UpdateCPCodeRequest::Name, Only::kToRecord)
                   .Description("The CP code's name, which an update changes in place")},
      {"contract_id", String()
                          .Required()
                          .RefusesBlank(Attribute::BlankRefusedBy::kCreate)  // Kept for the object's life.
                          .StateFunc(addPrefixToState("ctr_"))
                          .PageNote(kKeptForLife)
                          .Field(&Placement::ContractID, Only::kToRecord)
                          .Field(&Scope::ContractID, Only::kToState)
                          .Description(about::kContractID)},
      {"group_id", String()
                       .Required()
                       .RefusesBlank(Attribute::BlankRefusedBy::kCreate)
                       .StateFunc(addPrefixToState("grp_"))
                       .PageNote(kKeptForLife)
                       .Field(&Placement::GroupID, Only::kToRecord)
                       .Field(&Scope::GroupID, Only::kToState)
                       .Description(about::kGroupID)},
      {"product_id",
       String()
           .Optional()
           .Computed()
           .StateFunc(addPrefixToState("prd_"))
           .PageNote(kKeptForLife)
           .Field(&propctl::CreateCPCode::ProductID, {.prefix = "prd_"})
           .Field(&Placement::ProductID, Only::kToRecord)
           .Description(
               "The product that the CP code serves, such as \"prd_Sitecast\"; the prefix \"prd_\" may be left out")},
      {"timeouts", ExplicitTimeouts("update")},
  };
}

Resource resourceCPCode() {
  return {.schema = Schema(),
          .create = resourceCPCodeCreate,
          .read = resourceCPCodeRead,
          .update = resourceCPCodeUpdate,
          .import = resourceCPCodeImport,
          .customize_diff = warnOfImmutableChanges,
          .timeouts = {.update = 30min},
          .upgraders = {MigrateToExplicit},
          .description =
              "A CP code of a contract and group, adopted where the group has one of its name and made "
              "otherwise; a destroy only forgets it.",
          .log = {kLogTag, "resourceCPCode"}};
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewCPCodeResource() { return plugin::Build(resourceCPCode); }

}  // namespace orbisk::property_provider
