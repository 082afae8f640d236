#include "apiclient/loadsteer/domain.h"

#include "apiclient/loadsteer/client.h"
#include "base/text.h"

namespace orbisk::loadsteer {
namespace {

using api::Operation;
using api::Path;

// Only the contract and the group travel, each without its prefix; a key given with no value still travels.
api::Url WithQuery(api::Url url, const QueryArgs& query) {
  if (const auto contract = query.find("contractId"); contract != query.end()) {
    url.Query("contractId", TrimPrefix(contract->second, "ctr_"));
  }
  if (const auto group = query.find("gid"); group != query.end()) url.Query("gid", TrimPrefix(group->second, "grp_"));
  return url;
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
  return TRY(Call<DomainsList>(ctx, Operation("ListDomains").Get(Path("/config-loadsteer/v1/domains")))).DomainItems;
}

Result<Domain> Client::GetDomain(const Context& ctx, std::string_view domain) const {
  return Call<Domain>(ctx, Operation("GetDomain").Get(Path("/config-loadsteer/v1/domains/{}", domain)));
}

Result<ResponseStatus> Client::GetDomainStatus(const Context& ctx, std::string_view domain) const {
  return Call<ResponseStatus>(ctx, Operation("GetDomainStatus")
                                       .Get(Path("/config-loadsteer/v1/domains/{}/status/current", domain))
                                       .BuildFailsAs("failed to create GetDomain request")
                                       .SendFailsAs("GetDomain request failed"));
}

Result<DomainResponse> Client::CreateDomain(const Context& ctx, const Domain& domain, const QueryArgs& query) const {
  ctx.Log().Debug("CreateDomain");
  TRY(ValidationFailed(ctx, "Domain", Validate(domain), true));
  return Call<DomainResponse>(ctx, Writing(Operation("CreateDomain")
                                               .Post(WithQuery(Path("/config-loadsteer/v1/domains/"), query))
                                               .Body(domain)
                                               .Accept({200, 201})
                                               .SendFailsAs("Domain request failed")
                                               .Unlogged()));
}

Result<ResponseStatus> Client::UpdateDomain(const Context& ctx, const Domain& domain, const QueryArgs& query) const {
  ctx.Log().Debug("UpdateDomain");
  TRY(ValidationFailed(ctx, "Domain", Validate(domain), true));
  const DomainResponse answer = TRY(
      Call<DomainResponse>(ctx, Writing(Operation("UpdateDomain")
                                            .Put(WithQuery(Path("/config-loadsteer/v1/domains/{}", domain.Name), query))
                                            .Body(domain)
                                            .Accept({200, 201})
                                            .SendFailsAs("Domain request failed")
                                            .Unlogged())));
  return answer.Status.value_or(ResponseStatus{});
}

Result<ResponseStatus> Client::DeleteDomain(const Context& ctx, const Domain& domain) const {
  const ResponseBody answer =
      TRY(Call<ResponseBody>(ctx, Writing(Operation("DeleteDomain")
                                              .Delete(Path("/config-loadsteer/v1/domains/{}", domain.Name))
                                              .SendFailsAs("Delete Domain request failed"))));
  return answer.Status.value_or(ResponseStatus{});
}

}  // namespace orbisk::loadsteer
