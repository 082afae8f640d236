/*
 * Lists, reads, creates and updates CP codes over two families of paths. The list, the single read
 * and the create use the propctl paths and put contract and group in the query; the detail and the
 * update use the meterbook paths with a numeric ID and no scope. The single read and the create
 * also fill a member that decoding leaves unset.
 */
#include "apiclient/propctl/cp_code.h"

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/scope.h"

namespace orbisk::propctl {
namespace {

constexpr api::Op kGetCPCodes{
    .sentinel = &ErrGetCPCodes, .method = "GET", .path = "/propctl/v1/cpcodes", .check_first = true};
constexpr api::Op kGetCPCode{.sentinel = &ErrGetCPCode,
                             .method = "GET",
                             .path = "/propctl/v1/cpcodes/{}",
                             .build_failure = "failed to create request",
                             .check_first = true};
// Alone here in not setting check_first: its method takes a bare number and passes no record to
// check.
constexpr api::Op kGetCPCodeDetail{
    .sentinel = &ErrGetCPCodeDetail, .method = "GET", .path = "/meterbook/v1/cpcodes/{}"};
constexpr api::Op kCreateCPCode{.sentinel = &ErrCreateCPCode,
                                .method = "POST",
                                .path = "/propctl/v1/cpcodes",
                                .accept = {201},
                                .check_first = true};
constexpr api::Op kUpdateCPCode{
    .sentinel = &ErrUpdateCPCode, .method = "PUT", .path = "/meterbook/v1/cpcodes/{}", .check_first = true};

}  // namespace

Result<GetCPCodesResponse> Client::GetCPCodes(const Context& ctx, const GetCPCodesRequest& request) const {
  return Call<GetCPCodesResponse>(ctx, kGetCPCodes, {.checked = request, .query = Scoped(request)});
}

Result<GetCPCodesResponse> Client::GetCPCode(const Context& ctx, const GetCPCodeRequest& request) const {
  auto response = TRY(Call<GetCPCodesResponse>(
      ctx, kGetCPCode, {.checked = request, .path = api::Values(request.CPCodeID), .query = Scoped(request)}));
  // The answer is a list even for one code. Its first item is copied out, and the requested ID
  // goes into the failure when there is none.
  response.CPCode = TRY(FirstItem(ErrGetCPCode, response.CPCodes, "CPCodeID: " + request.CPCodeID));
  return response;
}

Result<CPCodeDetailResponse> Client::GetCPCodeDetail(const Context& ctx, int64_t id) const {
  return Call<CPCodeDetailResponse>(ctx, kGetCPCodeDetail, {.path = api::Values(id)});
}

Result<CreateCPCodeResponse> Client::CreateCPCode(const Context& ctx, const CreateCPCodeRequest& request) const {
  // Only the nested CPCode is the body. The contract and group of the request reach the API
  // through the query.
  auto response = TRY(Call<CreateCPCodeResponse>(
      ctx, kCreateCPCode, {.checked = request, .query = Scoped(request), .body = request.CPCode}));
  // The code already exists by now, so a link that yields no ID fails the call but does not undo
  // the creation.
  response.CPCodeID = TRY(CreatedID(ErrCreateCPCode, response.CPCodeLink));
  return response;
}

Result<CPCodeDetailResponse> Client::UpdateCPCode(const Context& ctx, const UpdateCPCodeRequest& request) const {
  // The request is record, path source and body at once, so its ID appears both in the path and as
  // cpcodeId in the JSON.
  return Call<CPCodeDetailResponse>(ctx, kUpdateCPCode,
                                    {.checked = request, .path = api::Values(request.ID), .body = request});
}

}  // namespace orbisk::propctl
