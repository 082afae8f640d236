#include "apiclient/loadsteer/domain.h"

#include "apiclient/loadsteer/client.h"
#include "base/text.h"

namespace orbisk::loadsteer {
namespace {

using api::Values;

constexpr std::string_view kDomain = "/config-loadsteer/v1/domains/{}";

constexpr api::Op kListDomains{.name = "ListDomains", .method = "GET", .path = "/config-loadsteer/v1/domains"};
constexpr api::Op kGetDomain{.name = "GetDomain", .method = "GET", .path = kDomain};
constexpr api::Op kGetDomainStatus{.name = "GetDomainStatus",
                                   .method = "GET",
                                   .path = "/config-loadsteer/v1/domains/{}/status/current",
                                   .build_failure = "failed to create GetDomain request",
                                   .send_failure = "GetDomain request failed"};
// Create and update send the same request.
constexpr api::Op Saving(std::string_view name, std::string_view method, std::string_view path) {
  return {.name = name,
          .method = method,
          .path = path,
          .content_type = kMediaType,
          .accept = {200, 201},
          .send_failure = "Domain request failed",
          .logged = false};
}

constexpr api::Op kCreateDomain = Saving("CreateDomain", "POST", "/config-loadsteer/v1/domains/");
constexpr api::Op kUpdateDomain = Saving("UpdateDomain", "PUT", kDomain);
constexpr api::Op kDeleteDomain{.name = "DeleteDomain",
                                .method = "DELETE",
                                .path = kDomain,
                                .content_type = kMediaType,
                                .send_failure = "Delete Domain request failed"};

// Only the contract and the group travel, each without its prefix; a key given with no value still travels.
api::Query Where(const QueryArgs& query) {
  api::Query where;
  if (const auto contract = query.find("contractId"); contract != query.end()) {
    where.Add("contractId", TrimPrefix(contract->second, "ctr_"));
  }
  if (const auto group = query.find("gid"); group != query.end()) where.Add("gid", TrimPrefix(group->second, "grp_"));
  return where;
}

}  // namespace

Status Validate(const Domain& domain) {
  if (domain.Name.empty()) return Error("Domain is missing Name");
  if (domain.Type.empty()) return Error("Domain is missing Type");
  return {};
}

Domain Client::NewDomain(const Context& ctx, std::string_view name, std::string_view type) const {
  ctx.Log().Debug("NewDomain");
  return {.Name = std::string(name), .Type = std::string(type)};
}

Result<std::vector<DomainItem>> Client::ListDomains(const Context& ctx) const {
  return TRY(Call<ItemList<DomainItem>>(ctx, kListDomains, {})).Items;
}

Result<Domain> Client::GetDomain(const Context& ctx, std::string_view domain) const {
  return Call<Domain>(ctx, kGetDomain, {.path = Values(domain)});
}

Result<ResponseStatus> Client::GetDomainStatus(const Context& ctx, std::string_view domain) const {
  return Call<ResponseStatus>(ctx, kGetDomainStatus, {.path = Values(domain)});
}

Result<DomainResponse> Client::CreateDomain(const Context& ctx, const Domain& domain, const QueryArgs& query) const {
  ctx.Log().Debug("CreateDomain");
  TRY(ValidationFailed(ctx, "Domain", Validate(domain), true));
  return Call<DomainResponse>(ctx, kCreateDomain, {.query = Where(query), .body = domain});
}

Result<ResponseStatus> Client::UpdateDomain(const Context& ctx, const Domain& domain, const QueryArgs& query) const {
  ctx.Log().Debug("UpdateDomain");
  TRY(ValidationFailed(ctx, "Domain", Validate(domain), true));
  const DomainResponse answer = TRY(
      Call<DomainResponse>(ctx, kUpdateDomain, {.path = Values(domain.Name), .query = Where(query), .body = domain}));
  return answer.Status.value_or(ResponseStatus{});
}

Result<ResponseStatus> Client::DeleteDomain(const Context& ctx, const Domain& domain) const {
  const ResponseBody answer = TRY(Call<ResponseBody>(ctx, kDeleteDomain, {.path = Values(domain.Name)}));
  return answer.Status.value_or(ResponseStatus{});
}

}  // namespace orbisk::loadsteer
