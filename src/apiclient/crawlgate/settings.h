// The settings documents that a configuration version holds once each. Updates take the document as it is typed.
#pragma once

#include "apiclient/crawlgate/client.h"

namespace orbisk::crawlgate {

inline constexpr Single kBotAnalyticsCookie{
    .path = "/appsec/v1/configs/{}/versions/{}/advanced-settings/bot-analytics-cookie", .scope = kInVersion};
inline constexpr Op kGetBotAnalyticsCookie = GetSingle("GetBotAnalyticsCookie", kBotAnalyticsCookie);
inline constexpr Op kUpdateBotAnalyticsCookie = PutSingle("UpdateBotAnalyticsCookie", kBotAnalyticsCookie);

inline constexpr Single kChallengeInjectionRules{
    .path = "/appsec/v1/configs/{}/versions/{}/response-actions/challenge-injection-rules",
    .scope = kInVersion,
    .findings = api::Findings::kListed};
inline constexpr Op kGetChallengeInjectionRules = GetSingle("GetChallengeInjectionRules", kChallengeInjectionRules);
inline constexpr Op kUpdateChallengeInjectionRules =
    PutSingle("UpdateChallengeInjectionRules", kChallengeInjectionRules);

inline constexpr Single kChallengeInterceptionRules{
    .path = "/appsec/v1/configs/{}/versions/{}/response-actions/challenge-interception-rules", .scope = kInVersion};
inline constexpr Op kGetChallengeInterceptionRules =
    GetSingle("GetChallengeInterceptionRules", kChallengeInterceptionRules);
inline constexpr Op kUpdateChallengeInterceptionRules =
    PutSingle("UpdateChallengeInterceptionRules", kChallengeInterceptionRules);

inline constexpr Single kClientSideSecurity{
    .path = "/appsec/v1/configs/{}/versions/{}/advanced-settings/client-side-security",
    .scope = kInVersion,
    .no_content = NoContent::kEmptyObject};
inline constexpr Op kGetClientSideSecurity = GetSingle("GetClientSideSecurity", kClientSideSecurity);
inline constexpr Op kUpdateClientSideSecurity = PutSingle("UpdateClientSideSecurity", kClientSideSecurity);

inline constexpr Single kTransactionalEndpointProtection{
    .path = "/appsec/v1/configs/{}/versions/{}/advanced-settings/transactional-endpoint-protection",
    .scope = kInVersion};
inline constexpr Op kGetTransactionalEndpointProtection =
    GetSingle("GetTransactionalEndpointProtection", kTransactionalEndpointProtection);
inline constexpr Op kUpdateTransactionalEndpointProtection =
    PutSingle("UpdateTransactionalEndpointProtection", kTransactionalEndpointProtection);

inline constexpr Single kCustomCode{
    .path = "/appsec/v1/configs/{}/versions/{}/advanced-settings/transactional-endpoint-protection/custom-code",
    .scope = kInVersion,
    .no_content = NoContent::kNothing};
inline constexpr Op kGetCustomCode = GetSingle("GetCustomCode", kCustomCode);
inline constexpr Op kUpdateCustomCode = PutSingle("UpdateCustomCode", kCustomCode);

}  // namespace orbisk::crawlgate
