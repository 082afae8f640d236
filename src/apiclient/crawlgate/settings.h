// The settings documents that a configuration version holds once each. Updates take the document as it is typed.
#pragma once

#include "apiclient/crawlgate/client.h"

namespace orbisk::crawlgate {

inline constexpr Op kGetBotAnalyticsCookie{
    .name = "GetBotAnalyticsCookie",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/advanced-settings/bot-analytics-cookie",
    .needs = kInVersion};
inline constexpr Op kUpdateBotAnalyticsCookie{.name = "UpdateBotAnalyticsCookie",
                                              .method = "PUT",
                                              .path = kGetBotAnalyticsCookie.path,
                                              .needs = kInVersion | kPayload};

inline constexpr Op kGetChallengeInjectionRules{
    .name = "GetChallengeInjectionRules",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/response-actions/challenge-injection-rules",
    .needs = kInVersion,
    .findings = api::Findings::kListed};
inline constexpr Op kUpdateChallengeInjectionRules{.name = "UpdateChallengeInjectionRules",
                                                   .method = "PUT",
                                                   .path = kGetChallengeInjectionRules.path,
                                                   .needs = kInVersion | kPayload,
                                                   .findings = api::Findings::kListed};

inline constexpr Op kGetChallengeInterceptionRules{
    .name = "GetChallengeInterceptionRules",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/response-actions/challenge-interception-rules",
    .needs = kInVersion};
inline constexpr Op kUpdateChallengeInterceptionRules{.name = "UpdateChallengeInterceptionRules",
                                                      .method = "PUT",
                                                      .path = kGetChallengeInterceptionRules.path,
                                                      .needs = kInVersion | kPayload};

inline constexpr Op kGetClientSideSecurity{
    .name = "GetClientSideSecurity",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/advanced-settings/client-side-security",
    .needs = kInVersion};
inline constexpr Op kUpdateClientSideSecurity{.name = "UpdateClientSideSecurity",
                                              .method = "PUT",
                                              .path = kGetClientSideSecurity.path,
                                              .needs = kInVersion | kPayload,
                                              .no_content = NoContent::kEmptyObject};

inline constexpr Op kGetTransactionalEndpointProtection{
    .name = "GetTransactionalEndpointProtection",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/advanced-settings/transactional-endpoint-protection",
    .needs = kInVersion};
inline constexpr Op kUpdateTransactionalEndpointProtection{.name = "UpdateTransactionalEndpointProtection",
                                                           .method = "PUT",
                                                           .path = kGetTransactionalEndpointProtection.path,
                                                           .needs = kInVersion | kPayload};

inline constexpr Op kGetCustomCode{
    .name = "GetCustomCode",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/advanced-settings/transactional-endpoint-protection/custom-code",
    .needs = kInVersion};
inline constexpr Op kUpdateCustomCode{.name = "UpdateCustomCode",
                                      .method = "PUT",
                                      .path = kGetCustomCode.path,
                                      .needs = kInVersion | kPayload,
                                      .no_content = NoContent::kNothing};

}  // namespace orbisk::crawlgate
