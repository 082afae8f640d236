// The custom bot categories, custom clients and custom-defined bots of a configuration version, which the platform
// names by the IDs that it gives them.
#pragma once

#include "apiclient/crawlgate/client.h"

namespace orbisk::crawlgate {

inline constexpr Op kGetCustomBotCategory{.name = "GetCustomBotCategory",
                                          .method = "GET",
                                          .path = "/appsec/v1/configs/{}/versions/{}/custom-bot-categories/{}",
                                          .needs = kInVersion | kId,
                                          .id_name = "CategoryID"};
inline constexpr Op kGetCustomBotCategoryList{.name = "GetCustomBotCategoryList",
                                              .method = "GET",
                                              .path = "/appsec/v1/configs/{}/versions/{}/custom-bot-categories",
                                              .needs = kInVersion,
                                              .id_name = "CategoryID",
                                              .list_key = "categories",
                                              .filter_member = "categoryId"};
inline constexpr Op kCreateCustomBotCategory{.name = "CreateCustomBotCategory",
                                             .method = "POST",
                                             .path = kGetCustomBotCategoryList.path,
                                             .needs = kInVersion | kPayload};
inline constexpr Op kUpdateCustomBotCategory{.name = "UpdateCustomBotCategory",
                                             .method = "PUT",
                                             .path = kGetCustomBotCategory.path,
                                             .needs = kInVersion | kId | kPayload,
                                             .id_name = "CategoryID"};
inline constexpr Op kRemoveCustomBotCategory{.name = "RemoveCustomBotCategory",
                                             .method = "DELETE",
                                             .path = kGetCustomBotCategory.path,
                                             .needs = kInVersion | kId,
                                             .id_name = "CategoryID"};

inline constexpr Op kGetCustomClient{.name = "GetCustomClient",
                                     .method = "GET",
                                     .path = "/appsec/v1/configs/{}/versions/{}/custom-clients/{}",
                                     .needs = kInVersion | kId,
                                     .id_name = "CustomClientID"};
inline constexpr Op kGetCustomClientList{.name = "GetCustomClientList",
                                         .method = "GET",
                                         .path = "/appsec/v1/configs/{}/versions/{}/custom-clients",
                                         .needs = kInVersion,
                                         .id_name = "CustomClientID",
                                         .list_key = "customClients",
                                         .filter_member = "customClientId"};
inline constexpr Op kCreateCustomClient{
    .name = "CreateCustomClient", .method = "POST", .path = kGetCustomClientList.path, .needs = kInVersion | kPayload};
inline constexpr Op kUpdateCustomClient{.name = "UpdateCustomClient",
                                        .method = "PUT",
                                        .path = kGetCustomClient.path,
                                        .needs = kInVersion | kId | kPayload,
                                        .id_name = "CustomClientID"};
inline constexpr Op kRemoveCustomClient{.name = "RemoveCustomClient",
                                        .method = "DELETE",
                                        .path = kGetCustomClient.path,
                                        .needs = kInVersion | kId,
                                        .id_name = "CustomClientID"};

inline constexpr Op kGetCustomDefinedBot{.name = "GetCustomDefinedBot",
                                         .method = "GET",
                                         .path = "/appsec/v1/configs/{}/versions/{}/custom-defined-bots/{}",
                                         .needs = kInVersion | kId,
                                         .id_name = "BotID"};
inline constexpr Op kGetCustomDefinedBotList{.name = "GetCustomDefinedBotList",
                                             .method = "GET",
                                             .path = "/appsec/v1/configs/{}/versions/{}/custom-defined-bots",
                                             .needs = kInVersion,
                                             .id_name = "BotID",
                                             .list_key = "bots",
                                             .filter_member = "botId"};
inline constexpr Op kCreateCustomDefinedBot{.name = "CreateCustomDefinedBot",
                                            .method = "POST",
                                            .path = kGetCustomDefinedBotList.path,
                                            .needs = kInVersion | kPayload};
inline constexpr Op kUpdateCustomDefinedBot{.name = "UpdateCustomDefinedBot",
                                            .method = "PUT",
                                            .path = kGetCustomDefinedBot.path,
                                            .needs = kInVersion | kId | kPayload,
                                            .id_name = "BotID"};
inline constexpr Op kRemoveCustomDefinedBot{.name = "RemoveCustomDefinedBot",
                                            .method = "DELETE",
                                            .path = kGetCustomDefinedBot.path,
                                            .needs = kInVersion | kId,
                                            .id_name = "BotID"};

}  // namespace orbisk::crawlgate
