// orbisk_crawlgate_orbisk_bot_category_action, orbisk_crawlgate_custom_bot_category_action,
// orbisk_crawlgate_bot_detection_action and orbisk_crawlgate_transactional_endpoint: a family of documents that a
// security policy keeps for each category, detection or API operation. The ID is "configID:policyID:objectID".
//
// Every write puts the object's ID into the document and is read back from the platform directly; a refresh or an
// import reads through the lookup that fetches the policy's whole list once. The actions exist for every category and
// detection, so a create writes one and a destroy only forgets it; a transactional endpoint is created and removed.
#include <array>

#include "apiclient/crawlgate/policy.h"
#include "core/getters.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "providers/crawlgate/callback.h"
#include "providers/crawlgate/documents.h"
#include "providers/crawlgate/lookups.h"
#include "providers/crawlgate/product.h"
#include "providers/crawlgate/resource_id.h"

namespace orbisk::crawlgate_provider {
namespace {

using namespace plugin;
using crawlgate::Op;

enum Step { kCreate, kRead, kUpdate, kDelete };

struct PolicyDocument {
  std::string_view name;
  std::string_view log;
  std::string_view document;  // The attribute that holds the JSON.
  std::string_view id_attribute;
  std::string_view names;   // What the ID names, for its description.
  std::string_view id_key;  // The document's member that names it.
  std::string_view form;
  std::string_view writer;  // How the version's log names the writer.
  const Op* create;         // Where the platform creates the object; else a create writes it as an update does.
  const Op* get;
  const Op* update;
  const Op* remove;  // Where the platform removes the object; else a destroy only forgets it.
  Lookup lookup;
  std::array<std::string_view, 4> logs;  // Each step's log name; the read's serves when a write reads back.
  std::string_view create_call;          // How a failed create, update and direct read are logged.
  std::string_view update_call;
  std::string_view read_call;
  std::string_view remove_call;
  std::string_view forgotten;    // What a destroy that only forgets logs.
  bool id_may_be_empty = false;  // A create goes on without it, and the client refuses the write.
};

constexpr PolicyDocument kDocuments[] = {
    {.name = "orbisk_crawlgate_orbisk_bot_category_action",
     .log = "resourceOrbiskBotCategoryAction",
     .document = "orbisk_bot_category_action",
     .id_attribute = "category_id",
     .names = "a bot category of the platform's catalogue",
     .id_key = "categoryId",
     .form = "configID:securityPolicyID:categoryID",
     .writer = "orbiskBotCategoryAction",
     .get = &crawlgate::kGetOrbiskBotCategoryAction,
     .update = &crawlgate::kUpdateOrbiskBotCategoryAction,
     .lookup = Lookup::getOrbiskBotCategoryAction,
     .logs = {"resourceOrbiskBotCategoryActionCreate", "resourceOrbiskBotCategoryActionRead",
              "resourceOrbiskBotCategoryActionUpdate", "resourceOrbiskBotCategoryActionDelete"},
     .create_call = "UpdateOrbiskBotCategoryAction",
     .update_call = "UpdateOrbiskBotCategoryAction",
     .read_call = "GetOrbiskBotCategoryAction",
     .forgotten = "Crawlgate API does not support orbisk bot category action deletion - resource will only be removed "
                  "from state"},
    {.name = "orbisk_crawlgate_custom_bot_category_action",
     .log = "resourceCustomBotCategoryAction",
     .document = "custom_bot_category_action",
     .id_attribute = "category_id",
     .names = "one of the configuration's custom bot categories",
     .id_key = "categoryId",
     .form = "configID:securityPolicyID:categoryID",
     .writer = "customBotCategoryAction",
     .get = &crawlgate::kGetCustomBotCategoryAction,
     .update = &crawlgate::kUpdateCustomBotCategoryAction,
     .lookup = Lookup::getCustomBotCategoryAction,
     .logs = {"resourceCustomBotCategoryActionCreate", "resourceCustomBotCategoryActionRead",
              "resourceCustomBotCategoryActionUpdate", "resourceCustomBotCategoryActionDelete"},
     .create_call = "request",
     .update_call = "request",
     .read_call = "GetCustomBotCategoryAction",
     .forgotten = "Crawlgate API does not support custom bot category action deletion - resource will only be removed "
                  "from state",
     .id_may_be_empty = true},
    {.name = "orbisk_crawlgate_bot_detection_action",
     .log = "resourceBotDetectionAction",
     .document = "bot_detection_action",
     .id_attribute = "detection_id",
     .names = "a bot detection of the platform's catalogue",
     .id_key = "detectionId",
     .form = "configID:securityPolicyID:botDetectionID",
     .writer = "botDetectionAction",
     .get = &crawlgate::kGetBotDetectionAction,
     .update = &crawlgate::kUpdateBotDetectionAction,
     .lookup = Lookup::getBotDetectionAction,
     .logs = {"resourceBotDetectionActionCreate", "resourceBotDetectionActionRead", "resourceBotDetectionActionUpdate",
              "resourceBotDetectionActionDelete"},
     .create_call = "request",
     .update_call = "request",
     .read_call = "GetBotDetectionAction",
     // INTENDED: the platform's word for it, "category" included.
     .forgotten = "Crawlgate API does not support bot detection category action deletion - resource will only be "
                  "removed from state"},
    {.name = "orbisk_crawlgate_transactional_endpoint",
     .log = "resourceTransactionalEndpoint",
     .document = "transactional_endpoint",
     .id_attribute = "operation_id",
     .names = "the API operation whose requests are protected",
     .id_key = "operationId",
     .form = "configID:securityPolicyID:operationID",
     .writer = "TransactionalEndpoint",
     .create = &crawlgate::kCreateTransactionalEndpoint,
     .get = &crawlgate::kGetTransactionalEndpoint,
     .update = &crawlgate::kUpdateTransactionalEndpoint,
     .remove = &crawlgate::kRemoveTransactionalEndpoint,
     .lookup = Lookup::getTransactionalEndpoint,
     // INTENDED: its logs name each step with "Action" behind it.
     .logs = {"resourceTransactionalEndpointCreateAction", "resourceTransactionalEndpointReadAction",
              "resourceTransactionalEndpointUpdateAction", "resourceTransactionalEndpointDeleteAction"},
     .create_call = "CreateTransactionalEndpoint",
     .update_call = "UpdateTransactionalEndpoint",
     .read_call = "GetTransactionalEndpoint",
     .remove_call = "RemoveTransactionalEndpoint"},
};

Result<crawlgate::Request> FromID(const ResourceData& d, const PolicyDocument& kind) {
  std::vector<std::string> parts = TRY(splitID(d.Id(), 3, kind.form));
  return crawlgate::Request{.ConfigID = TRY(ParseNumber(parts[0], kind.form)),
                            .SecurityPolicyID = std::move(parts[1]),
                            .ID = std::move(parts[2])};
}

// Writes read the platform itself, since the lookup's list may have been fetched before the write.
Status ReadDocument(const PolicyDocument& kind, const Context& call, ResourceData& d, const Meta& meta, bool cached) {
  const Context ctx = Entered(call, meta, kind.logs[kRead]);
  crawlgate::Request request = TRY(FromID(d, kind));
  request.Version = TRY(getLatestConfigVersion(ctx, static_cast<int>(request.ConfigID), meta));
  Json document = cached ? TRY(LookUp(ctx, kind.lookup, request, meta))
                         : TRY(Logged(ctx, kind.read_call, Client(meta).Document(ctx, *kind.get, request)));
  document.Erase(kind.id_key);
  TRY(d.SetRecord(request));
  return SetAttrs(d, {{std::string(kind.document), EncodeDocument(document)}});
}

Status Read(const PolicyDocument& kind, const Context& ctx, ResourceData& d, const Meta& meta) {
  return ReadDocument(kind, ctx, d, meta, true);
}

// The ID that a create gives, or, where the answer names none, the one that it was sent.
std::string CreatedID(const Json& answer, const PolicyDocument& kind, const std::string& sent) {
  const Json& id = answer[kind.id_key];
  return id.IsString() && !id.String().empty() ? id.String() : sent;
}

Status Create(const PolicyDocument& kind, const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = Entered(call, meta, kind.logs[kCreate]);
  const int config = TRY(GetConfigID(d));
  // A missing policy is told of before a missing object, both before the version is chosen, which may clone one.
  TRY(AsWritten(GetStringValue("security_policy_id", d), "security_policy_id", d));
  crawlgate::Request request = TRY(GetRecord<crawlgate::Request>(d));
  request.JsonPayload = TRY(getJSONPayload(d, kind.document, kind.id_key, request.ID));
  const int version = TRY(getModifiableConfigVersion(ctx, config, kind.writer, meta));
  request.ConfigID = config;
  request.Version = version;
  const Op& write = kind.create ? *kind.create : *kind.update;
  const Json answer = TRY(Logged(ctx, kind.create_call, Client(meta).Document(ctx, write, request)));
  if (kind.create) request.ID = CreatedID(answer, kind, request.ID);
  d.SetId(fmt::format("{}:{}:{}", request.ConfigID, request.SecurityPolicyID, request.ID));
  return ReadDocument(kind, ctx, d, meta, false);
}

Status Update(const PolicyDocument& kind, const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = Entered(call, meta, kind.logs[kUpdate]);
  crawlgate::Request request = TRY(FromID(d, kind));
  request.JsonPayload =
      TRY(getJSONPayload(d, kind.document, kind.id_key, request.ID));  // Before the version is chosen.
  request.Version = TRY(getModifiableConfigVersion(ctx, static_cast<int>(request.ConfigID), kind.writer, meta));
  TRY(Logged(ctx, kind.update_call, Client(meta).Document(ctx, *kind.update, request)));
  return ReadDocument(kind, ctx, d, meta, false);
}

Status Delete(const PolicyDocument& kind, const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = Entered(call, meta, kind.logs[kDelete]);
  if (!kind.remove) {
    ctx.Log().Info("{}", kind.forgotten);
    return {};
  }
  crawlgate::Request request = TRY(FromID(d, kind));
  request.Version = TRY(getModifiableConfigVersion(ctx, static_cast<int>(request.ConfigID), kind.writer, meta));
  return Logged(ctx, kind.remove_call, Client(meta).Remove(ctx, *kind.remove, request));
}

std::string DocumentText(const PolicyDocument& kind) {
  return fmt::format(R"(The {}, as the JSON text of an object whose members are the platform's. Every write sets )"
                     R"(its "{}" to `{}`, and the state leaves that out)",
                     Words(kind.name), kind.id_key, kind.id_attribute);
}

Resource Define(const PolicyDocument& kind) {
  const auto bind = RowCallbacks(kind);
  return {
      .schema = {{"config_id", Int()
                                   .Required()
                                   .RefusesBlank()
                                   .Field(&crawlgate::Request::ConfigID, Only::kToState)
                                   .Description(kConfigIDText)},
                 {"security_policy_id", String()
                                            .Required()
                                            .RefusesBlank()
                                            .Field(&crawlgate::Request::SecurityPolicyID, {.present = true})
                                            .Description(kPolicyIDText)},
                 {std::string(kind.id_attribute),
                  String()
                      .Required()
                      .Field(&crawlgate::Request::ID, {.present = !kind.id_may_be_empty})
                      .Description(fmt::format("The ID of {}", kind.names))},
                 {std::string(kind.document), DocumentAttribute().Description(DocumentText(kind))}},
      .create = bind(Create),
      .read = bind(Read),
      .update = bind(Update),
      .remove = bind(Delete),
      .import = ImportStatePassthrough,
      .customize_diff = VerifyIDsUnchanged({"config_id", "security_policy_id", kind.id_attribute},
                                           kind.remove ? Destroy::kDeletes : Destroy::kForgets),
      .description = fmt::format("The {} that `{}` names in a security policy, as one JSON document whose members are "
                                 "the platform's, {}; a destroy {}.",
                                 Words(kind.name), kind.id_attribute, kVersionsText,
                                 kind.remove ? "removes it" : "only forgets it, since the platform keeps one for each"),
      .log = {kLogTag, kind.log},
  };
}

}  // namespace

constinit const tf::Listing<tf::ResourceType> kPolicyDocumentResources = plugin::kFamily<kDocuments, Define>;

}  // namespace orbisk::crawlgate_provider
