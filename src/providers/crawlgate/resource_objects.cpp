// orbisk_crawlgate_challenge_action and the six other objects of a configuration version whose IDs the platform
// gives: a family. The user writes the whole object as JSON; a create sends it as typed, an update with the ID put in,
// and the state holds the platform's object without its ID. The resource ID is "configID:objectID".
#include <array>

#include "apiclient/crawlgate/actions.h"
#include "apiclient/crawlgate/objects.h"
#include "core/conversions.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/crawlgate/callback.h"
#include "providers/crawlgate/documents.h"
#include "providers/crawlgate/product.h"
#include "providers/crawlgate/resource_id.h"

namespace orbisk::crawlgate_provider {
namespace {

using namespace plugin;
using crawlgate::Op;

// Indexes `ops`, `logs` and `calls` of a row, so those arrays must keep this order.
enum Step { kCreate, kRead, kUpdate, kDelete };

// One row describes one resource type. Create, Read, Update and Delete hold the steps that the
// types share and take the row as their first argument; what differs between the types is a field
// here, so another type of the same shape needs a row and no new function.
struct ObjectKind {
  std::string_view name;
  std::string_view log;
  std::string_view document;  // The attribute that holds the JSON.
  // The computed attribute that shows the second part of the resource ID. Read fills it from its
  // request.
  std::string_view id_attribute;
  std::string_view id_key;  // The member of the object that holds its ID.
  // The shape of the resource ID, such as "configID:botID", handed to the parsers of the ID and
  // quoted in the attribute's description.
  std::string_view form;
  std::string_view writer;  // How the version's log names the writer.
  // In the order of Step. The entries have one type, so two that are swapped still compile and
  // would, say, send a removal where an update was meant.
  std::array<const Op*, 4> ops;
  std::array<std::string_view, 4> logs;   // Each step's log name.
  std::array<std::string_view, 4> calls;  // How each step logs a failed call.
  // When set, CreatedID refuses a number in a create's answer instead of writing it out in
  // decimal.
  bool text_id = false;                   // The platform gives the ID as a text, never as a number.
  bool drops_rule_keys = false;           // Read drops "metadata" and "ruleId" too.
  bool secret = false;                    // The document may hold a secret, and Terraform shows none of it.
};

// "request" is how most of them name each of their calls in the log.
constexpr std::array<std::string_view, 4> Requests(std::string_view remove) {
  // A failed create, read or update of these kinds is logged under the same word, so the step has
  // to be told from the log name in `logs`.
  return {"request", "request", "request", remove};
}

// Four parameters make a row give all four names; a braced list that is too short for the array
// would compile and leave the rest empty.
constexpr std::array<std::string_view, 4> Logs(std::string_view create, std::string_view read, std::string_view update,
                                               std::string_view remove) {
  return {create, read, update, remove};
}

// INTENDED: the logs name the creates "...CreateAction", and some kinds name every step so.
constexpr ObjectKind kKinds[] = {
    {.name = "orbisk_crawlgate_challenge_action",
     .log = "resourceChallengeAction",
     .document = "challenge_action",
     .id_attribute = "action_id",
     .id_key = "actionId",
     .form = "configID:actionID",
     .writer = "ChallengeAction",
     .ops = {&crawlgate::kCreateChallengeAction, &crawlgate::kGetChallengeAction, &crawlgate::kUpdateChallengeAction,
             &crawlgate::kRemoveChallengeAction},
     .logs = Logs("resourceChallengeActionCreateAction", "resourceChallengeActionRead", "resourceChallengeActionUpdate",
                  "resourceChallengeActionDelete"),
     .calls = Requests("removeChallengeAction"),
     .secret = true},  // Its reCAPTCHA secret key.
    {.name = "orbisk_crawlgate_conditional_action",
     .log = "resourceConditionalAction",
     .document = "conditional_action",
     .id_attribute = "action_id",
     .id_key = "actionId",
     .form = "configID:actionID",
     .writer = "ConditionalAction",
     .ops = {&crawlgate::kCreateConditionalAction, &crawlgate::kGetConditionalAction,
             &crawlgate::kUpdateConditionalAction, &crawlgate::kRemoveConditionalAction},
     .logs = Logs("resourceConditionalActionCreateAction", "resourceConditionalActionRead",
                  "resourceConditionalActionUpdate", "resourceConditionalActionDelete"),
     .calls = Requests("removeConditionalAction")},
    {.name = "orbisk_crawlgate_custom_bot_category",
     .log = "resourceCustomBotCategory",
     .document = "custom_bot_category",
     .id_attribute = "category_id",
     .id_key = "categoryId",
     .form = "configID:categoryID",
     .writer = "CustomBotCategory",
     .ops = {&crawlgate::kCreateCustomBotCategory, &crawlgate::kGetCustomBotCategory,
             &crawlgate::kUpdateCustomBotCategory, &crawlgate::kRemoveCustomBotCategory},
     .logs = Logs("resourceCustomBotCategoryCreateAction", "resourceCustomBotCategoryRead",
                  "resourceCustomBotCategoryUpdate", "resourceCustomBotCategoryDelete"),
     .calls = Requests("removeCustomBotCategory"),
     .drops_rule_keys = true},
    {.name = "orbisk_crawlgate_custom_client",
     .log = "resourceCustomClient",
     .document = "custom_client",
     .id_attribute = "custom_client_id",
     .id_key = "customClientId",
     .form = "configID:customClientID",
     .writer = "CustomClient",
     .ops = {&crawlgate::kCreateCustomClient, &crawlgate::kGetCustomClient, &crawlgate::kUpdateCustomClient,
             &crawlgate::kRemoveCustomClient},
     .logs = Logs("resourceCustomClientCreateAction", "resourceCustomClientReadAction",
                  "resourceCustomClientUpdateAction", "resourceCustomClientDeleteAction"),
     .calls = {"CreateCustomClient", "GetCustomClient", "UpdateCustomClient", "RemoveCustomClient"},
     .text_id = true},
    {.name = "orbisk_crawlgate_custom_defined_bot",
     .log = "resourceCustomDefinedBot",
     .document = "custom_defined_bot",
     .id_attribute = "bot_id",
     .id_key = "botId",
     .form = "configID:botID",
     .writer = "CustomDefinedBot",
     .ops = {&crawlgate::kCreateCustomDefinedBot, &crawlgate::kGetCustomDefinedBot, &crawlgate::kUpdateCustomDefinedBot,
             &crawlgate::kRemoveCustomDefinedBot},
     .logs = Logs("resourceCustomDefinedBotCreate", "resourceCustomDefinedBotRead", "resourceCustomDefinedBotUpdate",
                  "resourceCustomDefinedBotDelete"),
     .calls = {"CreateCustomDefinedBot", "GetCustomDefinedBot", "UpdateCustomDefinedBot", "RemoveCustomDefinedBot"},
     .text_id = true},
    {.name = "orbisk_crawlgate_custom_deny_action",
     .log = "resourceCustomDenyAction",
     .document = "custom_deny_action",
     .id_attribute = "action_id",
     .id_key = "actionId",
     .form = "configID:actionID",
     .writer = "CustomDenyAction",
     .ops = {&crawlgate::kCreateCustomDenyAction, &crawlgate::kGetCustomDenyAction, &crawlgate::kUpdateCustomDenyAction,
             &crawlgate::kRemoveCustomDenyAction},
     .logs = Logs("resourceCustomDenyActionCreateAction", "resourceCustomDenyActionRead",
                  "resourceCustomDenyActionUpdate", "resourceCustomDenyActionDelete"),
     .calls = Requests("removeCustomDenyAction")},
    {.name = "orbisk_crawlgate_serve_alternate_action",
     .log = "resourceServeAlternateAction",
     .document = "serve_alternate_action",
     .id_attribute = "action_id",
     .id_key = "actionId",
     .form = "configID:actionID",
     .writer = "ServeAlternateAction",
     .ops = {&crawlgate::kCreateServeAlternateAction, &crawlgate::kGetServeAlternateAction,
             &crawlgate::kUpdateServeAlternateAction, &crawlgate::kRemoveServeAlternateAction},
     .logs = Logs("resourceServeAlternateActionCreateAction", "resourceServeAlternateActionRead",
                  "resourceServeAlternateActionUpdate", "resourceServeAlternateActionDelete"),
     .calls = Requests("removeServeAlternateAction")},
};

// What one call works on. The configuration comes from the resource ID or, in Create, from
// `config_id`; the object's ID from the resource ID or from the create's answer. The version is
// looked up anew in each call, and 0 stands until that is done.
struct Target {
  int config = 0;
  int version = 0;
  std::string id;
};

// Undoes the join that Create makes: "42:b-1" gives configuration 42 and object "b-1". The
// resource ID holds no version, so the caller must set one before it builds a request.
Result<Target> FromID(const ResourceData& d, const ObjectKind& kind) {
  std::vector<std::string> parts = TRY(splitID(d.Id(), 2, kind.form));
  return Target{.config = TRY(ParseNumber(parts[0], kind.form)), .id = std::move(parts[1])};
}

// Takes the version as the target holds it, so a target straight from FromID would ask for version
// 0. Create and Update pass a payload; Read and Delete leave it empty.
crawlgate::Request InVersion(const Target& target, std::string payload = {}) {
  return {.ConfigID = target.config, .Version = target.version, .ID = target.id, .JsonPayload = std::move(payload)};
}

// The object's ID in a create's answer. Without one nothing names the object, so no ID is stored; a whole number
// is written out in decimal, as the platform's other answers give it, and any other value as its JSON.
Result<std::string> CreatedID(const Json& answer, const ObjectKind& kind) {
  const Json& id = answer[kind.id_key];
  // With an empty ID the resource ID would become "42:", whose second part names no object.
  if (id.IsNull() || (id.IsString() && id.String().empty())) {
    return Errorf("the platform's answer gives no {} for the new object", kind.id_key);
  }
  if (id.IsString()) return id.String();
  // Only a value that is not a text gets this far. For a kind with `text_id` even a whole number
  // fails here, so 123 is an error for a custom client and becomes "123" for a challenge action.
  if (kind.text_id) return Errorf("the platform's answer gives {} as {}, not as a text", kind.id_key, id.Dump());
  if (const auto whole = id.Int()) return std::to_string(*whole);
  // Reached by a value that is neither a text nor a whole number. The canonical form gives equal
  // values the same ID text.
  return ConvertToString(id.Canonical());
}

// Rebuilds the state from the resource ID and the platform's answer alone, so it serves an import,
// which brings nothing but the ID, as well as a refresh and the end of Create and Update. Nothing
// is written to `d` until the object has been fetched.
Status Read(const ObjectKind& kind, const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = Entered(call, meta, kind.logs[kRead]);
  Target target = TRY(FromID(d, kind));
  target.version = TRY(getLatestConfigVersion(ctx, target.config, meta));
  const crawlgate::Request request = InVersion(target);
  Json object = TRY(Logged(ctx, kind.calls[kRead], Client(meta).Document(ctx, *kind.ops[kRead], request)));
  // A document written without the ID would otherwise differ from the state in every plan.
  object.Erase(kind.id_key);
  // Left in, these two members would likewise show as a difference against a document that does
  // not write them.
  if (kind.drops_rule_keys) {
    object.Erase("metadata");
    object.Erase("ruleId");
  }
  // Fills `config_id` and the ID attribute, which the schema ties to the request's ConfigID and ID
  // through Field.
  TRY(d.SetRecord(request));
  // The stored form may differ from the typed text in spacing, member order or the writing of
  // numbers. The Suppress callback of DocumentAttribute keeps that from showing as a change.
  return SetAttrs(d, {{std::string(kind.document), EncodeDocument(object)}});
}

// Reads everything it needs from the configuration first, then chooses the version, then makes the
// object. Until the answer has given an ID, `d` gets none, so a failure before that point leaves
// the resource without one.
Status Create(const ObjectKind& kind, const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = Entered(call, meta, kind.logs[kCreate]);
  Target target{.config = TRY(GetConfigID(d))};
  // Before the version is chosen, which may clone a live one.
  const std::string typed = TRY(AsWritten(GetStringValue(kind.document, d), kind.document, d));
  target.version = TRY(getModifiableConfigVersion(ctx, target.config, kind.writer, meta));
  // The typed text goes out as it is, not through EncodeDocument, so the platform gets the numbers
  // and the member order as the user wrote them. An update, in contrast, sends the canonical form.
  const Json answer =
      TRY(Logged(ctx, kind.calls[kCreate], Client(meta).Document(ctx, *kind.ops[kCreate], InVersion(target, typed))));
  target.id = TRY(CreatedID(answer, kind));
  // Must come before Read, which takes its target from the resource ID and not from `target`.
  // Configuration 42 and object b-1 give "42:b-1".
  d.SetId(fmt::format("{}:{}", target.config, target.id));
  return Read(kind, ctx, d, meta);
}

// The configuration comes from the resource ID and not from `config_id`; the plan check in Define
// keeps the two from drifting apart.
Status Update(const ObjectKind& kind, const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = Entered(call, meta, kind.logs[kUpdate]);
  Target target = TRY(FromID(d, kind));
  // Built before the version is chosen, so a document that is not an object fails before a clone
  // may be made for it. An ID that the user typed into the document is replaced by the resource's
  // own.
  std::string payload = TRY(getJSONPayload(d, kind.document, kind.id_key, target.id));
  target.version = TRY(getModifiableConfigVersion(ctx, target.config, kind.writer, meta));
  // The answer is not used: Read fetches the object again, so the state is filled in one place for
  // every step.
  TRY(Logged(ctx, kind.calls[kUpdate],
             Client(meta).Document(ctx, *kind.ops[kUpdate], InVersion(target, std::move(payload)))));
  return Read(kind, ctx, d, meta);
}

// Needs only the resource ID, not the document. A removal is a write as well, so it goes to a
// modifiable version, which may be a clone made for it.
Status Delete(const ObjectKind& kind, const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = Entered(call, meta, kind.logs[kDelete]);
  Target target = TRY(FromID(d, kind));
  target.version = TRY(getModifiableConfigVersion(ctx, target.config, kind.writer, meta));
  return Logged(ctx, kind.calls[kDelete], Client(meta).Remove(ctx, *kind.ops[kDelete], InVersion(target)));
}

// For a custom client this ends in: the second part of the resource ID, "configID:customClientID".
std::string IDText(const ObjectKind& kind) {
  return fmt::format("The ID that the platform gave the {}: the second part of the resource ID, \"{}\"",
                     Words(kind.name), kind.form);
}

// A document that may hold a secret is shown by Terraform nowhere; the page says how to see the rest of it.
plugin::Attribute Document(const ObjectKind& kind) {
  // Both branches start from DocumentAttribute, so validation and the comparison by meaning are
  // the same for a secret document. Only the Sensitive mark and the page's text differ.
  if (!kind.secret) {
    return DocumentAttribute().Description(
        fmt::format(R"(The {}, as the JSON text of an object whose members are the platform's. Its "{}" is `{}`, )"
                    R"(which an update puts in and the state leaves out{})",
                    Words(kind.name), kind.id_key, kind.id_attribute,
                    kind.drops_rule_keys ? R"(, as it leaves out "metadata" and "ruleId")" : ""));
  }
  return DocumentAttribute().Sensitive().Description(
      "The action as JSON, which may hold its reCAPTCHA secret key under `googleReCaptchaSecretKey`. Terraform "
      "therefore shows none of it: plans, applies and `terraform show` give `(sensitive value)`, and an output of it "
      "must be marked sensitive. The state holds it whole, as it holds every sensitive value, and `terraform show "
      "-json` prints it so. To see the rest of the document, take the key out in an output with `nonsensitive`, as "
      "the example does.");
}

// Turns a row into a complete resource type. The ID attribute is computed, so a user cannot set
// it, and `config_id` is the one part of the resource ID that a plan could change; that is why the
// plan check names it alone. A changed document goes to Update.
Resource Define(const ObjectKind& kind) {
  // The four steps take the row first, which the framework does not pass; `bind` supplies it, so
  // one set of functions serves every type.
  const auto bind = RowCallbacks(kind);
  return {
      .schema = {{"config_id", Int()
                                   .Required()
                                   .RefusesBlank()
                                   .Field(&crawlgate::Request::ConfigID, Only::kToState)
                                   .Description(kConfigIDText)},
                 {std::string(kind.id_attribute),
                  String().Computed().Field(&crawlgate::Request::ID, Only::kToState).Description(IDText(kind))},
                 {std::string(kind.document), Document(kind)}},
      .create = bind(Create),
      .read = bind(Read),
      .update = bind(Update),
      .remove = bind(Delete),
      .import = ImportStatePassthrough,
      .customize_diff = VerifyIDsUnchanged({"config_id"}),
      .description =
          fmt::format("A {} of a security configuration, as one JSON document whose members are the platform's and "
                      "with the ID that the platform gives in `{}`, {}; a destroy removes it.",
                      Words(kind.name), kind.id_attribute, kVersionsText),
      .log = {kLogTag, kind.log},
  };
}

}  // namespace

// Define is applied to the rows of kKinds, so a row added there becomes a resource type with no
// change here. constinit makes the compiler reject an initialiser that would have to run at
// start-up, so other files may use the listing whatever the order of static initialisation.
constinit const tf::Listing<tf::ResourceType> kObjectResources = plugin::kFamily<kKinds, Define>;

}  // namespace orbisk::crawlgate_provider
