// What the platform knows of bots, whatever the configuration. Their filters are names, and they check nothing.
#pragma once

#include "apiclient/crawlgate/client.h"

namespace orbisk::crawlgate {

// Defines the constant rows for catalogues that belong to no configuration, so their paths have no
// placeholders and their needs stay 0. The three list rows go through Client::List, which fetches
// the whole catalogue and then keeps the elements whose filter member equals Request::ID; here
// that ID holds a name, and a blank one keeps everything.
inline constexpr Op kGetOrbiskBotCategoryList{.name = "GetOrbiskBotCategoryList",
                                              .method = "GET",
                                              .path = "/appsec/v1/orbisk-bot-categories",
                                              .id_name = "CategoryName",
                                              .list_key = "categories",
                                              .filter_member = "categoryName"};
inline constexpr Op kGetOrbiskDefinedBotList{.name = "GetOrbiskDefinedBotList",
                                             .method = "GET",
                                             .path = "/appsec/v1/orbisk-defined-bots",
                                             .id_name = "BotName",
                                             .list_key = "bots",
                                             .filter_member = "botName"};
// The comparison is exact, so a detection name that differs only in case gives no list.
inline constexpr Op kGetBotDetectionList{.name = "GetBotDetectionList",
                                         .method = "GET",
                                         .path = "/appsec/v1/bot-detections",
                                         .id_name = "DetectionName",
                                         .list_key = "detections",
                                         .filter_member = "detectionName"};
// Has no list key or filter, so it belongs with Client::Document, which returns the whole answer
// and requires it to be a JSON object.
inline constexpr Op kGetBotAnalyticsCookieValues{
    .name = "GetBotAnalyticsCookieValues", .method = "GET", .path = "/appsec/v1/bot-analytics-cookie/values"};

}  // namespace orbisk::crawlgate
