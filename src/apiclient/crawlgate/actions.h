// The response actions of a configuration version, which the platform names by the IDs that it gives them.
#pragma once

#include "apiclient/crawlgate/client.h"

namespace orbisk::crawlgate {

// Defines the constant rows that tell the client how to reach response actions: one list over all
// of them, and a get, list, create, update and remove for each of four kinds. Each kind has a
// Collection that states its path, scope and keys once, and the helpers GetOne, GetAll, CreateIn,
// UpdateOne and RemoveOne derive its rows from that. A caller passes a row with a Request to
// Client::List for the GetAll rows, to Client::Remove for the RemoveOne rows and to
// Client::Document for the rest. This first row is written out by hand because its path has no
// object form ending in "/{}".
inline constexpr Op kGetResponseActionList{.name = "GetResponseActionList",
                                           .method = "GET",
                                           .path = "/appsec/v1/configs/{}/versions/{}/response-actions",
                                           .needs = kInVersion,
                                           .id_name = "ActionID",
                                           .list_key = "responseActions",
                                           .filter_member = "actionId"};

// The path must end in "/{}", because all() cuts exactly three characters to get the collection's
// path, here the one ending in "/challenge-actions".
inline constexpr Collection kChallengeActions{
    .one = "/appsec/v1/configs/{}/versions/{}/response-actions/challenge-actions/{}",
    .scope = kInVersion,
    .id_name = "ActionID",
    .list_key = "challengeActions",
    .filter_member = "actionId"};
// Demands kInVersion | kId, that is 3 | 8 = 11: configuration, version and action ID.
inline constexpr Op kGetChallengeAction = GetOne("GetChallengeAction", kChallengeActions);
// Does not demand an ID; one that is given filters the fetched elements on "actionId".
inline constexpr Op kGetChallengeActionList = GetAll("GetChallengeActionList", kChallengeActions);
// Demands the payload but no ID, since the platform gives the new action its ID; a POST must be
// answered with 201.
inline constexpr Op kCreateChallengeAction = CreateIn("CreateChallengeAction", kChallengeActions);
// Demands the most of the five: 3 | 8 | 16 = 27, so an ID and a payload beside the configuration
// and version.
inline constexpr Op kUpdateChallengeAction = UpdateOne("UpdateChallengeAction", kChallengeActions);
inline constexpr Op kRemoveChallengeAction = RemoveOne("RemoveChallengeAction", kChallengeActions);

// The list key must match the answer's member exactly; with another key the list would read as
// absent, not as an error.
inline constexpr Collection kConditionalActions{
    .one = "/appsec/v1/configs/{}/versions/{}/response-actions/conditional-actions/{}",
    .scope = kInVersion,
    .id_name = "ActionID",
    .list_key = "conditionalActions",
    .filter_member = "actionId"};
inline constexpr Op kGetConditionalAction = GetOne("GetConditionalAction", kConditionalActions);
inline constexpr Op kGetConditionalActionList = GetAll("GetConditionalActionList", kConditionalActions);
inline constexpr Op kCreateConditionalAction = CreateIn("CreateConditionalAction", kConditionalActions);
inline constexpr Op kUpdateConditionalAction = UpdateOne("UpdateConditionalAction", kConditionalActions);
inline constexpr Op kRemoveConditionalAction = RemoveOne("RemoveConditionalAction", kConditionalActions);

// The path spells the kind with hyphens and the list key in camel case, so neither can be derived
// from the other.
inline constexpr Collection kServeAlternateActions{
    .one = "/appsec/v1/configs/{}/versions/{}/response-actions/serve-alternate-actions/{}",
    .scope = kInVersion,
    .id_name = "ActionID",
    .list_key = "serveAlternateActions",
    .filter_member = "actionId"};
inline constexpr Op kGetServeAlternateAction = GetOne("GetServeAlternateAction", kServeAlternateActions);
inline constexpr Op kGetServeAlternateActionList = GetAll("GetServeAlternateActionList", kServeAlternateActions);
inline constexpr Op kCreateServeAlternateAction = CreateIn("CreateServeAlternateAction", kServeAlternateActions);
inline constexpr Op kUpdateServeAlternateAction = UpdateOne("UpdateServeAlternateAction", kServeAlternateActions);
inline constexpr Op kRemoveServeAlternateAction = RemoveOne("RemoveServeAlternateAction", kServeAlternateActions);

// Copies of these string views are cheap and stay valid, because they point at string literals.
inline constexpr Collection kCustomDenyActions{
    .one = "/appsec/v1/configs/{}/versions/{}/response-actions/custom-deny-actions/{}",
    .scope = kInVersion,
    .id_name = "ActionID",
    .list_key = "customDenyActions",
    .filter_member = "actionId"};
inline constexpr Op kGetCustomDenyAction = GetOne("GetCustomDenyAction", kCustomDenyActions);
inline constexpr Op kGetCustomDenyActionList = GetAll("GetCustomDenyActionList", kCustomDenyActions);
inline constexpr Op kCreateCustomDenyAction = CreateIn("CreateCustomDenyAction", kCustomDenyActions);
inline constexpr Op kUpdateCustomDenyAction = UpdateOne("UpdateCustomDenyAction", kCustomDenyActions);
// Expects 204, as any DELETE row without a NoContent setting does.
inline constexpr Op kRemoveCustomDenyAction = RemoveOne("RemoveCustomDenyAction", kCustomDenyActions);

}  // namespace orbisk::crawlgate
