#include "apiclient/scriptlets/scriptlet.h"

#include "apiclient/scriptlets/client.h"

namespace orbisk::scriptlets {
namespace {

using api::Findings;
using api::Operation;
using api::Path;

constexpr std::string_view kParseFailure = "failed to parse url";
constexpr std::string_view kGzip = "application/gzip";

api::Url IDPath(int id) { return Path("/scriptlets/v1/ids/{}", id); }
api::Url VersionPath(int id, std::string_view version) {
  return Path("/scriptlets/v1/ids/{}/versions/{}", id, version);
}

}  // namespace

Result<ScriptletID> Client::GetScriptletID(const Context& ctx, const GetScriptletIDRequest& request) const {
  return Call<ScriptletID>(ctx, Operation(ErrGetScriptletID).Check(request).Get(IDPath(request.ScriptletID)));
}

Result<ListScriptletsIDResponse> Client::ListScriptletsID(const Context& ctx,
                                                          const ListScriptletsIDRequest& request) const {
  return Call<ListScriptletsIDResponse>(ctx, Operation(ErrListScriptletsID)
                                                 .Get(Path("/scriptlets/v1/ids")
                                                          .QueryIfSet("groupId", request.GroupID)
                                                          .QueryIfSet("resourceTierId", request.ResourceTierID))
                                                 .BuildFailsAs(kParseFailure));
}

Result<ScriptletID> Client::CreateScriptletID(const Context& ctx, const CreateScriptletIDRequest& request) const {
  return Call<ScriptletID>(ctx, Operation(ErrCreateScriptletID)
                                    .Check(request, Findings::kJoinedBelow)
                                    .Post(Path("/scriptlets/v1/ids"))
                                    .Body(request)
                                    .Accept({201})
                                    .BuildFailsAs(kParseFailure));
}

Result<ScriptletID> Client::UpdateScriptletID(const Context& ctx, const UpdateScriptletIDRequest& request) const {
  return Call<ScriptletID>(ctx, Operation(ErrUpdateScriptletID)
                                    .Check(request, Findings::kJoinedBelow)
                                    .Put(IDPath(request.ScriptletID))
                                    .Body(request.Body)
                                    .BuildFailsAs(kParseFailure));
}

Result<ScriptletID> Client::CloneScriptletID(const Context& ctx, const CloneScriptletIDRequest& request) const {
  return Call<ScriptletID>(ctx, Operation(ErrCloneScriptletID)
                                    .Check(request, Findings::kJoinedBelow)
                                    .Post(Path("/scriptlets/v1/ids/{}/clone", request.ScriptletID))
                                    .Body(request.Body)
                                    .BuildFailsAs(kParseFailure));
}

Status Client::DeleteScriptletID(const Context& ctx, const DeleteScriptletIDRequest& request) const {
  return Call(ctx, Operation(ErrDeleteScriptletID)
                       .Check(request, Findings::kJoinedBelow)
                       .Delete(IDPath(request.ScriptletID))
                       .Accept({204})
                       .BuildFailsAs(kParseFailure));
}

Result<ScriptletVersion> Client::GetScriptletVersion(const Context& ctx,
                                                     const GetScriptletVersionRequest& request) const {
  return Call<ScriptletVersion>(
      ctx, Operation(ErrGetScriptletVersion).Check(request).Get(VersionPath(request.ScriptletID, request.Version)));
}

Result<ListScriptletVersionsResponse> Client::ListScriptletVersions(const Context& ctx,
                                                                    const ListScriptletVersionsRequest& request) const {
  return Call<ListScriptletVersionsResponse>(ctx,
                                             Operation(ErrListScriptletVersions)
                                                 .Check(request)
                                                 .Get(Path("/scriptlets/v1/ids/{}/versions", request.ScriptletID)));
}

// INTENDED: the request names a content type although it has no body.
Result<std::string> Client::GetScriptletVersionContent(const Context& ctx,
                                                       const GetScriptletVersionContentRequest& request) const {
  return CallForText(ctx,
                     Operation(ErrGetScriptletVersionContent)
                         .Check(request)
                         .Get(Path("/scriptlets/v1/ids/{}/versions/{}/content", request.ScriptletID, request.Version))
                         .Header("Content-Type", std::string(kGzip))
                         .ReadFailsAs("failed to read response body"));
}

Result<ScriptletVersion> Client::CreateScriptletVersion(const Context& ctx,
                                                        const CreateScriptletVersionRequest& request) const {
  return Call<ScriptletVersion>(ctx, Operation(ErrCreateScriptletVersion)
                                         .Check(request, Findings::kJoinedBelow)
                                         .Post(Path("/scriptlets/v1/ids/{}/versions", request.ScriptletID))
                                         .RawBody(request.ContentBundle.value_or(""))
                                         .Header("Content-Type", std::string(kGzip))
                                         .Accept({201}));
}

Status Client::DeleteScriptletVersion(const Context& ctx, const DeleteScriptletVersionRequest& request) const {
  return Call(ctx, Operation(ErrDeleteScriptletVersion)
                       .Check(request, Findings::kJoinedBelow)
                       .Delete(VersionPath(request.ScriptletID, request.Version))
                       .Accept({204}));
}

Result<ValidateBundleResponse> Client::ValidateBundle(const Context& ctx, const ValidateBundleRequest& request) const {
  return Call<ValidateBundleResponse>(ctx, Operation(ErrValidateBundle)
                                               .Check(request)
                                               .Post(Path("/scriptlets/v1/validations"))
                                               .RawBody(request.Reader.value_or(""))
                                               .Header("Content-Type", std::string(kGzip)));
}

}  // namespace orbisk::scriptlets
