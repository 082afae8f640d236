/*
 * Builds loggers that carry the identifying fields of a request or response; nothing is written
 * until the caller logs through the one returned. The helpers form a chain from contract and group
 * to property, version and rule validation, each adding its fields to those of the one before. An
 * overload starts from the helper that suits its record and adds what is particular to it. Lists
 * of hostnames are first gathered in a map and then put into one text.
 */
#include "providers/property/properties/log_fields.h"

#include <map>

#include "base/text.h"

namespace orbisk::property_provider {
namespace {

using namespace propctl;
using HostnameFields = std::map<std::string, std::string>;

// Takes any record that has ContractID and GroupID as members of its own; another fails to
// compile. Responses that keep the two in a nested record therefore pass that record instead.
Logger OfScope(const Context& ctx, const auto& record) {
  return ctx.Log().With("contract_id", record.ContractID).With("group_id", record.GroupID);
}

Logger OfProperty(const Context& ctx, const auto& record) {
  return OfScope(ctx, record).With("property_id", record.PropertyID);
}

// Reads four fields from one record: contract, group, property and version. A record that keeps
// them in different places has to be put together by its overload.
Logger OfVersion(const Context& ctx, const auto& record) {
  return OfProperty(ctx, record).With("property_version", record.PropertyVersion);
}

// Shared by the read and the update of a rule tree, whose requests both carry the two validation
// settings.
Logger OfRulesRequest(const Context& ctx, const auto& request) {
  return OfVersion(ctx, request)
      .With("validate_mode", request.ValidateMode)
      .With("validate_rules", request.ValidateRules);
}

std::string Format(const HostnameFields& fields) {
  std::vector<std::string> entries;
  for (const auto& [key, value] : fields) entries.push_back(key + ":" + value);
  return FormatList(entries);
}

HostnameFields EdgeHostnameIds(const std::vector<Hostname>& hostnames) {
  HostnameFields fields;
  // Keyed by the requested hostname: if one occurs twice, the later ID replaces the earlier.
  for (const Hostname& hostname : hostnames) fields[hostname.CnameFrom] = hostname.EdgeHostnameID;
  return fields;
}

HostnameFields UpdatedHostnames(const std::vector<Hostname>& hostnames) {
  HostnameFields fields = EdgeHostnameIds(hostnames);
  // Calling back() on an empty vector is undefined, so an empty list returns here, without the two
  // extra entries.
  if (hostnames.empty()) return fields;
  // These two entries describe the last hostname only. For two hostnames that point to
  // "a.example.net" and then "b.example.net", `cnameTo` is "b.example.net", beside one ID entry
  // for each hostname.
  fields["cnameTo"] = hostnames.back().CnameTo;
  fields["certProvisioningType"] = hostnames.back().CertProvisioningType;
  return fields;
}

}  // namespace

Logger logFields(const Context& ctx, const GetPropertyRequest& request) { return OfProperty(ctx, request); }

Logger logFields(const Context& ctx, const GetPropertyResponse& response) {
  // Contract and group are in the nested Response and the ID is in the property, so OfProperty,
  // which wants all three in one record, does not fit.
  return OfScope(ctx, response.Response).With("property_id", response.Property.PropertyID);
}

// A property still to be made has no ID to log, so its name and product identify it.
Logger logFields(const Context& ctx, const CreatePropertyRequest& request) {
  return OfScope(ctx, request)
      .With("property_name", request.Property.PropertyName)
      .With("product_id", request.Property.ProductID);
}

Logger logFields(const Context& ctx, const CreatePropertyResponse& response) {
  return ctx.Log().With("property_id", response.PropertyID);
}

Logger logFields(const Context& ctx, const GetPropertyVersionRequest& request) { return OfVersion(ctx, request); }

Logger logFields(const Context& ctx, const GetPropertyVersionsRequest& request) {
  return OfProperty(ctx, request).With("limit", request.Limit).With("offset", request.Offset);
}

Logger logFields(const Context& ctx, const GetPropertyVersionsResponse& response) {
  // The version and its product come from the nested Version record, while the response itself
  // holds contract, group and property.
  return OfProperty(ctx, response)
      .With("property_version", response.Version.PropertyVersion)
      .With("product_id", response.Version.ProductID);
}

Logger logFields(const Context& ctx, const CreatePropertyVersionRequest& request) {
  // This is the version that the new one is made from; the new number is logged from the response.
  return OfProperty(ctx, request).With("from_property_version", request.Version.CreateFromVersion);
}

Logger logFields(const Context& ctx, const CreatePropertyVersionResponse& response) {
  return ctx.Log().With("property_version", response.PropertyVersion);
}

Logger logFields(const Context& ctx, const GetPropertyVersionHostnamesRequest& request) {
  return OfVersion(ctx, request);
}

Logger logFields(const Context& ctx, const GetPropertyVersionHostnamesResponse& response) {
  // A read logs just the edge hostname IDs, without the two entries that UpdatedHostnames adds.
  return OfVersion(ctx, response).With("hostnames", Format(EdgeHostnameIds(response.Hostnames.Items)));
}

Logger logFields(const Context& ctx, const UpdatePropertyVersionHostnamesRequest& request) {
  return OfProperty(ctx, request).With("hostnames", Format(UpdatedHostnames(request.Hostnames)));
}

Logger logUpdateFields(const Context& ctx, const UpdatePropertyVersionHostnamesResponse& response) {
  // Uses the same form as the update's request, so what was sent and what came back can be
  // compared entry by entry.
  return OfProperty(ctx, response).With("hostnames", Format(UpdatedHostnames(response.Hostnames.Items)));
}

Logger logFields(const Context& ctx, const GetRuleTreeRequest& request) { return OfRulesRequest(ctx, request); }

Logger logFields(const Context& ctx, const GetRuleTreeResponse& response) {
  // Contract and group are nested here too, while property and version are in the response itself,
  // so OfVersion cannot read them all from one record.
  return OfScope(ctx, response.Response)
      .With("property_id", response.PropertyID)
      .With("property_version", response.PropertyVersion)
      .With("rules_format", response.RuleFormat);
}

Logger logFields(const Context& ctx, const UpdateRulesRequest& request) { return OfRulesRequest(ctx, request); }

Logger logFields(const Context& ctx, const UpdateRulesResponse& response) {
  // Here all four fields are in the response itself, so OfVersion applies.
  return OfVersion(ctx, response).With("account_id", response.AccountID).With("rule_format", response.RuleFormat);
}

}  // namespace orbisk::property_provider
