/*
 * Fetches the API's lists of supported values, each with one GET to a path under
 * user-admin/common. An Op names the path and the sentinel, and the method passes it to the shared
 * Call with the type to decode, which must match the shape of the answer: plain strings for most
 * lists, records for timeout policies and timezones. Only ListStates takes input, and nothing is
 * kept, so every call asks the API again.
 */
#include "apiclient/iam/reference.h"

namespace orbisk::iam {
namespace {

using api::Op;

constexpr Op kListProducts{.sentinel = &ErrListProducts,
                           .method = "GET",
                           .path = "/identity-management/v2/user-admin/common/notification-products"};
// The braces take the country, so "US" gives .../countries/US/states.
constexpr Op kListStates{.sentinel = &ErrListStates,
                         .method = "GET",
                         .path = "/identity-management/v2/user-admin/common/countries/{}/states"};
constexpr Op kListTimeoutPolicies{.sentinel = &ErrListTimeoutPolicies,
                                  .method = "GET",
                                  .path = "/identity-management/v2/user-admin/common/timeout-policies"};
constexpr Op kSupportedContactTypes{.sentinel = &ErrSupportedContactTypes,
                                    .method = "GET",
                                    .path = "/identity-management/v2/user-admin/common/contact-types"};
constexpr Op kSupportedCountries{
    .sentinel = &ErrSupportedCountries, .method = "GET", .path = "/identity-management/v2/user-admin/common/countries"};
constexpr Op kSupportedLanguages{.sentinel = &ErrSupportedLanguages,
                                 .method = "GET",
                                 .path = "/identity-management/v2/user-admin/common/supported-languages"};
constexpr Op kSupportedTimezones{
    .sentinel = &ErrSupportedTimezones, .method = "GET", .path = "/identity-management/v2/user-admin/common/timezones"};

}  // namespace

// The empty braces mean no record to check, no path values, no query and no body.
Result<std::vector<std::string>> Client::ListProducts(const Context& ctx) const {
  return Call<std::vector<std::string>>(ctx, kListProducts, {});
}

// The check runs on the same Country that fills the path; without it an empty one would give
// .../countries//states.
Result<std::vector<std::string>> Client::ListStates(const Context& ctx, const ListStatesRequest& request) const {
  return Call<std::vector<std::string>>(ctx, kListStates, {.checked = request, .path = api::Values(request.Country)});
}

// Decodes into records, as a policy pairs a name with a number.
Result<std::vector<TimeoutPolicy>> Client::ListTimeoutPolicies(const Context& ctx) const {
  return Call<std::vector<TimeoutPolicy>>(ctx, kListTimeoutPolicies, {});
}

Result<std::vector<std::string>> Client::SupportedContactTypes(const Context& ctx) const {
  return Call<std::vector<std::string>>(ctx, kSupportedContactTypes, {});
}

Result<std::vector<std::string>> Client::SupportedCountries(const Context& ctx) const {
  return Call<std::vector<std::string>>(ctx, kSupportedCountries, {});
}

Result<std::vector<std::string>> Client::SupportedLanguages(const Context& ctx) const {
  return Call<std::vector<std::string>>(ctx, kSupportedLanguages, {});
}

// Inside Client the name Timezone means the record in reference.h, which has a member of the same
// name.
Result<std::vector<Timezone>> Client::SupportedTimezones(const Context& ctx) const {
  return Call<std::vector<Timezone>>(ctx, kSupportedTimezones, {});
}

}  // namespace orbisk::iam
