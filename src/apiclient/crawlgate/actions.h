// The response actions of a configuration version, which the platform names by the IDs that it gives them.
#pragma once

#include "apiclient/crawlgate/client.h"

namespace orbisk::crawlgate {

inline constexpr Op kGetResponseActionList{.name = "GetResponseActionList",
                                           .method = "GET",
                                           .path = "/appsec/v1/configs/{}/versions/{}/response-actions",
                                           .needs = kInVersion,
                                           .id_name = "ActionID",
                                           .list_key = "responseActions",
                                           .filter_member = "actionId"};

inline constexpr Op kGetChallengeAction{
    .name = "GetChallengeAction",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/response-actions/challenge-actions/{}",
    .needs = kInVersion | kId,
    .id_name = "ActionID"};
inline constexpr Op kGetChallengeActionList{
    .name = "GetChallengeActionList",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/response-actions/challenge-actions",
    .needs = kInVersion,
    .id_name = "ActionID",
    .list_key = "challengeActions",
    .filter_member = "actionId"};
inline constexpr Op kCreateChallengeAction{.name = "CreateChallengeAction",
                                           .method = "POST",
                                           .path = kGetChallengeActionList.path,
                                           .needs = kInVersion | kPayload};
inline constexpr Op kUpdateChallengeAction{.name = "UpdateChallengeAction",
                                           .method = "PUT",
                                           .path = kGetChallengeAction.path,
                                           .needs = kInVersion | kId | kPayload,
                                           .id_name = "ActionID"};
inline constexpr Op kRemoveChallengeAction{.name = "RemoveChallengeAction",
                                           .method = "DELETE",
                                           .path = kGetChallengeAction.path,
                                           .needs = kInVersion | kId,
                                           .id_name = "ActionID"};

inline constexpr Op kGetConditionalAction{
    .name = "GetConditionalAction",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/response-actions/conditional-actions/{}",
    .needs = kInVersion | kId,
    .id_name = "ActionID"};
inline constexpr Op kGetConditionalActionList{
    .name = "GetConditionalActionList",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/response-actions/conditional-actions",
    .needs = kInVersion,
    .id_name = "ActionID",
    .list_key = "conditionalActions",
    .filter_member = "actionId"};
inline constexpr Op kCreateConditionalAction{.name = "CreateConditionalAction",
                                             .method = "POST",
                                             .path = kGetConditionalActionList.path,
                                             .needs = kInVersion | kPayload};
inline constexpr Op kUpdateConditionalAction{.name = "UpdateConditionalAction",
                                             .method = "PUT",
                                             .path = kGetConditionalAction.path,
                                             .needs = kInVersion | kId | kPayload,
                                             .id_name = "ActionID"};
inline constexpr Op kRemoveConditionalAction{.name = "RemoveConditionalAction",
                                             .method = "DELETE",
                                             .path = kGetConditionalAction.path,
                                             .needs = kInVersion | kId,
                                             .id_name = "ActionID"};

inline constexpr Op kGetServeAlternateAction{
    .name = "GetServeAlternateAction",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/response-actions/serve-alternate-actions/{}",
    .needs = kInVersion | kId,
    .id_name = "ActionID"};
inline constexpr Op kGetServeAlternateActionList{
    .name = "GetServeAlternateActionList",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/response-actions/serve-alternate-actions",
    .needs = kInVersion,
    .id_name = "ActionID",
    .list_key = "serveAlternateActions",
    .filter_member = "actionId"};
inline constexpr Op kCreateServeAlternateAction{.name = "CreateServeAlternateAction",
                                                .method = "POST",
                                                .path = kGetServeAlternateActionList.path,
                                                .needs = kInVersion | kPayload};
inline constexpr Op kUpdateServeAlternateAction{.name = "UpdateServeAlternateAction",
                                                .method = "PUT",
                                                .path = kGetServeAlternateAction.path,
                                                .needs = kInVersion | kId | kPayload,
                                                .id_name = "ActionID"};
inline constexpr Op kRemoveServeAlternateAction{.name = "RemoveServeAlternateAction",
                                                .method = "DELETE",
                                                .path = kGetServeAlternateAction.path,
                                                .needs = kInVersion | kId,
                                                .id_name = "ActionID"};

inline constexpr Op kGetCustomDenyAction{
    .name = "GetCustomDenyAction",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/response-actions/custom-deny-actions/{}",
    .needs = kInVersion | kId,
    .id_name = "ActionID"};
inline constexpr Op kGetCustomDenyActionList{
    .name = "GetCustomDenyActionList",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/response-actions/custom-deny-actions",
    .needs = kInVersion,
    .id_name = "ActionID",
    .list_key = "customDenyActions",
    .filter_member = "actionId"};
inline constexpr Op kCreateCustomDenyAction{.name = "CreateCustomDenyAction",
                                            .method = "POST",
                                            .path = kGetCustomDenyActionList.path,
                                            .needs = kInVersion | kPayload};
inline constexpr Op kUpdateCustomDenyAction{.name = "UpdateCustomDenyAction",
                                            .method = "PUT",
                                            .path = kGetCustomDenyAction.path,
                                            .needs = kInVersion | kId | kPayload,
                                            .id_name = "ActionID"};
inline constexpr Op kRemoveCustomDenyAction{.name = "RemoveCustomDenyAction",
                                            .method = "DELETE",
                                            .path = kGetCustomDenyAction.path,
                                            .needs = kInVersion | kId,
                                            .id_name = "ActionID"};

}  // namespace orbisk::crawlgate
