// orbisk_crawlgate_recategorized_orbisk_defined_bot: a bot of the platform's catalogue placed in one of the
// configuration's custom bot categories. The ID is "configID:botID", the bot being the one that the platform answers
// a create with; a change of category is an update.
#include "apiclient/crawlgate/client.h"
#include "core/getters.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "providers/crawlgate/callback.h"
#include "providers/crawlgate/product.h"
#include "providers/crawlgate/resource_id.h"

namespace orbisk::crawlgate_provider {
namespace {

using namespace plugin;
using crawlgate::RecategorizedOrbiskDefinedBotRequest;
using Answer = crawlgate::RecategorizedOrbiskDefinedBotResponse;

constexpr std::string_view kWriter = "RecategorizedOrbiskDefinedBot";

Result<RecategorizedOrbiskDefinedBotRequest> FromID(const ResourceData& d) {
  std::vector<std::string> parts = TRY(splitID(d.Id(), 2, "configID:botID"));
  return RecategorizedOrbiskDefinedBotRequest{.ConfigID = TRY(ParseNumber(parts[0], "configID:botID")),
                                              .BotID = std::move(parts[1])};
}

// INTENDED: the logs name each callback with "Action" behind its name.
Status resourceRecategorizedOrbiskDefinedBotRead(const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = Entered(call, meta, "resourceRecategorizedOrbiskDefinedBotReadAction");
  const RecategorizedOrbiskDefinedBotRequest bot = TRY(FromID(d));
  const int version = TRY(getLatestConfigVersion(ctx, static_cast<int>(bot.ConfigID), meta));
  const auto answer = TRY(Logged(ctx, "GetRecategorizedOrbiskDefinedBot",
                                 Client(meta).GetRecategorizedOrbiskDefinedBot(
                                     ctx, {.ConfigID = bot.ConfigID, .Version = version, .ID = bot.BotID})));
  TRY(d.SetRecord(bot));
  return d.SetRecord(answer);
}

// The bot that the answer names, or, where it names none, the one just sent.
std::string AnsweredBot(const Answer& answer, const std::string& sent) {
  return answer.BotID.empty() ? sent : answer.BotID;
}

Status resourceRecategorizedOrbiskDefinedBotCreate(const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = Entered(call, meta, "resourceRecategorizedOrbiskDefinedBotCreateAction");
  const int config = TRY(GetConfigID(d));
  RecategorizedOrbiskDefinedBotRequest bot = TRY(GetRecord<RecategorizedOrbiskDefinedBotRequest>(d));
  const int version = TRY(getModifiableConfigVersion(ctx, config, kWriter, meta));
  bot.ConfigID = config;
  bot.Version = version;
  const auto answer = TRY(
      Logged(ctx, "CreateRecategorizedOrbiskDefinedBot", Client(meta).CreateRecategorizedOrbiskDefinedBot(ctx, bot)));
  d.SetId(fmt::format("{}:{}", bot.ConfigID, AnsweredBot(answer, bot.BotID)));
  return resourceRecategorizedOrbiskDefinedBotRead(ctx, d, meta);
}

Status resourceRecategorizedOrbiskDefinedBotUpdate(const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = Entered(call, meta, "resourceRecategorizedOrbiskDefinedBotUpdateAction");
  RecategorizedOrbiskDefinedBotRequest bot = TRY(FromID(d));
  bot.Version = TRY(getModifiableConfigVersion(ctx, static_cast<int>(bot.ConfigID), kWriter, meta));
  bot.CategoryID = TRY(
      AsWritten(GetStringValue("category_id", d), "category_id", d));  // The bot is the ID's, whatever `bot_id` holds.
  TRY(Logged(ctx, "UpdateRecategorizedOrbiskDefinedBot", Client(meta).UpdateRecategorizedOrbiskDefinedBot(ctx, bot)));
  return resourceRecategorizedOrbiskDefinedBotRead(ctx, d, meta);
}

Status resourceRecategorizedOrbiskDefinedBotDelete(const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = Entered(call, meta, "resourceRecategorizedOrbiskDefinedBotDeleteAction");
  const RecategorizedOrbiskDefinedBotRequest bot = TRY(FromID(d));
  const int version = TRY(getModifiableConfigVersion(ctx, static_cast<int>(bot.ConfigID), kWriter, meta));
  return Logged(ctx, "RemoveRecategorizedOrbiskDefinedBot",
                Client(meta).RemoveRecategorizedOrbiskDefinedBot(
                    ctx, {.ConfigID = bot.ConfigID, .Version = version, .ID = bot.BotID}));
}

Resource Define() {
  return {
      .schema = {{"config_id", Int()
                                   .Required()
                                   .RefusesBlank()
                                   .Field(&RecategorizedOrbiskDefinedBotRequest::ConfigID, Only::kToState)
                                   .Description(kConfigIDText)},
                 {"bot_id", String()
                                .Required()
                                .RefusesBlank()
                                .Field(&RecategorizedOrbiskDefinedBotRequest::BotID, {.present = true})
                                .Description("ID of the defined bot to recategorize")},
                 {"category_id", String()
                                     .Required()
                                     .RefusesBlank()
                                     .Field(&RecategorizedOrbiskDefinedBotRequest::CategoryID,
                                            {.way = Only::kToRecord, .present = true})
                                     .Field(&Answer::CategoryID, Only::kToState)
                                     .Description("ID of the custom bot category that receives the bot")}},
      .create = resourceRecategorizedOrbiskDefinedBotCreate,
      .read = resourceRecategorizedOrbiskDefinedBotRead,
      .update = resourceRecategorizedOrbiskDefinedBotUpdate,
      .remove = resourceRecategorizedOrbiskDefinedBotDelete,
      .import = ImportStatePassthrough,
      .customize_diff = VerifyIDsUnchanged({"config_id", "bot_id"}),
      .description = fmt::format("A bot of the platform's catalogue placed in one of a security configuration's custom "
                                 "bot categories, {}; a destroy removes it.",
                                 kVersionsText),
      .log = {kLogTag, "resourceRecategorizedOrbiskDefinedBot"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewRecategorizedBotResource() { return Build(Define); }

}  // namespace orbisk::crawlgate_provider
