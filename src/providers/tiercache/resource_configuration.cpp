// orbisk_tiercache_configuration. It only saves a configuration; orbisk_tiercache_activation puts it to work.
#include "apiclient/tiercache/configuration.h"
#include "base/text.h"
#include "base/validation.h"
#include "base/wait.h"
#include "core/failed_read.h"
#include "core/identifiers.h"
#include "core/refused_values.h"
#include "providers/tiercache/configuration_model.h"
#include "toolkit/value/set_element.h"

namespace orbisk::tiercache_provider {
namespace {

using Model = ConfigurationResourceModel;

constexpr Duration kDeleteTimeout = 120min;
constexpr Duration kPollInterval = 30s;

bool OnlyTimeoutsDiffer(const Model& state, const Model& plan) {
  return state.Timeouts != plan.Timeouts && plan.sendsSameAs(state);
}

// What the client's checks say of the properties and of each location's traffic type and capacity, in the request that
// the create or the update will send, which lists the locations in the plan's order, each at its attribute, the
// location named by what tells it apart from the others. A value not yet known is checked at apply.
template <class Request>
std::vector<std::pair<std::string, std::string>> RefusedIn(const Request& request, const Model& plan) {
  using Body = decltype(Request::Body);
  std::vector<std::pair<std::string, std::string>> refused;
  const auto add = [&refused](std::string_view attribute, const std::string& message) {
    const std::pair<std::string, std::string> finding{attribute, message};
    if (!message.empty() && std::ranges::find(refused, finding) == refused.end()) refused.push_back(finding);
  };
  const FieldErrors findings = Validate(request);
  const FieldErrors& body = FindingsOf(findings, &Request::Body);
  if (plan.PropertyIDs.IsKnown()) add("property_ids", FindingsOf(body, &Body::PropertyIDs).Warned());
  if (plan.Locations.IsUnknown()) return refused;
  const FieldErrors& locations = FindingsOf(body, &Body::Locations);
  const tf::Value written = framework::ToValue(plan.Locations);
  const auto in_location = [&written](size_t i, std::string_view rest) {
    return tf::InElementOfSet("location", framework::PublishedBlock<ConfigLocation>(), written.Elements(), i, rest);
  };
  static const FieldErrors kNone;
  for (size_t i = 0; i < plan.Locations->size(); ++i) {
    const Attr<ConfigLocation>& location = (*plan.Locations)[i];
    if (!location.IsKnown()) continue;
    const auto element = locations.nested.find(std::to_string(i));
    const FieldErrors& found = element == locations.nested.end() ? kNone : element->second;
    if (location->TrafficTypeID.IsKnown()) {
      add(in_location(i, "traffic_type_id"), FindingsOf(found, &tiercache::ConfigLocationReq::TrafficTypeID).Warned());
    }
    if (location->Capacity.IsKnown() && location->Capacity->Value.IsKnown()) {
      const FieldErrors& capacity = FindingsOf(found, &tiercache::ConfigLocationReq::Capacity);
      add(in_location(i, "capacity.value"), FindingsOf(capacity, &tiercache::Capacity::Value).Warned());
    }
  }
  return refused;
}

// A create answered without an ID may have saved the configuration all the same, and the state cannot name it: the
// next apply would make a second one beside it, which only an import of the first prevents.
std::string UnnamedConfigurationWayOut(const Model& plan) {
  return fmt::format(
      "the answer names no configuration, although one may have been saved. This state does not name it, so the next "
      "apply makes another. Look for the configuration named \"{}\" in the contract {} first: the data source "
      "`orbisk_tiercache_configurations` lists each with its ID. If it is there, run `terraform import <its address> "
      "<its ID>` to manage it here; if it is not, the next apply makes it.",
      *plan.ConfigName, *plan.ContractID);
}

// An answer that names no configuration, or another, would be stored all the same and lose the one that the state
// names: Terraform keeps even what it calls an inconsistent result.
class ConfigurationResource final : public framework::Resource<Model> {
 public:
  static constexpr std::string_view kDescription =
      "Manage a caching-tier configuration: its locations with their capacities, the properties that it serves, "
      "its comments, e-mails and capacity alerts";

 private:
  Status ModifyPlan(const Context& /*ctx*/, const Model* state, Model& plan) override {
    if (!state || !plan.sendsSameAs(*state)) {
      for (const auto& [attribute, message] : RefusedValues(state, plan)) {
        WarnOfRefusedValue([this](auto summary, auto detail, auto at) { Warn(summary, detail, at); }, attribute,
                           message);
      }
    }
    if (plan.hasUnknown()) return {};
    plan.Revision = state && plan.sendsSameAs(*state) ? *state->Revision : plan.revision();
    if (state && OnlyTimeoutsDiffer(*state, plan)) Warn(kUpdateInPlace, kOnlyTimeoutChange);
    return {};
  }

