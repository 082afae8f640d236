// How this client speaks of its operations: the name is logged, and a failed exchange reads as the name in words,
// "get configuration versions request failed: ...", with API, IPGeo, WAF and VANTEL in capitals. And the path values
// that most of its rows take from their requests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "apiclient/road/operation.h"

namespace orbisk::appsec {

// "GetApiEndpoints" as "get API endpoints".
std::string OperationWords(std::string_view name);

// The forms of most rows: a read, which accepts 200; a write by PUT or POST, which accepts 200 and 201; and a
// deletion, which accepts 200 and 204.
constexpr api::Op Get(std::string_view name, std::string_view path, std::string_view query = {}) {
  return {.name = name, .method = "GET", .path = path, .query = query};
}
constexpr api::Op Put(std::string_view name, std::string_view path, std::string_view query = {}) {
  return {.name = name, .method = "PUT", .path = path, .query = query, .accept = {200, 201}};
}
constexpr api::Op Post(std::string_view name, std::string_view path, std::string_view query = {}) {
  return {.name = name, .method = "POST", .path = path, .query = query, .accept = {200, 201}};
}
constexpr api::Op Delete(std::string_view name, std::string_view path, std::string_view query = {}) {
  return {.name = name, .method = "DELETE", .path = path, .query = query, .accept = {200, 204}};
}

// The query of the reads of rules and attack groups, which then give their condition exceptions.
inline constexpr std::string_view kWithExceptions = "includeConditionException=true";

// The row, with its body sent as JSON under a header of its own.
constexpr api::Op InJson(api::Op op) {
  op.header = {"Content-Type", "application/json"};
  return op;
}

// The row, with the findings of its checked request listed.
constexpr api::Op Listed(api::Op op) {
  op.findings = api::Findings::kListed;
  return op;
}

// The configuration of a path "/appsec/v1/configs/{}...".
template <class Request>
std::vector<std::string> InConfig(const Request& request) {
  return api::Values(request.ConfigID);
}

// The configuration and version of a path "/appsec/v1/configs/{}/versions/{}...".
template <class Request>
std::vector<std::string> InVersion(const Request& request) {
  return api::Values(request.ConfigID, request.Version);
}

// The same and the security policy, "/appsec/v1/configs/{}/versions/{}/security-policies/{}...".
template <class Request>
std::vector<std::string> InPolicy(const Request& request) {
  return api::Values(request.ConfigID, request.Version, request.PolicyID);
}

// The same of a request that embeds them as its ConfigVersion.
template <class Request>
std::vector<std::string> InItsVersion(const Request& request) {
  return InVersion(request.ConfigVersion);
}

// The same of a request that names its version ConfigVersion.
template <class Request>
std::vector<std::string> InConfigVersion(const Request& request) {
  return api::Values(request.ConfigID, request.ConfigVersion);
}

// The policy and one of its rules, ".../security-policies/{}/rules/{}...".
template <class Request>
std::vector<std::string> InRule(const Request& request) {
  return api::Values(request.ConfigID, request.Version, request.PolicyID, request.RuleID);
}

// The policy and one of its attack groups, ".../security-policies/{}/attack-groups/{}...".
template <class Request>
std::vector<std::string> InGroup(const Request& request) {
  return api::Values(request.ConfigID, request.Version, request.PolicyID, request.Group);
}

}  // namespace orbisk::appsec
