#include "apiclient/propctl/cp_code.h"

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/scope.h"

namespace orbisk::propctl {

using api::Operation;
using api::Path;

Result<GetCPCodesResponse> Client::GetCPCodes(const Context& ctx, const GetCPCodesRequest& request) const {
  return Call<GetCPCodesResponse>(
      ctx, Operation(ErrGetCPCodes).CheckFirst(request).Get(Scoped(Path("/propctl/v1/cpcodes"), request)));
}

Result<GetCPCodesResponse> Client::GetCPCode(const Context& ctx, const GetCPCodeRequest& request) const {
  auto response =
      TRY(Call<GetCPCodesResponse>(ctx, Operation(ErrGetCPCode)
                                            .CheckFirst(request)
                                            .Get(Scoped(Path("/propctl/v1/cpcodes/{}", request.CPCodeID), request))
                                            .BuildFailsAs("failed to create request")));
  response.CPCode = TRY(FirstItem(ErrGetCPCode, response.CPCodes, "CPCodeID: " + request.CPCodeID));
  return response;
}

Result<CPCodeDetailResponse> Client::GetCPCodeDetail(const Context& ctx, int64_t id) const {
  return Call<CPCodeDetailResponse>(ctx, Operation(ErrGetCPCodeDetail).Get(Path("/meterbook/v1/cpcodes/{}", id)));
}

Result<CreateCPCodeResponse> Client::CreateCPCode(const Context& ctx, const CreateCPCodeRequest& request) const {
  auto response = TRY(Call<CreateCPCodeResponse>(ctx, Operation(ErrCreateCPCode)
                                                          .CheckFirst(request)
                                                          .Post(Scoped(Path("/propctl/v1/cpcodes"), request))
                                                          .Body(request.CPCode)
                                                          .Accept({201})));
  response.CPCodeID = TRY(CreatedID(ErrCreateCPCode, response.CPCodeLink));
  return response;
}

Result<CPCodeDetailResponse> Client::UpdateCPCode(const Context& ctx, const UpdateCPCodeRequest& request) const {
  return Call<CPCodeDetailResponse>(
      ctx,
      Operation(ErrUpdateCPCode).CheckFirst(request).Put(Path("/meterbook/v1/cpcodes/{}", request.ID)).Body(request));
}

}  // namespace orbisk::propctl
