#include "apiclient/iam/reference.h"

namespace orbisk::iam {
namespace {

using api::Operation;
using api::Path;

}  // namespace

Result<std::vector<std::string>> Client::ListProducts(const Context& ctx) const {
  return Call<std::vector<std::string>>(
      ctx, Operation(ErrListProducts).Get(Path("/identity-management/v2/user-admin/common/notification-products")));
}

Result<std::vector<std::string>> Client::ListStates(const Context& ctx, const ListStatesRequest& request) const {
  return Call<std::vector<std::string>>(
      ctx, Operation(ErrListStates)
               .Check(request)
               .Get(Path("/identity-management/v2/user-admin/common/countries/{}/states", request.Country)));
}

Result<std::vector<TimeoutPolicy>> Client::ListTimeoutPolicies(const Context& ctx) const {
  return Call<std::vector<TimeoutPolicy>>(
      ctx, Operation(ErrListTimeoutPolicies).Get(Path("/identity-management/v2/user-admin/common/timeout-policies")));
}

Result<std::vector<std::string>> Client::SupportedContactTypes(const Context& ctx) const {
  return Call<std::vector<std::string>>(
      ctx, Operation(ErrSupportedContactTypes).Get(Path("/identity-management/v2/user-admin/common/contact-types")));
}

Result<std::vector<std::string>> Client::SupportedCountries(const Context& ctx) const {
  return Call<std::vector<std::string>>(
      ctx, Operation(ErrSupportedCountries).Get(Path("/identity-management/v2/user-admin/common/countries")));
}

Result<std::vector<std::string>> Client::SupportedLanguages(const Context& ctx) const {
  return Call<std::vector<std::string>>(
      ctx, Operation(ErrSupportedLanguages).Get(Path("/identity-management/v2/user-admin/common/supported-languages")));
}

Result<std::vector<Timezone>> Client::SupportedTimezones(const Context& ctx) const {
  return Call<std::vector<Timezone>>(
      ctx, Operation(ErrSupportedTimezones).Get(Path("/identity-management/v2/user-admin/common/timezones")));
}

}  // namespace orbisk::iam
