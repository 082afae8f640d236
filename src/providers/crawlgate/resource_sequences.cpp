// orbisk_crawlgate_custom_bot_category_sequence and orbisk_crawlgate_custom_client_sequence: the order of a
// configuration's custom bot categories, and of its custom clients, which every version holds once. The ID is the
// configuration's; a create and an update write the whole list, and a destroy only forgets it.
#include "core/getters.h"
#include "core/refused_values.h"
#include "providers/crawlgate/callback.h"
#include "providers/crawlgate/documents.h"
#include "providers/crawlgate/product.h"
#include "providers/crawlgate/resource_id.h"

namespace orbisk::crawlgate_provider {
namespace {

using namespace plugin;

using Sequence = std::vector<std::string>;

struct SequenceKind {
  std::string_view name;
  std::string_view log;
  std::string_view list;  // The attribute.
  std::string_view writer;
  std::string_view write_call;
  std::string_view read_call;
  std::string_view forgotten;
  Result<Sequence> (*write)(const Context& ctx, const Meta& meta, const crawlgate::SequenceRequest& request);
  Result<Sequence> (*read)(const Context& ctx, const Meta& meta, const crawlgate::Request& request);
};

Result<Sequence> WriteCategories(const Context& ctx, const Meta& meta, const crawlgate::SequenceRequest& request) {
  return TRY(Client(meta).UpdateCustomBotCategorySequence(ctx, request)).Sequence;
}

Result<Sequence> ReadCategories(const Context& ctx, const Meta& meta, const crawlgate::Request& request) {
  return TRY(Client(meta).GetCustomBotCategorySequence(ctx, request)).Sequence;
}

// The platform's report on the order is not the user's concern: a write that it accepted has succeeded.
Result<Sequence> WriteClients(const Context& ctx, const Meta& meta, const crawlgate::SequenceRequest& request) {
  return TRY(Client(meta).UpdateCustomClientSequence(ctx, request)).Sequence;
}

Result<Sequence> ReadClients(const Context& ctx, const Meta& meta, const crawlgate::Request& request) {
  return TRY(Client(meta).GetCustomClientSequence(ctx, request)).Sequence;
}

constexpr SequenceKind kKinds[] = {
    {.name = "orbisk_crawlgate_custom_bot_category_sequence",
     .log = "resourceCustomBotCategorySequence",
     .list = "category_ids",
     .writer = "customBotCategorySequence",
     .write_call = "UpdateCustomBotCategorySequence",
     .read_call = "GetCustomBotCategorySequence",
     .forgotten = "Crawlgate API does not support custom bot category sequence deletion - resource will only be "
                  "removed from state",
     .write = WriteCategories,
     .read = ReadCategories},
    {.name = "orbisk_crawlgate_custom_client_sequence",
     .log = "resourceCustomClientSequence",
     .list = "custom_client_ids",
     .writer = "customClientSequence",
     .write_call = "UpdateCustomClientSequence",
     .read_call = "GetCustomClientSequence",
     .forgotten = "Crawlgate API does not support custom client sequence deletion - resource will only be removed "
                  "from state",
     .write = WriteClients,
     .read = ReadClients},
};

std::string LogName(const SequenceKind& kind, std::string_view step) {
  return std::string(kind.log) + std::string(step);
}

Status Read(const SequenceKind& kind, const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = Entered(call, meta, LogName(kind, "Read"));
  const int config = TRY(ParseNumber(d.Id(), "configID"));
  const int version = TRY(getLatestConfigVersion(ctx, config, meta));
  const crawlgate::Request request{.ConfigID = config, .Version = version};
  const Sequence sequence = TRY(Logged(ctx, kind.read_call, kind.read(ctx, meta, request)));
  TRY(d.SetRecord(request));
  return d.SetRecord(crawlgate::SequenceRequest{.Sequence = sequence});
}

// Every ID as it is given, in order, duplicates included.
Status Write(const SequenceKind& kind, const Context& ctx, const ResourceData& d, const Meta& meta, int config) {
  // Before the version is chosen, which may clone a live one.
  crawlgate::SequenceRequest request = TRY(GetRecord<crawlgate::SequenceRequest>(d));
  const int version = TRY(getModifiableConfigVersion(ctx, config, kind.writer, meta));
  request.ConfigID = config;
  request.Version = version;
  return Logged(ctx, kind.write_call, kind.write(ctx, meta, request)).status();
}

Status Create(const SequenceKind& kind, const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = Entered(call, meta, LogName(kind, "Create"));
  const int config = TRY(GetConfigID(d));
  TRY(Write(kind, ctx, d, meta, config));
  d.SetId(std::to_string(config));
  return Read(kind, ctx, d, meta);
}

// The configuration is the attribute's, which the plan keeps equal to the ID's.
Status Update(const SequenceKind& kind, const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = Entered(call, meta, LogName(kind, "Update"));
  TRY(Write(kind, ctx, d, meta, TRY(GetConfigID(d))));
  return Read(kind, ctx, d, meta);
}

Status Delete(const SequenceKind& kind, const Context& call, ResourceData&, const Meta& meta) {
  Entered(call, meta, LogName(kind, "Delete")).Log().Info("{}", kind.forgotten);
  return {};
}

Resource Define(const SequenceKind& kind) {
  const auto bind = RowCallbacks(kind);
  return {
      .schema = {{"config_id", Int()
                                   .Required()
                                   .RefusesBlank()
                                   .Field(&crawlgate::Request::ConfigID, Only::kToState)
                                   .Description(kConfigIDText)},
                 {std::string(kind.list), ListOf(String())
                                              .Required()
                                              .RefusesBlank()
                                              .Field(&crawlgate::SequenceRequest::Sequence, {.present = true})
                                              .Description(SequenceText(kind.name))}},
      .create = bind(Create),
      .read = bind(Read),
      .update = bind(Update),
      .remove = bind(Delete),
      .import = ImportStatePassthrough,
      .customize_diff = VerifyIDsUnchanged({"config_id"}, Destroy::kForgets),
      .description = fmt::format("The {} of a security configuration, the IDs in `{}` in order, {}; a destroy only "
                                 "forgets it.",
                                 Words(kind.name), kind.list, kVersionsText),
      .log = {kLogTag, kind.log},
  };
}

}  // namespace

constinit const tf::Listing<tf::ResourceType> kSequenceResources = plugin::kFamily<kKinds, Define>;

}  // namespace orbisk::crawlgate_provider
