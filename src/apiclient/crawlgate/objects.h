// The custom bot categories, custom clients and custom-defined bots of a configuration version, which the platform
// names by the IDs that it gives them.
#pragma once

#include "apiclient/crawlgate/client.h"

namespace orbisk::crawlgate {

inline constexpr Collection kCustomBotCategories{.one = "/appsec/v1/configs/{}/versions/{}/custom-bot-categories/{}",
                                                 .scope = kInVersion,
                                                 .id_name = "CategoryID",
                                                 .list_key = "categories",
                                                 .filter_member = "categoryId"};
inline constexpr Op kGetCustomBotCategory = GetOne("GetCustomBotCategory", kCustomBotCategories);
inline constexpr Op kGetCustomBotCategoryList = GetAll("GetCustomBotCategoryList", kCustomBotCategories);
inline constexpr Op kCreateCustomBotCategory = CreateIn("CreateCustomBotCategory", kCustomBotCategories);
inline constexpr Op kUpdateCustomBotCategory = UpdateOne("UpdateCustomBotCategory", kCustomBotCategories);
inline constexpr Op kRemoveCustomBotCategory = RemoveOne("RemoveCustomBotCategory", kCustomBotCategories);

inline constexpr Collection kCustomClients{.one = "/appsec/v1/configs/{}/versions/{}/custom-clients/{}",
                                           .scope = kInVersion,
                                           .id_name = "CustomClientID",
                                           .list_key = "customClients",
                                           .filter_member = "customClientId"};
inline constexpr Op kGetCustomClient = GetOne("GetCustomClient", kCustomClients);
inline constexpr Op kGetCustomClientList = GetAll("GetCustomClientList", kCustomClients);
inline constexpr Op kCreateCustomClient = CreateIn("CreateCustomClient", kCustomClients);
inline constexpr Op kUpdateCustomClient = UpdateOne("UpdateCustomClient", kCustomClients);
inline constexpr Op kRemoveCustomClient = RemoveOne("RemoveCustomClient", kCustomClients);

inline constexpr Collection kCustomDefinedBots{.one = "/appsec/v1/configs/{}/versions/{}/custom-defined-bots/{}",
                                               .scope = kInVersion,
                                               .id_name = "BotID",
                                               .list_key = "bots",
                                               .filter_member = "botId"};
inline constexpr Op kGetCustomDefinedBot = GetOne("GetCustomDefinedBot", kCustomDefinedBots);
inline constexpr Op kGetCustomDefinedBotList = GetAll("GetCustomDefinedBotList", kCustomDefinedBots);
inline constexpr Op kCreateCustomDefinedBot = CreateIn("CreateCustomDefinedBot", kCustomDefinedBots);
inline constexpr Op kUpdateCustomDefinedBot = UpdateOne("UpdateCustomDefinedBot", kCustomDefinedBots);
inline constexpr Op kRemoveCustomDefinedBot = RemoveOne("RemoveCustomDefinedBot", kCustomDefinedBots);

}  // namespace orbisk::crawlgate
