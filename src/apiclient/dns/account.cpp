#include "apiclient/dns/account.h"

#include "apiclient/dns/client.h"

namespace orbisk::dns {

namespace {

constexpr api::Op kGetAuthorities{.name = "GetAuthorities",
                                  .method = "GET",
                                  .path = "/config-dns/v2/data/authorities",
                                  .build_failure = "failed to create getauthorities request",
                                  .send_failure = "getauthorities request failed"};
constexpr api::Op kListGroups{.name = "ListGroups",
                              .method = "GET",
                              .path = "/config-dns/v2/data/groups/",
                              .build_failure = "failed to list listZoneGroups request",
                              .send_failure = "ListZoneGroups request failed"};

}  // namespace

Result<AuthorityResponse> Client::GetAuthorities(const Context& ctx, std::string_view contract) const {
  if (contract.empty()) return Errorf("{}: GetAuthorities reqs valid contractId", ErrMissingArgument);
  return Call<AuthorityResponse>(ctx, kGetAuthorities, {.query = api::Query().Add("contractIds", contract)});
}

Result<std::vector<std::string>> Client::GetNameServerRecordList(const Context& ctx, std::string_view contract) const {
  ctx.Log().Debug("GetNameServerRecordList");
  const AuthorityResponse answer = TRY(GetAuthorities(ctx, contract));
  std::vector<std::string> servers;
  for (const Contract& each : answer.Contracts) {
    servers.insert(servers.end(), each.Authorities.begin(), each.Authorities.end());
  }
  return servers;
}

Result<ListGroupResponse> Client::ListGroups(const Context& ctx) const { return ListGroups(ctx, {}); }

Result<ListGroupResponse> Client::ListGroups(const Context& ctx, const ListGroupRequest& request) const {
  return Call<ListGroupResponse>(ctx, kListGroups, {.query = api::Query().AddIfSet("gid", request.GroupId)});
}

}  // namespace orbisk::dns
