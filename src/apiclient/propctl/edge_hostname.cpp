#include "apiclient/propctl/edge_hostname.h"

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/scope.h"
#include "base/text.h"

namespace orbisk::propctl {
namespace {

using api::Findings;
using api::Operation;
using api::Path;

api::Url WithOptions(api::Url url, const auto& request) {
  return Scoped(url.QueryIfSet("options", Join(request.Options, ",")), request);
}

}  // namespace

Status EdgeHostnameCreate::CheckSuffixFitsNetwork(const EdgeHostnameCreate& hostname) {
  const std::string domain = EdgeDomainOf(hostname.SecureNetwork);
  return domain.empty() || domain == hostname.DomainSuffix ? Status() : Error("must be a valid value");
}

Result<GetEdgeHostnamesResponse> Client::GetEdgeHostnames(const Context& ctx,
                                                          const GetEdgeHostnamesRequest& request) const {
  return Call<GetEdgeHostnamesResponse>(
      ctx,
      Operation(ErrGetEdgeHostnames).CheckFirst(request).Get(WithOptions(Path("/propctl/v1/edgehostnames"), request)));
}

Result<GetEdgeHostnamesResponse> Client::GetEdgeHostname(const Context& ctx,
                                                         const GetEdgeHostnameRequest& request) const {
  auto response = Call<GetEdgeHostnamesResponse>(
      ctx, Operation(ErrGetEdgeHostname)
               .CheckFirst(request)
               .Get(WithOptions(Path("/propctl/v1/edgehostnames/{}", request.EdgeHostnameID), request))
               .BuildFailsAs("failed to create request"));
  if (const auto* problem = response.As<Problem>()) return Error::Of(*problem);  // Without the operation's text.
  TRY(response.status());
  response->EdgeHostname =
      TRY(FirstItem(ErrGetEdgeHostname, response->EdgeHostnames, "EdgeHostnameID: " + request.EdgeHostnameID));
  return response;
}

Result<CreateEdgeHostnameResponse> Client::CreateEdgeHostname(const Context& ctx,
                                                              const CreateEdgeHostnameRequest& request) const {
  auto response =
      TRY(Call<CreateEdgeHostnameResponse>(ctx, Operation(ErrCreateEdgeHostname)
                                                    .CheckFirst(request, Findings::kListedBelow)
                                                    .Post(WithOptions(Path("/propctl/v1/edgehostnames"), request))
                                                    .Body(request.EdgeHostname)
                                                    .Accept({201})));
  response.EdgeHostnameID = TRY(CreatedID(ErrCreateEdgeHostname, response.EdgeHostnameLink));
  return response;
}

}  // namespace orbisk::propctl
