// What one security policy of a configuration version holds: its actions on bot categories and detections, its
// settings documents, and the bot protection of its transactional endpoints.
#pragma once

#include "apiclient/crawlgate/client.h"

namespace orbisk::crawlgate {

inline constexpr Collection kOrbiskBotCategoryActions{
    .one = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/orbisk-bot-category-actions/{}",
    .scope = kInPolicy,
    .id_name = "CategoryID",
    .list_key = "actions",
    .filter_member = "categoryId"};
inline constexpr Op kGetOrbiskBotCategoryAction = GetOne("GetOrbiskBotCategoryAction", kOrbiskBotCategoryActions);
inline constexpr Op kGetOrbiskBotCategoryActionList =
    GetAll("GetOrbiskBotCategoryActionList", kOrbiskBotCategoryActions);
inline constexpr Op kUpdateOrbiskBotCategoryAction =
    UpdateOne("UpdateOrbiskBotCategoryAction", kOrbiskBotCategoryActions);

inline constexpr Collection kBotDetectionActions{
    .one = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/bot-detection-actions/{}",
    .scope = kInPolicy,
    .id_name = "DetectionID",
    .list_key = "actions",
    .filter_member = "detectionId"};
inline constexpr Op kGetBotDetectionAction = GetOne("GetBotDetectionAction", kBotDetectionActions);
inline constexpr Op kGetBotDetectionActionList = GetAll("GetBotDetectionActionList", kBotDetectionActions);
inline constexpr Op kUpdateBotDetectionAction = UpdateOne("UpdateBotDetectionAction", kBotDetectionActions);

inline constexpr Collection kCustomBotCategoryActions{
    .one = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/custom-bot-category-actions/{}",
    .scope = kInPolicy,
    .id_name = "CategoryID",
    .list_key = "actions",
    .filter_member = "categoryId"};
inline constexpr Op kGetCustomBotCategoryAction = GetOne("GetCustomBotCategoryAction", kCustomBotCategoryActions);
inline constexpr Op kGetCustomBotCategoryActionList =
    GetAll("GetCustomBotCategoryActionList", kCustomBotCategoryActions);
inline constexpr Op kUpdateCustomBotCategoryAction =
    UpdateOne("UpdateCustomBotCategoryAction", kCustomBotCategoryActions);

inline constexpr Single kBotCategoryException{
    .path = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/transactional-endpoints/bot-protection-exceptions",
    .scope = kInPolicy};
inline constexpr Op kGetBotCategoryException = GetSingle("GetBotCategoryException", kBotCategoryException);
inline constexpr Op kUpdateBotCategoryException = PutSingle("UpdateBotCategoryException", kBotCategoryException);

inline constexpr Single kBotManagementSetting{
    .path = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/bot-management-settings", .scope = kInPolicy};
inline constexpr Op kGetBotManagementSetting = GetSingle("GetBotManagementSetting", kBotManagementSetting);
inline constexpr Op kUpdateBotManagementSetting = PutSingle("UpdateBotManagementSetting", kBotManagementSetting);

inline constexpr Single kJavascriptInjection{
    .path = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/javascript-injection", .scope = kInPolicy};
inline constexpr Op kGetJavascriptInjection = GetSingle("GetJavascriptInjection", kJavascriptInjection);
inline constexpr Op kUpdateJavascriptInjection = PutSingle("UpdateJavascriptInjection", kJavascriptInjection);

// A create names its operation inside the document, as "operationId".
inline constexpr Collection kTransactionalEndpoints{
    .one = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/transactional-endpoints/bot-protection/{}",
    .scope = kInPolicy,
    .id_name = "OperationID",
    .list_key = "operations",
    .filter_member = "operationId"};
inline constexpr Op kGetTransactionalEndpoint = GetOne("GetTransactionalEndpoint", kTransactionalEndpoints);
inline constexpr Op kGetTransactionalEndpointList = GetAll("GetTransactionalEndpointList", kTransactionalEndpoints);
inline constexpr Op kCreateTransactionalEndpoint = CreateIn("CreateTransactionalEndpoint", kTransactionalEndpoints);
inline constexpr Op kUpdateTransactionalEndpoint = UpdateOne("UpdateTransactionalEndpoint", kTransactionalEndpoints);
inline constexpr Op kRemoveTransactionalEndpoint = RemoveOne("RemoveTransactionalEndpoint", kTransactionalEndpoints);

}  // namespace orbisk::crawlgate
