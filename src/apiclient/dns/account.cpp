#include "apiclient/dns/account.h"

#include "apiclient/dns/client.h"

namespace orbisk::dns {

using api::Operation;
using api::Path;

Result<AuthorityResponse> Client::GetAuthorities(const Context& ctx, std::string_view contract) const {
  if (contract.empty()) return Errorf("{}: GetAuthorities reqs valid contractId", ErrMissingArgument);
  return Call<AuthorityResponse>(ctx, Operation("GetAuthorities")
                                          .Get(Path("/config-dns/v2/data/authorities").Query("contractIds", contract))
                                          .BuildFailsAs("failed to create getauthorities request")
                                          .SendFailsAs("getauthorities request failed"));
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
  return Call<ListGroupResponse>(ctx, Operation("ListGroups")
                                          .Get(Path("/config-dns/v2/data/groups/").QueryIfSet("gid", request.GroupId))
                                          .BuildFailsAs("failed to list listZoneGroups request")
                                          .SendFailsAs("ListZoneGroups request failed"));
}

}  // namespace orbisk::dns
