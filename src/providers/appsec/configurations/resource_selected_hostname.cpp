// orbisk_appsec_selected_hostnames: adds hostnames to the list that a configuration protects, removes them from it,
// or replaces it, as `mode` says. The list is read from the latest version and written whole to the version that
// getModifiableConfigVersion chooses. The ID is the configuration's number; a destroy leaves the list as it is.
#include <algorithm>

#include "apiclient/appsec/hostname.h"
#include "core/getters.h"
#include "core/raw_config.h"
#include "core/setters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

using Place = appsec::GetSelectedHostnamesRequest;
using Selected = appsec::GetSelectedHostnamesResponse;

tf::Value SetOfTexts(const std::vector<std::string>& texts) {
  return tf::Value::Set(std::vector<tf::Value>(texts.begin(), texts.end()));
}

std::vector<std::string> NamesOf(const Selected& selected) {
  std::vector<std::string> names;
  for (const appsec::Hostname& hostname : selected.HostnameList) names.push_back(hostname.Hostname);
  return names;
}

tf::Value Names(const Selected& selected) { return SetOfTexts(NamesOf(selected)); }

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::ranges::find(names, name) != names.end();
}

// The new list from the current one and the configured names.
std::vector<std::string> Applied(std::string_view mode, const std::vector<std::string>& current,
                                 const std::vector<std::string>& configured) {
  if (mode == "REPLACE") return configured;
  std::vector<std::string> result;
  for (const std::string& name : current) {
    if ((mode == "APPEND" || !Holds(configured, name)) && !Holds(result, name)) result.push_back(name);
  }
  if (mode == "APPEND") {
    for (const std::string& name : configured) {
      if (!Holds(result, name)) result.push_back(name);
    }
  }
  return result;
}

// The state holds the whole list, so an append or a removal would otherwise be planned on every run. It is no
// difference while the list already holds every configured name (APPEND) or none of them (REMOVE): an update would
// send the list unchanged. Unknown names or an unknown mode are a difference, to be weighed once they are known. The
// plan then keeps the stored list, which an update that a changed mode plans does not take for the configured names.
bool suppressHeldHostnames(const Difference& difference) {
  const ResourceView& d = difference.data;
  if (d.Id().empty() || !d.IsKnown("hostnames") || !d.IsKnown("mode")) return false;
  const ValueChange change = d.GetChange("hostnames");
  const std::vector<std::string> stored = change.old_value.Strings();
  const std::vector<std::string> configured = change.new_value.Strings();
  if (configured.empty()) return false;  // The update refuses it.
  const auto is_stored = [&](const std::string& name) { return Holds(stored, name); };
  const std::string mode = d.String("mode");
  if (mode == "APPEND") return std::ranges::all_of(configured, is_stored);
  if (mode == "REMOVE") return std::ranges::none_of(configured, is_stored);
  return false;
}

Status resourceSelectedHostnameRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceSelectedHostnameRead");
  Place place;
  place.ConfigID = TRY(ParseNumber(d.Id(), "configID"));
  place.Version = TRY(getLatestConfigVersion(ctx, place.ConfigID, meta));
  const auto selected = TRY(Logged(ctx, "getSelectedHostnames", Client(meta).GetSelectedHostnames(ctx, place)));
  TRY(d.SetRecord(place));
  TRY(d.SetRecord(selected));
  if (d.String("mode").empty()) return SetAttrs(d, {{"mode", "REPLACE"}});  // As after an import.
  return {};
}

// Computes the new list from the latest version's, and writes it. Gives what it wrote.
Result<std::vector<std::string>> Write(const Context& ctx, int config_id, std::string_view mode,
                                       const std::vector<std::string>& configured, const Meta& meta) {
  const int latest = TRY(getLatestConfigVersion(ctx, config_id, meta));
  const auto selected =
      TRY(Logged(ctx, "GetSelectedHostnames",
                 Client(meta).GetSelectedHostnames(ctx, {{.ConfigID = config_id, .Version = latest}})));
  std::vector<std::string> result = Applied(mode, NamesOf(selected), configured);
  const int version = TRY(getModifiableConfigVersion(ctx, config_id, "selectedHostname", meta));
  std::vector<appsec::Hostname> list;
  for (const std::string& name : result) list.push_back({name});
  TRY(Logged(ctx, "UpdateSelectedHostnames",
             Client(meta).UpdateSelectedHostnames(
                 ctx, {{.ConfigID = config_id, .Version = version, .HostnameList = std::move(list)}}))
          .Wrap("{}", ErrValueSet));
  return result;
}

Status resourceSelectedHostnameCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceSelectedHostnameCreate");
  const auto config_id = static_cast<int>(TRY(AsWritten(GetIntValue("config_id", d), "config_id", d)));
  const std::vector<std::string> configured = TRY(AsWritten(GetSetValue("hostnames", d), "hostnames", d)).Strings();
  const std::string mode = TRY(GetStringValue("mode", d));
  const std::vector<std::string> written = TRY(Write(ctx, config_id, mode, configured, meta));
  d.SetId(std::to_string(config_id));
  TRY(SetAttrs(d, {{"hostnames", SetOfTexts(written)}}));
  return resourceSelectedHostnameRead(ctx, d, meta);
}

Status resourceSelectedHostnameUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceSelectedHostnameUpdate");
  const auto config_id = static_cast<int>(TRY(AsWritten(GetIntValue("config_id", d), "config_id", d)));
  const std::string mode = TRY(GetStringValue("mode", d));
  std::vector<std::string> configured = TRY(AsWritten(GetSetValue("hostnames", d), "hostnames", d)).Strings();
  // Where the list already satisfies the mode, the plan holds the whole stored list: the names are the configuration's.
  if (const std::optional<tf::Value> names = RawConfig(d).GetOk("hostnames")) configured = names->Strings();
  TRY(Write(ctx, config_id, mode, configured, meta));
  return resourceSelectedHostnameRead(ctx, d, meta);
}

// The list stays as it is on the platform.
Resource resourceSelectedHostname() {
  constexpr auto kEveryUpdate = Attribute::BlankRefusedBy::kEveryUpdate;  // Read whatever the update changes.
  return {
      .schema =
          {
              {"config_id",
               ConfigIDRow().RefusesBlank(kEveryUpdate).Field<Place, int>(&Place::ConfigID, Only::kToState)},
              {"hostnames", SetOf(String())
                                .Required()
                                .RefusesBlank(kEveryUpdate)
                                .Suppress(suppressHeldHostnames)
                                .Field(Names)
                                .Description("List of hostnames to be added or removed from the protected hosts list")},
              {"mode", String()
                           .Required()
                           .Validate(tf::StringInSlice({"APPEND", "REPLACE", "REMOVE"}))
                           .Description("How the hostnames are to be applied (APPEND, REMOVE or REPLACE)")},
          },
      .create = resourceSelectedHostnameCreate,
      .read = resourceSelectedHostnameRead,
      .update = resourceSelectedHostnameUpdate,
      .import = ImportStatePassthrough,
      .customize_diff = VerifyIDUnchanged,
      .description =
          "The hostnames that a security configuration protects, appended to, removed from or replacing those it has.",
      .log = {kLogTag, "resourceSelectedHostname"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewSelectedHostnamesResource() {
  return plugin::Build(resourceSelectedHostname);
}

}  // namespace orbisk::appsec_provider
