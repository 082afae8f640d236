/*
 * Turns the typed requests for scripts, their versions and bundle checks into HTTP calls. Each
 * operation is split in two: a constant api::Op holds what is fixed, such as the method, the path
 * pattern and the error sentinel, and the client method adds what varies, such as path values,
 * query and body. Both go to Call, or to CallForText where the answer is raw bytes, and the result
 * type names the record to read from the answer. The two Check methods pass the same parts to
 * Check instead, with no context. Nothing is kept here between calls.
 */
#include "apiclient/scriptlets/scriptlet.h"

#include "apiclient/scriptlets/client.h"

namespace orbisk::scriptlets {
namespace {

using api::Findings;

// Set as build_failure on the identifier calls except kGetScriptletID; the version and validation
// calls go without it too.
constexpr std::string_view kParseFailure = "failed to parse url";
constexpr std::string_view kGzip = "application/gzip";
constexpr std::string_view kIDs = "/scriptlets/v1/ids";
constexpr std::string_view kID = "/scriptlets/v1/ids/{}";
constexpr std::string_view kVersions = "/scriptlets/v1/ids/{}/versions";
// The placeholders are filled in order: script 42 and version "7" give
// /scriptlets/v1/ids/42/versions/7.
constexpr std::string_view kVersion = "/scriptlets/v1/ids/{}/versions/{}";

constexpr api::Op kGetScriptletID{.sentinel = &ErrGetScriptletID, .method = "GET", .path = kID};
constexpr api::Op kListScriptletsID{
    .sentinel = &ErrListScriptletsID, .method = "GET", .path = kIDs, .build_failure = kParseFailure};
// Only 201 counts as success here, so a 200 would be an error. The operations that change
// something set kJoinedBelow for their findings; the reads and kValidateBundle keep the default.
constexpr api::Op kCreateScriptletID{.sentinel = &ErrCreateScriptletID,
                                     .method = "POST",
                                     .path = kIDs,
                                     .accept = {201},
                                     .findings = Findings::kJoinedBelow,
                                     .build_failure = kParseFailure};
constexpr api::Op kUpdateScriptletID{.sentinel = &ErrUpdateScriptletID,
                                     .method = "PUT",
                                     .path = kID,
                                     .findings = Findings::kJoinedBelow,
                                     .build_failure = kParseFailure};
// Names no accepted status of its own, unlike create, so the default of api::Op decides what
// counts as success.
constexpr api::Op kCloneScriptletID{.sentinel = &ErrCloneScriptletID,
                                    .method = "POST",
                                    .path = "/scriptlets/v1/ids/{}/clone",
                                    .findings = Findings::kJoinedBelow,
                                    .build_failure = kParseFailure};
// Success is 204, an answer without content, which is why DeleteScriptletID uses the Call that has
// no result type.
constexpr api::Op kDeleteScriptletID{.sentinel = &ErrDeleteScriptletID,
                                     .method = "DELETE",
                                     .path = kID,
                                     .accept = {204},
                                     .findings = Findings::kJoinedBelow,
                                     .build_failure = kParseFailure};
constexpr api::Op kGetScriptletVersion{.sentinel = &ErrGetScriptletVersion, .method = "GET", .path = kVersion};
constexpr api::Op kListScriptletVersions{.sentinel = &ErrListScriptletVersions, .method = "GET", .path = kVersions};
// INTENDED: the request names a content type although it has no body.
constexpr api::Op kGetScriptletVersionContent{.sentinel = &ErrGetScriptletVersionContent,
                                              .method = "GET",
                                              .path = "/scriptlets/v1/ids/{}/versions/{}/content",
                                              .content_type = kGzip,
                                              .read_failure = "failed to read response body"};
constexpr api::Op kCreateScriptletVersion{.sentinel = &ErrCreateScriptletVersion,
                                          .method = "POST",
                                          .path = kVersions,
                                          .content_type = kGzip,
                                          .accept = {201},
                                          .findings = Findings::kJoinedBelow};
constexpr api::Op kDeleteScriptletVersion{.sentinel = &ErrDeleteScriptletVersion,
                                          .method = "DELETE",
                                          .path = kVersion,
                                          .accept = {204},
                                          .findings = Findings::kJoinedBelow};
// The path has no placeholder: a bundle can be checked before there is any script to hold it.
constexpr api::Op kValidateBundle{
    .sentinel = &ErrValidateBundle, .method = "POST", .path = "/scriptlets/v1/validations", .content_type = kGzip};

// The order must be that of the placeholders in kVersion. Swapped, script 42 and version "7" would
// give ids/7/versions/42, a well-formed path to something else, and DeleteScriptletVersion uses it
// too.
template <class Request>
std::vector<std::string> OfVersion(const Request& request) {
  return api::Values(request.ScriptletID, request.Version);
}

}  // namespace

Result<ScriptletID> Client::GetScriptletID(const Context& ctx, const GetScriptletIDRequest& request) const {
  return Call<ScriptletID>(ctx, kGetScriptletID, {.checked = request, .path = api::Values(request.ScriptletID)});
}

Result<ListScriptletsIDResponse> Client::ListScriptletsID(const Context& ctx,
                                                          const ListScriptletsIDRequest& request) const {
  // Nothing is passed as checked, as the record has no rules. A filter left at 0 is dropped from
  // the query: group 42 with tier 0 gives groupId=42 alone.
  return Call<ListScriptletsIDResponse>(
      ctx, kListScriptletsID,
      {.query = api::Query().AddIfSet("groupId", request.GroupID).AddIfSet("resourceTierId", request.ResourceTierID)});
}

Result<ScriptletID> Client::CreateScriptletID(const Context& ctx, const CreateScriptletIDRequest& request) const {
  // The request is its own body, since all its fields have JSON keys and none belongs in the path.
  return Call<ScriptletID>(ctx, kCreateScriptletID, {.checked = request, .body = request});
}

Status Client::CheckCreateScriptletID(const CreateScriptletIDRequest& request) const {
  // Has to pass the same operation and parts as CreateScriptletID; if they drift apart, this check
  // no longer tells what the call would refuse.
  return Check(kCreateScriptletID, {.checked = request, .body = request});
}

Status Client::CheckUpdateScriptletID(const UpdateScriptletIDRequest& request) const {
  // Kept equal to the parts in UpdateScriptletID, path included.
  return Check(kUpdateScriptletID,
               {.checked = request, .path = api::Values(request.ScriptletID), .body = request.Body});
}

Result<ScriptletID> Client::UpdateScriptletID(const Context& ctx, const UpdateScriptletIDRequest& request) const {
  // The whole request is checked, the identifier with it, but only Body is sent: the identifier
  // travels in the path.
  return Call<ScriptletID>(ctx, kUpdateScriptletID,
                           {.checked = request, .path = api::Values(request.ScriptletID), .body = request.Body});
}

Result<ScriptletID> Client::CloneScriptletID(const Context& ctx, const CloneScriptletIDRequest& request) const {
  // The path names the script that is copied, the body gives the name, group and tier for the
  // copy.
  return Call<ScriptletID>(ctx, kCloneScriptletID,
                           {.checked = request, .path = api::Values(request.ScriptletID), .body = request.Body});
}

Status Client::DeleteScriptletID(const Context& ctx, const DeleteScriptletIDRequest& request) const {
  return Call(ctx, kDeleteScriptletID, {.checked = request, .path = api::Values(request.ScriptletID)});
}

Result<ScriptletVersion> Client::GetScriptletVersion(const Context& ctx,
                                                     const GetScriptletVersionRequest& request) const {
  return Call<ScriptletVersion>(ctx, kGetScriptletVersion, {.checked = request, .path = OfVersion(request)});
}

Result<ListScriptletVersionsResponse> Client::ListScriptletVersions(const Context& ctx,
                                                                    const ListScriptletVersionsRequest& request) const {
  return Call<ListScriptletVersionsResponse>(ctx, kListScriptletVersions,
                                             {.checked = request, .path = api::Values(request.ScriptletID)});
}

Result<std::string> Client::GetScriptletVersionContent(const Context& ctx,
                                                       const GetScriptletVersionContentRequest& request) const {
  // CallForText hands back the body as it came instead of reading a record from it. A gzip archive
  // can contain zero bytes, so callers must go by the string's size, not treat it as a C string.
  return CallForText(ctx, kGetScriptletVersionContent, {.checked = request, .path = OfVersion(request)});
}

Result<ScriptletVersion> Client::CreateScriptletVersion(const Context& ctx,
                                                        const CreateScriptletVersionRequest& request) const {
  // The parts are built before Call can check anything, so an absent bundle needs a fallback here:
  // dereferencing it would be undefined behaviour before Present() could report it. A bundle that
  // is present but empty meets that rule. value_or copies the bytes, so a large bundle is held
  // twice for a while.
  return Call<ScriptletVersion>(
      ctx, kCreateScriptletVersion,
      {.checked = request, .path = api::Values(request.ScriptletID), .raw_body = request.ContentBundle.value_or("")});
}

Status Client::DeleteScriptletVersion(const Context& ctx, const DeleteScriptletVersionRequest& request) const {
  return Call(ctx, kDeleteScriptletVersion, {.checked = request, .path = OfVersion(request)});
}

Result<ValidateBundleResponse> Client::ValidateBundle(const Context& ctx, const ValidateBundleRequest& request) const {
  // The fallback serves the same purpose as in CreateScriptletVersion. A successful result means
  // only that the check was answered: a bad bundle shows in the Errors of the response, which the
  // caller has to read.
  return Call<ValidateBundleResponse>(ctx, kValidateBundle,
                                      {.checked = request, .raw_body = request.Reader.value_or("")});
}

}  // namespace orbisk::scriptlets
