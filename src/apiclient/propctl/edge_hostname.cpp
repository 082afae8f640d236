/*
 * Lists, looks up and creates edge hostnames for the client. Each operation pairs a constant
 * description of its endpoint with the arguments of one request and hands both to Call, which
 * yields the decoded answer or an error. The lookup and the creation then finish the answer
 * themselves: the first copies an item out of the returned list, the second works the new ID out
 * of the returned link. The check at the end uses the creation's description and query, so both
 * judge a request by the same rules.
 */
#include "apiclient/propctl/edge_hostname.h"

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/scope.h"
#include "base/text.h"

namespace orbisk::propctl {
namespace {

// Listing and creating share this path and differ in method; the lookup of one edge hostname has
// its own path with a slot for the ID.
constexpr std::string_view kEdgeHostnames = "/propctl/v1/edgehostnames";

constexpr api::Op kGetEdgeHostnames{
    .sentinel = &ErrGetEdgeHostnames, .method = "GET", .path = kEdgeHostnames, .check_first = true};
constexpr api::Op kGetEdgeHostname{.sentinel = &ErrGetEdgeHostname,
                                   .method = "GET",
                                   .path = "/propctl/v1/edgehostnames/{}",
                                   .build_failure = "failed to create request",
                                   .check_first = true};
// Creation lists 201 as its accepted status, where the two reads above leave that setting at its
// default.
constexpr api::Op kCreateEdgeHostname{.sentinel = &ErrCreateEdgeHostname,
                                      .method = "POST",
                                      .path = kEdgeHostnames,
                                      .accept = {201},
                                      .findings = api::Findings::kListedBelow,
                                      .check_first = true};

// Adds the options to the request's scope as one parameter joined by commas: {"a", "b"} becomes
// options=a,b. An empty list joins to empty text, which is why AddIfSet is used here.
api::Query WithOptions(const auto& request) { return Scoped(request).AddIfSet("options", Join(request.Options, ",")); }

}  // namespace

// The network decides which suffix is right. When EdgeDomainOf has no domain for the network,
// there is nothing to compare with and every suffix passes; otherwise the suffix must equal that
// domain exactly.
Status EdgeHostnameCreate::CheckSuffixFitsNetwork(const EdgeHostnameCreate& hostname) {
  const std::string domain = EdgeDomainOf(hostname.SecureNetwork);
  return domain.empty() || domain == hostname.DomainSuffix ? Status() : Error("must be a valid value");
}

Result<GetEdgeHostnamesResponse> Client::GetEdgeHostnames(const Context& ctx,
                                                          const GetEdgeHostnamesRequest& request) const {
  return Call<GetEdgeHostnamesResponse>(ctx, kGetEdgeHostnames, {.checked = request, .query = WithOptions(request)});
}

Result<GetEdgeHostnamesResponse> Client::GetEdgeHostname(const Context& ctx,
                                                         const GetEdgeHostnameRequest& request) const {
  // The Result is kept whole here, without TRY, because the next step has to look at the error
  // before it is passed on.
  auto response = Call<GetEdgeHostnamesResponse>(
      ctx, kGetEdgeHostname,
      {.checked = request, .path = api::Values(request.EdgeHostnameID), .query = WithOptions(request)});
  if (const auto* problem = response.As<Problem>()) return Error::Of(*problem);  // Without the operation's text.
  // Must follow the test for a Problem, since it returns any error as it stands. Past this line
  // the response holds a value, so the accesses below are valid.
  TRY(response.status());
  // The answer is a list even for one ID. The text with the ID goes along so that a failure can
  // say what was looked for.
  response->EdgeHostname =
      TRY(FirstItem(ErrGetEdgeHostname, response->EdgeHostnames, "EdgeHostnameID: " + request.EdgeHostnameID));
  return response;
}

Result<CreateEdgeHostnameResponse> Client::CreateEdgeHostname(const Context& ctx,
                                                              const CreateEdgeHostnameRequest& request) const {
  // Only the EdgeHostname member forms the body; the options go into the query.
  auto response = TRY(Call<CreateEdgeHostnameResponse>(
      ctx, kCreateEdgeHostname, {.checked = request, .query = WithOptions(request), .body = request.EdgeHostname}));
  // This step can still fail after the platform has accepted the creation, so an error from this
  // method does not prove that nothing was created.
  response.EdgeHostnameID = TRY(CreatedID(ErrCreateEdgeHostname, response.EdgeHostnameLink));
  return response;
}

// Takes no context and passes no body, but otherwise the same arguments as CreateEdgeHostname. A
// change to the rules or the query there belongs here too.
Status Client::CheckCreateEdgeHostname(const CreateEdgeHostnameRequest& request) const {
  return Check(kCreateEdgeHostname, {.checked = request, .query = WithOptions(request)});
}

}  // namespace orbisk::propctl