  std::vector<std::pair<std::string, std::string>> RefusedValues(const Model* state, const Model& plan) const override {
    return state ? RefusedIn(plan.buildUpdateRequest(), plan) : RefusedIn(plan.buildCreateRequest(), plan);
  }

  Status PlanDestroy(const Context& /*ctx*/, const Model& /*state*/) override {
    Warn("Deletion May Not Succeed",
         "Only Orbisk internal users can delete configurations. I you are not internal user, the configuration will "
         "only be removed from state");
    return {};
  }

  Status Create(const Context& ctx, Model& plan) override {
    ctx.Log().Debug("Creating Configuration Resource");
    const auto created =
        TRY(Client(meta()).CreateConfiguration(ctx, plan.buildCreateRequest()).Titled("Create Failed"));
    if (created.ConfigID == 0) return Failure("Create Failed", UnnamedConfigurationWayOut(plan));
    plan.populateFrom(created);
    return {};
  }

  Status Read(const Context& ctx, Model& state) override {
    ctx.Log().Debug("Reading Configuration Resource");
    const auto found = Get(ctx, *state.ID).Titled("Reading Configuration Failed");
    if (found.Is(api::ErrNotFound)) return RemoveFromState();
    const tiercache::Configuration configuration = TRY(found);
    // The front ends say what gets past it: the delete minds no Multi CDN settings.
    if (configuration.MultiCDNSettings) {
      return Unmanageable(Failure("Configuration Contains Multi CDN Settings",
                                  "Tier Cache Configuration resource does not currently support Mutli CDN settings. "
                                  "This error is caused by a configuration drift. Make sure to remove Mutli CDN "
                                  "settings before continuing."));
    }
    state.populateFrom(configuration);
    return {};
  }

  Status Update(const Context& ctx, const Model& state, Model& plan) override {
    ctx.Log().Debug("Updating Configuration Resource");
    if (OnlyTimeoutsDiffer(state, plan)) return {};
    const auto saved = TRY(Client(meta()).UpdateConfiguration(ctx, plan.buildUpdateRequest()).Titled("Update Failed"));
    if (saved.ConfigID != *plan.ID) {
      return Failure("Update Failed",
                     fmt::format("the answer names the configuration {}, not {}", saved.ConfigID, *plan.ID));
    }
    plan.populateFrom(saved);
    return {};
  }

  Status Delete(const Context& call, const Model& state) override {
    call.Log().Debug("Deleting Configuration Resource");
    const Context ctx = call.WithTimeout(TRY(state.Timeouts.Get("delete", kDeleteTimeout)));
    const int64_t id = *state.ID;
    if (TRY(Get(ctx, id).Titled("Error Retreiving Configutation")).Status != tiercache::kStatusDeleteInProgress) {
      const Status started = Client(meta()).DeleteConfiguration(ctx, {id}).Titled("Deletion Failed");
      if (started.Is(tiercache::ErrDeletionNotAllowed)) return OnlyForget(id);
      TRY(started);
    }
    return WaitUntilGone(ctx, id);
  }

  Status ImportState(const Context& ctx, const std::string& import_id, Model& state) override {
    ctx.Log().Debug("Importing Configuration Resource");
    const int64_t id = TRY(InForm(ParseInt(import_id), "configID").Titled("Incorrect ID"));
    const tiercache::Configuration configuration = TRY(Get(ctx, id).Titled("Cannot Find Configuration"));
    if (configuration.MultiCDNSettings) {
      return Failure("Cannot Import", "Importing configuration with Multi CDN is not supported");
    }
    state.NotificationEmails = Set<std::string>::Unknown();  // As on creation, there is no form of the user's to keep.
    state.populateFrom(configuration);
    return {};
  }

  Result<tiercache::Configuration> Get(const Context& ctx, int64_t id) const {
    tiercache::Configuration found = TRY(Client(meta()).GetConfiguration(ctx, {id}));
    if (found.ConfigID == id) return found;
    return Errorf("the answer names the configuration {}, not {}", found.ConfigID, id);
  }

  Status OnlyForget(int64_t id) {
    Warn("Deletion Unsuccessful", fmt::format("Configuration only removed from state. To completely remove this "
                                              "configuration [id={}], contact your orbisk representative.",
                                              id));
    return {};
  }

  // A check that fails for any other reason is simply made again.
  Status WaitUntilGone(const Context& ctx, int64_t id) const {
    const auto gone = [&]() -> Result<bool> { return Get(ctx, id).Is(api::ErrNotFound); };
    if (WaitUntil(ctx, {.interval = kPollInterval, .reached = gone}).ok()) return {};
    return Failure("Deletion Terminated", "context terminated the wait for deletion to finish");
  }
};

}  // namespace

std::unique_ptr<const tf::ResourceType> NewConfigurationResource() { return framework::Build<ConfigurationResource>(); }

}  // namespace orbisk::tiercache_provider
