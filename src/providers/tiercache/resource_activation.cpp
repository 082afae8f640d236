// orbisk_tiercache_activation: which revision of a configuration is active. The platform cannot deactivate one.
#include "base/text.h"
#include "base/wait.h"
#include "core/identifiers.h"
#include "providers/tiercache/descriptions.h"
#include "providers/tiercache/product.h"
#include "providers/tiercache/revision.h"

namespace orbisk::tiercache_provider {
namespace {

// Stored as the `id` of every activation, so that `id` does not tell two of them apart;
// `config_id` does.
constexpr char kName[] = "orbisk_tiercache_activation";
// The descriptions of the time-outs below state this value and the polling interval in words, as
// 4h and 1m, so they have to change together.
constexpr Duration kActivationTimeout = 240min;
constexpr Duration kPollInterval = 60s;

// ConfigID says what is activated and Revision in which content. A new Revision is an update in
// place, which activates the same configuration again.
struct Model {
  Attr<std::string> ID;
  Attr<int64_t> ConfigID;
  Attr<std::string> Revision;
  framework::Timeouts Timeouts;

  // A new `config_id` makes Terraform destroy and create. As the destroy sends nothing, the
  // configuration named before stays as active as it was.
  ATTRIBUTES(ATTRIBUTE(ID, "id").Computed().Deprecated(AlwaysSetTo(kName) + ".").Description("ID of the resource."),
             ATTRIBUTE(ConfigID, "config_id")
                 .Required()
                 .RequiresReplace()
                 .Description("The configuration you want to activate."),
             ATTRIBUTE(Revision, "revision").Required().Description(about::kRevision),
             TIMEOUTS(Timeouts,
                      {"create",
                       "Optional configurable activation timeout to be used on resource create. By default it's 4h "
                       "with 1m pooling interval."},
                      {"update",
                       "Optional configurable activation timeout to be used on resource update. By default it's 4h "
                       "with 1m pooling interval."}));
};

// False when nothing differs, as well as when more than the time-outs does. With the same ConfigID
// and Revision, a "create" time-out going from 4h to 5h gives true; if the Revision changes along
// with it, the result is false and Update activates.
bool onlyChangeInTimeout(const Model& state, const Model& plan) {
  return state.ConfigID == plan.ConfigID && state.Revision == plan.Revision && state.Timeouts != plan.Timeouts;
}

// Create and Update both go through upsert, which sends the activation unless alreadySent finds it
// done or under way, waits for the active status, then reads the configuration back into the plan.
// Read and ImportState use the same readStateFromAPI, so the state is filled in one way
// throughout.
class ActivationResource final : public framework::Resource<Model> {
 public:
  static constexpr std::string_view kDescription =
      "Activate a caching-tier configuration, and again whenever its revision changes; the platform has no "
      "deactivation, so destroying this only forgets it";

 private:
  Status ModifyPlan(const Context& /*ctx*/, const Model* state, Model& plan) override {
    // The state is null on a create, which has nothing to compare with. The test is the one by
    // which Update skips its requests, so the warning holds true at apply.
    if (state && onlyChangeInTimeout(*state, plan)) Warn(kUpdateInPlace, kOnlyTimeoutChange);
    return {};
  }

  Status PlanDestroy(const Context& /*ctx*/, const Model& /*state*/) override {
    // Said while planning, because Delete itself succeeds without a word.
    Warn("Deactivation is not Available",
         "currently it's not possible to deactivate configuration; removing only local state");
    return {};
  }

  Status Create(const Context& ctx, Model& plan) override {
    ctx.Log().Debug("Creating Activation Resource");
    return upsert(ctx, plan, TRY(plan.Timeouts.Get("create", kActivationTimeout)));
  }

  // Any status but active drops the resource, one still in progress included, and the next plan
  // creates it anew; alreadySent then finds the running activation and joins it. A failed request
  // is returned as an error and drops nothing.
  Status Read(const Context& ctx, Model& state) override {
    ctx.Log().Debug("Reading Activation Resource");
    return TRY(readStateFromAPI(ctx, state)) ? Status() : RemoveFromState();
  }

  Status Update(const Context& ctx, const Model& state, Model& plan) override {
    ctx.Log().Debug("Updating Activation Resource");
    // Has to come before the early return, which skips readStateFromAPI, where the ID is otherwise
    // set: Terraform accepts no computed value that is still unknown after an apply.
    plan.ID = kName;
    if (onlyChangeInTimeout(state, plan)) return {};
    return upsert(ctx, plan, TRY(plan.Timeouts.Get("update", kActivationTimeout)));
  }

