#include "apiclient/loadsteer/null_fields.h"

#include <cmath>

#include "apiclient/loadsteer/client.h"
#include "apiclient/loadsteer/domain.h"
#include "base/text.h"

namespace orbisk::loadsteer {
namespace {

constexpr api::Op kNullFieldMap{.name = "NullFieldMap",
                                .method = "GET",
                                .path = "/config-loadsteer/v1/domains/{}",
                                .build_failure = "failed to create GetDomain request",
                                .send_failure = "GetDomain request failed",
                                .logged = false};

// Plain below a million, and from there in exponent form with as few digits as read back the same.
std::string NumberKey(const Json& number) {
  const double value = number.Float();
  if (std::fabs(value) < 1e6) return fmt::format("{}", value);
  for (int precision = 0;; ++precision) {
    std::string text = fmt::format("{:.{}e}", value, precision);
    if (precision >= 17 || std::stod(text) == value) return text;
  }
}

std::string KeyText(const Json& value) {
  if (value.IsString()) return value.String();
  if (value.IsNumber()) return NumberKey(value);
  if (value.IsBool()) return value.Bool() ? "true" : "false";
  return "";
}

// As many bytes as make a whole character, or one byte that starts none, which upper-casing leaves as it is.
size_t FirstCharacterSize(std::string_view name) {
  for (size_t size = 1; size <= std::min<size_t>(4, name.size()); ++size) {
    if (IsValidUtf8(name.substr(0, size))) return size;
  }
  return std::min<size_t>(1, name.size());
}

NullPerObjectAttributeStruct ProcessObject(const Json& object, std::string& key) {
  NullPerObjectAttributeStruct fields;
  std::string name, id;
  for (const auto& [member, value] : object.Members()) {
    if (value.IsNull()) {
      fields.CoreObjectFields[MakeFirstCharUpperCase(member)] = "";
    } else if (value.IsObject()) {
      for (const auto& [inner, inner_value] : value.Members()) {
        if (inner_value.IsNull()) fields.CoreObjectFields[MakeFirstCharUpperCase(inner)] = "";
      }
    } else if (value.IsArray()) {
      const Json::Array& elements = value.Elements();
      if (!elements.empty() && elements.front().IsObject()) {
        fields.ChildObjectFields[MakeFirstCharUpperCase(member)] = ProcessObjectList(elements);
      }
    } else if (member == "name") {
      name = KeyText(value);
    } else if (member == "datacenterId") {
      id = KeyText(value);
    }
  }
  key = !id.empty() ? id : !name.empty() ? name : "unknown";
  return fields;
}

}  // namespace

std::string MakeFirstCharUpperCase(std::string_view name) {
  if (name == "cname") return "CName";
  return UpperCase(name.substr(0, FirstCharacterSize(name))) + std::string(name.substr(FirstCharacterSize(name)));
}

NullFieldsByObject ProcessObjectList(const Json::Array& objects) {
  NullFieldsByObject result;
  for (const Json& object : objects) {
    if (!object.IsObject()) continue;
    std::string key;
    NullPerObjectAttributeStruct fields = ProcessObject(object, key);
    result[key] = std::move(fields);
  }
  return result;
}

NullFieldMapStruct NullFieldsOf(const ObjectMap& domain) {
  NullFieldMapStruct result;
  const std::pair<std::string_view, NullFieldsByObject*> lists[] = {
      {"properties", &result.Properties}, {"datacenters", &result.Datacenters}, {"resources", &result.Resources},
      {"cidrMaps", &result.CidrMaps},     {"geographicMaps", &result.GeoMaps},  {"asMaps", &result.AsMaps}};
  for (const auto& [member, value] : domain) {
    if (value.IsNull()) result.Domain.CoreObjectFields[MakeFirstCharUpperCase(member)] = "";
    if (!value.IsArray()) continue;
    for (const auto& [list, into] : lists) {
      if (member == list) *into = ProcessObjectList(value.Elements());
    }
  }
  return result;
}

Result<NullFieldMapStruct> Client::NullFieldMap(const Context& ctx, const Domain& domain) const {
  ctx.Log().Debug("NullFieldMap");
  TRY(ValidationFailed(ctx, "Domain", Validate(domain), true));
  const ObjectMap answer = TRY(Call<ObjectMap>(ctx, kNullFieldMap, {.path = api::Values(domain.Name)}));
  return NullFieldsOf(answer);
}

}  // namespace orbisk::loadsteer
