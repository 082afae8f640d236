// What one security policy of a configuration version holds: its actions on bot categories and detections, its
// settings documents, and the bot protection of its transactional endpoints.
#pragma once

#include "apiclient/crawlgate/client.h"

namespace orbisk::crawlgate {

inline constexpr Op kGetOrbiskBotCategoryAction{
    .name = "GetOrbiskBotCategoryAction",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/orbisk-bot-category-actions/{}",
    .needs = kInPolicy | kId,
    .id_name = "CategoryID"};
inline constexpr Op kGetOrbiskBotCategoryActionList{
    .name = "GetOrbiskBotCategoryActionList",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/orbisk-bot-category-actions",
    .needs = kInPolicy,
    .id_name = "CategoryID",
    .list_key = "actions",
    .filter_member = "categoryId"};
inline constexpr Op kUpdateOrbiskBotCategoryAction{.name = "UpdateOrbiskBotCategoryAction",
                                                   .method = "PUT",
                                                   .path = kGetOrbiskBotCategoryAction.path,
                                                   .needs = kInPolicy | kId | kPayload,
                                                   .id_name = "CategoryID"};

inline constexpr Op kGetBotDetectionAction{
    .name = "GetBotDetectionAction",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/bot-detection-actions/{}",
    .needs = kInPolicy | kId,
    .id_name = "DetectionID"};
inline constexpr Op kGetBotDetectionActionList{
    .name = "GetBotDetectionActionList",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/bot-detection-actions",
    .needs = kInPolicy,
    .id_name = "DetectionID",
    .list_key = "actions",
    .filter_member = "detectionId"};
inline constexpr Op kUpdateBotDetectionAction{.name = "UpdateBotDetectionAction",
                                              .method = "PUT",
                                              .path = kGetBotDetectionAction.path,
                                              .needs = kInPolicy | kId | kPayload,
                                              .id_name = "DetectionID"};

inline constexpr Op kGetCustomBotCategoryAction{
    .name = "GetCustomBotCategoryAction",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/custom-bot-category-actions/{}",
    .needs = kInPolicy | kId,
    .id_name = "CategoryID"};
inline constexpr Op kGetCustomBotCategoryActionList{
    .name = "GetCustomBotCategoryActionList",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/custom-bot-category-actions",
    .needs = kInPolicy,
    .id_name = "CategoryID",
    .list_key = "actions",
    .filter_member = "categoryId"};
inline constexpr Op kUpdateCustomBotCategoryAction{.name = "UpdateCustomBotCategoryAction",
                                                   .method = "PUT",
                                                   .path = kGetCustomBotCategoryAction.path,
                                                   .needs = kInPolicy | kId | kPayload,
                                                   .id_name = "CategoryID"};

inline constexpr Op kGetBotCategoryException{
    .name = "GetBotCategoryException",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/transactional-endpoints/bot-protection-exceptions",
    .needs = kInPolicy};
inline constexpr Op kUpdateBotCategoryException{.name = "UpdateBotCategoryException",
                                                .method = "PUT",
                                                .path = kGetBotCategoryException.path,
                                                .needs = kInPolicy | kPayload};

inline constexpr Op kGetBotManagementSetting{
    .name = "GetBotManagementSetting",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/bot-management-settings",
    .needs = kInPolicy};
inline constexpr Op kUpdateBotManagementSetting{.name = "UpdateBotManagementSetting",
                                                .method = "PUT",
                                                .path = kGetBotManagementSetting.path,
                                                .needs = kInPolicy | kPayload};

inline constexpr Op kGetJavascriptInjection{
    .name = "GetJavascriptInjection",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/javascript-injection",
    .needs = kInPolicy};
inline constexpr Op kUpdateJavascriptInjection{.name = "UpdateJavascriptInjection",
                                               .method = "PUT",
                                               .path = kGetJavascriptInjection.path,
                                               .needs = kInPolicy | kPayload};

// A create names its operation inside the document, as "operationId".
inline constexpr Op kGetTransactionalEndpoint{
    .name = "GetTransactionalEndpoint",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/transactional-endpoints/bot-protection/{}",
    .needs = kInPolicy | kId,
    .id_name = "OperationID"};
inline constexpr Op kGetTransactionalEndpointList{
    .name = "GetTransactionalEndpointList",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/transactional-endpoints/bot-protection",
    .needs = kInPolicy,
    .id_name = "OperationID",
    .list_key = "operations",
    .filter_member = "operationId"};
inline constexpr Op kCreateTransactionalEndpoint{.name = "CreateTransactionalEndpoint",
                                                 .method = "POST",
                                                 .path = kGetTransactionalEndpointList.path,
                                                 .needs = kInPolicy | kPayload};
inline constexpr Op kUpdateTransactionalEndpoint{.name = "UpdateTransactionalEndpoint",
                                                 .method = "PUT",
                                                 .path = kGetTransactionalEndpoint.path,
                                                 .needs = kInPolicy | kId | kPayload,
                                                 .id_name = "OperationID"};
inline constexpr Op kRemoveTransactionalEndpoint{.name = "RemoveTransactionalEndpoint",
                                                 .method = "DELETE",
                                                 .path = kGetTransactionalEndpoint.path,
                                                 .needs = kInPolicy | kId,
                                                 .id_name = "OperationID"};

}  // namespace orbisk::crawlgate