  Status Delete(const Context& ctx, const Model& /*state*/) override {
    ctx.Log().Debug("Deleting Activation Resource");
    return {};
  }

  // The import ID is the configuration's number: "123" becomes ConfigID 123, and readStateFromAPI
  // then sets `id` to kName. Text that is no number fails before any request.
  Status ImportState(const Context& ctx, const std::string& id, Model& state) override {
    ctx.Log().Debug("Importing Activation Resource");
    state.ConfigID = TRY(InForm(ParseInt(id), "configID").Titled("Activation Resource ID has incorrect Value"));
    if (TRY(readStateFromAPI(ctx, state))) return {};
    return Failure("Import Failed", "configuration must be active prior to import; activate configuration instead");
  }

  // An activation is sent once: one that an earlier apply sent, and whose wait a time-out or Ctrl-C cut short, is
  // waited for, and one that has since made the planned revision active is taken as it stands.
  Status upsert(const Context& ctx, Model& plan, Duration timeout) const {
    constexpr char kFailed[] = "Activating Configuration Failed";
    if (!TRY(alreadySent(ctx, plan))) {
      TRY(Client(meta()).ActivateConfiguration(ctx, {.ConfigurationIDs = {*plan.ConfigID}}).Titled(kFailed));
    }
    TRY(waitUntilActivationCompleted(ctx, *plan.ConfigID, timeout));
    // Copied first, because readStateFromAPI overwrites the plan's Revision with the active one.
    const std::string planned = *plan.Revision;
    if (!TRY(readStateFromAPI(ctx, plan))) {
      return Failure(kFailed, fmt::format("configuration {} became active, but no longer is", *plan.ConfigID));
    }
    // Terraform would refuse another revision than planned and taint the resource, which every apply then replaced.
    if (*plan.Revision == planned) return {};
    return Failure(kFailed, fmt::format("configuration {} is active in revision {}, not in {}", *plan.ConfigID,
                                        *plan.Revision, planned));
  }

  // Every other status is waited out, "FAILED" too. The time-out bounds the waiting, never a request.
  Status waitUntilActivationCompleted(const Context& ctx, int64_t id, Duration timeout) const {
    // Asks with the caller's ctx, not with the one that carries the time-out; that is what keeps
    // the time-out from cutting a request short.
    const auto status = [&]() -> Result<std::string> { return TRY(Get(ctx, id)).Status; };
    const Result<std::string> reached = WaitFor(
        ctx.WithTimeout(timeout), {.target = {tiercache::kStatusActive}, .interval = kPollInterval, .refresh = status});
    // A failed status request is returned under its own title from Get; only a wait that ended
    // otherwise is called a time-out.
    if (reached.ok() || reached.As<WaitEnded>()->refresh_failure) return reached.status();
    return reached.error().Titled("Reached Activation Timeout");
  }

  // In progress counts as sent whatever its revision, as upsert compares revisions after the wait.
  // Active counts only in the planned revision: active in "aa..." with "bb..." planned gives
  // false, and a new activation is sent. Any other status gives false as well.
  Result<bool> alreadySent(const Context& ctx, const Model& plan) const {
    const tiercache::Configuration configuration = TRY(Get(ctx, *plan.ConfigID));
    if (configuration.Status == tiercache::kStatusInProgress) return true;
    return configuration.Status == tiercache::kStatusActive && calculateRevision(configuration) == *plan.Revision;
  }

  // Tells whether the model's configuration is active, and if so brings the model up to date.
  Result<bool> readStateFromAPI(const Context& ctx, Model& model) const {
    const tiercache::Configuration configuration = TRY(Get(ctx, *model.ConfigID));
    // Leaves the model untouched when the configuration is not active, so callers can still name
    // its ConfigID in their message.
    if (configuration.Status != tiercache::kStatusActive) return false;
    model.ID = kName;
    model.ConfigID = configuration.ConfigID;
    // Computed here from the content just read, so an edit made outside Terraform shows as a
    // changed revision, and the next plan activates again.
    model.Revision = calculateRevision(configuration);
    return true;
  }

  Result<tiercache::Configuration> Get(const Context& ctx, int64_t id) const {
    return Client(meta()).GetConfiguration(ctx, {id}).Titled("could not read Config from API");
  }
};

}  // namespace

std::unique_ptr<const tf::ResourceType> NewActivationResource() { return framework::Build<ActivationResource>(); }

}  // namespace orbisk::tiercache_provider
