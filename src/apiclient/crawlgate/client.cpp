/*
 * Carries out bot-management operations, both those described by rows in other headers and the
 * typed ones whose rows are defined here. Each call follows the same order: Begin logs the name
 * and checks for blank fields, PathOf fills the path, Road turns the row into the transport's
 * form, and CallInto or Call sends it and decodes the answer. TRY leaves at the first failure, so
 * nothing is sent after a failed check. Lists are filtered here after the answer has arrived, not
 * by the platform.
 */
#include "apiclient/crawlgate/client.h"

#include <algorithm>

#include "base/text.h"
#include "base/validation.h"

namespace orbisk::crawlgate {
namespace {

// PathOf recognises a versioned path by this exact prefix, so a row's path must start with it to
// get its configuration and version filled in.
constexpr std::string_view kVersionPath = "/appsec/v1/configs/{}/versions/{}";

// The needs stay 0 because GetBotEndpointCoverageReport checks the two fields itself, as a pair.
constexpr Op kGetBotEndpointCoverageReport{.name = "GetBotEndpointCoverageReport",
                                           .method = "GET",
                                           .path = "/appsec/v1/configs/{}/versions/{}/bot-endpoint-coverage-report",
                                           .list_key = "operations",
                                           .filter_member = "operationId"};
// Shares its name with the row above, so the log shows the same operation whichever report is
// fetched.
constexpr Op kGetAccountCoverageReport{.name = "GetBotEndpointCoverageReport",
                                       .method = "GET",
                                       .path = "/appsec/v1/bot-endpoint-coverage-report",
                                       .list_key = "operations",
                                       .filter_member = "operationId"};

constexpr Op kGetCustomBotCategorySequence{.name = "GetCustomBotCategorySequence",
                                           .method = "GET",
                                           .path = "/appsec/v1/configs/{}/versions/{}/custom-bot-category-sequence",
                                           .needs = kInVersion};
// Rows for typed requests leave needs at 0: their methods list the blank fields by hand, since
// they do not take a Request. Taking the path from the get row keeps the two in step.
constexpr Op kUpdateCustomBotCategorySequence{
    .name = "UpdateCustomBotCategorySequence", .method = "PUT", .path = kGetCustomBotCategorySequence.path};
// kListed makes CheckBlanks build its message with ParseValidationErrors instead of
// JoinValidationErrors.
constexpr Op kGetCustomClientSequence{.name = "GetCustomClientSequence",
                                      .method = "GET",
                                      .path = "/appsec/v1/configs/{}/versions/{}/custom-client-sequence",
                                      .needs = kInVersion,
                                      .findings = api::Findings::kListed};
constexpr Op kUpdateCustomClientSequence{.name = "UpdateCustomClientSequence",
                                         .method = "PUT",
                                         .path = kGetCustomClientSequence.path,
                                         .findings = api::Findings::kListed};

constexpr Op kGetRecategorizedOrbiskDefinedBot{
    .name = "GetRecategorizedOrbiskDefinedBot",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/recategorized-orbisk-defined-bots/{}",
    .needs = kInVersion | kId,
    .id_name = "BotID"};
// Names no list key or filter member, because the answer is decoded into a typed record and
// filtered in the method itself.
constexpr Op kGetRecategorizedOrbiskDefinedBotList{
    .name = "GetRecategorizedOrbiskDefinedBotList",
    .method = "GET",
    .path = "/appsec/v1/configs/{}/versions/{}/recategorized-orbisk-defined-bots",
    .needs = kInVersion};
constexpr Op kCreateRecategorizedOrbiskDefinedBot{.name = "CreateRecategorizedOrbiskDefinedBot",
                                                  .method = "POST",
                                                  .path = kGetRecategorizedOrbiskDefinedBotList.path};
constexpr Op kUpdateRecategorizedOrbiskDefinedBot{
    .name = "UpdateRecategorizedOrbiskDefinedBot", .method = "PUT", .path = kGetRecategorizedOrbiskDefinedBot.path};
// Unlike the create and update rows this one states its needs, as it runs through the generic
// Remove with a plain Request.
constexpr Op kRemoveRecategorizedOrbiskDefinedBot{.name = "RemoveRecategorizedOrbiskDefinedBot",
                                                  .method = "DELETE",
                                                  .path = kGetRecategorizedOrbiskDefinedBot.path,
                                                  .needs = kInVersion | kId,
                                                  .id_name = "BotID"};

// The third placeholder takes the ActionID of the challenge action that the key belongs to.
constexpr Op kUpdateGoogleReCaptchaSecretKey{
    .name = "UpdateGoogleReCaptchaSecretKey",
    .method = "PUT",
    .path = "/appsec/v1/configs/{}/versions/{}/response-actions/challenge-actions/{}/google-recaptcha-secret-key"};

struct Blank {
  std::string_view field;
  bool blank;
};

// "struct validation: " and the blank fields in the operation's form; nothing when none is blank.
Status CheckBlanks(const Op& op, std::initializer_list<Blank> fields) {
  // Gathers every blank field before reporting, so that a caller learns of all of them at once.
  FieldErrors errors;
  for (const Blank& field : fields) {
    if (field.blank) errors.nested[std::string(field.field)].message = "cannot be blank";
  }
  const bool listed = op.findings == api::Findings::kListed;
  const Status valid = (listed ? ParseValidationErrors : JoinValidationErrors)(errors);
  if (valid.ok()) return {};
  return Errorf("{}: {}", ErrStructValidation, valid.error().Text());
}

// Every operation logs its name before it looks at its request.
Status Begin(const Context& ctx, const Op& op, std::initializer_list<Blank> fields) {
  // Logging comes first so that a request refused for a blank field still leaves a trace.
  ctx.Log().Debug("{}", op.name);
  return CheckBlanks(op, fields);
}

// Turns the row's need bits into the list of blanks. A field whose bit is unset never counts as
// blank, so for a list row with needs 3 an empty ID passes, while ConfigID 0 or Version 0 is
// refused. A row that sets kId should also set id_name, which names the field in the finding.
Status Begin(const Context& ctx, const Op& op, const Request& request) {
  const unsigned needs = op.needs;
  return Begin(ctx, op,
               {{"ConfigID", (needs & kConfig) && request.ConfigID == 0},
                {"Version", (needs & kVersion) && request.Version == 0},
                {"SecurityPolicyID", (needs & kPolicy) && request.SecurityPolicyID.empty()},
                {op.id_name, (needs & kId) && request.ID.empty()},
                {"JsonPayload", (needs & kPayload) && request.JsonPayload.empty()}});
}

// The path's placeholders are filled in the order configuration, version, policy, object.
std::vector<std::string> PathOf(const Op& op, int64_t config_id, int64_t version, std::string_view policy = {},
                                std::string_view id = {}) {
  // Works out the values from the path alone. Counting the placeholders shows whether one is left
  // for the object's ID: ".../challenge-actions/{}" has three, two go to configuration and
  // version, and the ID takes the last. A list path has two, so the filter in ID never reaches the
  // path.
  const std::string_view path = op.path;
  size_t holes = 0;
  // Steps by 2 to pass the "{}" just found; without that the search would find the same one
  // forever.
  for (size_t at = 0; (at = path.find("{}", at)) != path.npos; at += 2) ++holes;
  std::vector<std::string> values;
  if (path.starts_with(kVersionPath)) values = {std::to_string(config_id), std::to_string(version)};
  if (path.contains("/security-policies/{}")) values.emplace_back(policy);
  // At most one value is added, so a path may hold only one object ID, and it must come last.
  if (values.size() < holes) values.emplace_back(id);
  return values;
}

std::vector<std::string> PathOf(const Op& op, const Request& request) {
  return PathOf(op, request.ConfigID, request.Version, request.SecurityPolicyID, request.ID);
}

// The road's row for one of ours, whose name is already logged and whose request is checked.
api::Op Road(const Op& op) {
  // Logging is turned off here because Begin has already written the name.
  api::Op road{.name = op.name, .method = op.method, .path = op.path, .logged = false};
  if (op.method == "POST") road.accept = {201};
  if (op.method == "DELETE") road.accept = {204};
  // Comes last and replaces whatever the method chose. kNothing and kEmptyObject are the same at
  // this point; Document tells them apart after the call.
  if (op.no_content != NoContent::kRefused) road.accept = {200, 201, 204};
  return road;
}

// A member that is missing or not a string never matches: an element with the number 7 is not
// found by the text "7".
bool Matches(const Json& element, std::string_view member, std::string_view wanted) {
  const Json* value = element.Find(member);
  return value && value->IsString() && value->String() == wanted;
}

// Without a filter, the list as it came; with one, each element that matches, or no list when none does.
ListResponse Filtered(ListResponse list, std::string_view member, std::string_view wanted) {
  // Returns the list untouched, which keeps an absent list distinct from an empty one.
  if (wanted.empty()) return list;
  ListResponse kept{.key = list.key};
  // On this named list value_or yields a copy that lives as long as the loop, so moving elements
  // out of it is allowed.
  for (Json& element : list.items.value_or(std::vector<Json>{})) {
    if (!Matches(element, member, wanted)) continue;
    // The list is created at the first match, which is why no match leaves it absent instead of
    // empty.
    if (!kept.items) kept.items.emplace();
    kept.items->push_back(std::move(element));
  }
  return kept;
}

}  // namespace

// The key must be set before decoding, as List does, because it says which member to read. A
// missing or null member succeeds with no items, while an empty array gives an empty list. One
// element that is not an object fails the whole answer.
Status ListResponse::DecodeJson(const Json& json) {
  if (!json.IsObject()) return Error("the answer is not a JSON object");
  const Json* list = json.Find(key);
  if (!list || list->IsNull()) {
    items.reset();
    return {};
  }
  if (!list->IsArray() || !std::ranges::all_of(list->Elements(), &Json::IsObject)) {
    return Errorf("{} is not a list of objects", Quote(key));
  }
  items = list->Elements();
  return {};
}

// Writes null when there are no items, which DecodeJson reads back as absent, so the round trip
// keeps the difference from an empty list.
Json ListResponse::EncodeJson() const {
  Json json = Json::Object{};
  json.Set(key, items ? Json(*items) : Json());
  return json;
}

// Keeps the entire document, including members that this code knows nothing of; on failure the
// earlier value stays.
Status JsonObject::DecodeJson(const Json& json) {
  if (!json.IsObject()) return Error("the answer is not a JSON object");
  value = json;
  return {};
}

// Supplies Problem as the type in which the base client reports this API's refusals.
Client::Client(const session::Session& session)
    : api::Client(session, {.title = "Crawl Gatekeeper", .problem = api::ProblemOf<Problem>}) {}

// Handles get, create and update alike, with the row deciding path, body and accepted statuses.
Result<Json> Client::Document(const Context& ctx, const Op& op, const Request& request) const {
  TRY(Begin(ctx, op, request));
  JsonObject answer;
  const RawJson payload{request.JsonPayload};
  api::Args args{.path = PathOf(op, request)};
  // The body is attached only when the row demands a payload, so a JsonPayload left in the request
  // of a get is not sent.
  if (op.needs & kPayload) args.body.emplace(payload);
  TRY(CallInto(ctx, Road(op), args, answer));
  // A 204 decodes nothing, which leaves the answer null.
  if (op.no_content == NoContent::kEmptyObject && answer.value.IsNull()) return Json(Json::Object{});
  // A member of a local is not moved implicitly on return; without std::move the document would be
  // copied.
  return std::move(answer.value);
}

// The answer gets its key from the row before the call, since decoding depends on it. The ID is
// applied afterwards as a filter, so a filtered request fetches as much as an unfiltered one.
Result<ListResponse> Client::List(const Context& ctx, const Op& op, const Request& request) const {
  TRY(Begin(ctx, op, request));
  ListResponse answer{.key = op.list_key};
  TRY(CallInto(ctx, Road(op), {.path = PathOf(op, request)}, answer));
  return Filtered(std::move(answer), op.filter_member, request.ID);
}

// The row's ID must be filled, and Road accepts 204 alone for a DELETE unless the row sets another
// NoContent.
Status Client::Remove(const Context& ctx, const Op& op, const Request& request) const {
  TRY(Begin(ctx, op, request));
  JsonObject answer;  // Whatever a refusal carries; a removal gives nothing back.
  return CallInto(ctx, Road(op), {.path = PathOf(op, request)}, answer);
}

Result<ListResponse> Client::GetBotEndpointCoverageReport(const Context& ctx,
                                                          const GetBotEndpointCoverageReportRequest& request) const {
  // Both numbers must be set to choose the version's report. With ConfigID 5 and Version 0 the
  // account row is picked, but the check below fails on Version before anything is sent.
  const bool of_version = request.ConfigID != 0 && request.Version != 0;
  const Op& op = of_version ? kGetBotEndpointCoverageReport : kGetAccountCoverageReport;
  // Each field is blank only when the other is set, so two zeros pass and give the account's
  // report.
  TRY(Begin(ctx, op,
            {{"ConfigID", request.Version != 0 && request.ConfigID == 0},
             {"Version", request.ConfigID != 0 && request.Version == 0}}));
  ListResponse answer{.key = op.list_key};
  TRY(CallInto(ctx, Road(op), {.path = PathOf(op, request.ConfigID, request.Version)}, answer));
  return Filtered(std::move(answer), op.filter_member, request.OperationID);
}

Result<CustomBotCategorySequenceResponse> Client::GetCustomBotCategorySequence(const Context& ctx,
                                                                               const Request& request) const {
  const Op& op = kGetCustomBotCategorySequence;
  // The row's needs cover configuration and version only; an ID or payload in the request is
  // ignored.
  TRY(Begin(ctx, op, request));
  return Call<CustomBotCategorySequenceResponse>(ctx, Road(op), {.path = PathOf(op, request)});
}

Result<CustomBotCategorySequenceResponse> Client::UpdateCustomBotCategorySequence(
    const Context& ctx, const SequenceRequest& request) const {
  const Op& op = kUpdateCustomBotCategorySequence;
  // An empty sequence is refused here, so this call cannot be used to clear one.
  TRY(Begin(ctx, op,
            {{"ConfigID", request.ConfigID == 0},
             {"Version", request.Version == 0},
             {"Sequence", request.Sequence.empty()}}));
  // The request doubles as the body: its FIELDS name the sequence alone, so ConfigID and Version
  // travel only in the path.
  return Call<CustomBotCategorySequenceResponse>(
      ctx, Road(op), {.path = PathOf(op, request.ConfigID, request.Version), .body = request});
}

Result<CustomClientSequenceResponse> Client::GetCustomClientSequence(const Context& ctx, const Request& request) const {
  const Op& op = kGetCustomClientSequence;
  TRY(Begin(ctx, op, request));
  return Call<CustomClientSequenceResponse>(ctx, Road(op), {.path = PathOf(op, request)});
}

// Success does not mean that the platform found nothing wrong: Validation.Errors in the answer may
// hold entries, and the caller has to read them.
Result<CustomClientSequenceResponse> Client::UpdateCustomClientSequence(const Context& ctx,
                                                                        const SequenceRequest& request) const {
  const Op& op = kUpdateCustomClientSequence;
  TRY(Begin(ctx, op,
            {{"ConfigID", request.ConfigID == 0},
             {"Version", request.Version == 0},
             {"Sequence", request.Sequence.empty()}}));
  return Call<CustomClientSequenceResponse>(ctx, Road(op),
                                            {.path = PathOf(op, request.ConfigID, request.Version), .body = request});
}

// The bot's ID goes in Request::ID and fills the third placeholder; a blank one is reported as
// BotID.
Result<RecategorizedOrbiskDefinedBotResponse> Client::GetRecategorizedOrbiskDefinedBot(const Context& ctx,
                                                                                       const Request& request) const {
  const Op& op = kGetRecategorizedOrbiskDefinedBot;
  TRY(Begin(ctx, op, request));
  return Call<RecategorizedOrbiskDefinedBotResponse>(ctx, Road(op), {.path = PathOf(op, request)});
}

Result<GetRecategorizedOrbiskDefinedBotListResponse> Client::GetRecategorizedOrbiskDefinedBotList(
    const Context& ctx, const Request& request) const {
  const Op& op = kGetRecategorizedOrbiskDefinedBotList;
  TRY(Begin(ctx, op, request));
  auto answer = TRY(Call<GetRecategorizedOrbiskDefinedBotListResponse>(ctx, Road(op), {.path = PathOf(op, request)}));
  // As in Filtered, a blank ID returns the answer as it came.
  if (request.ID.empty()) return answer;
  // Bots starts absent and is created at the first match, so an ID that matches no bot gives a
  // null list and no error.
  GetRecategorizedOrbiskDefinedBotListResponse kept;
  for (auto& bot : answer.Bots.value_or(std::vector<RecategorizedOrbiskDefinedBotResponse>{})) {
    if (bot.BotID != request.ID) continue;
    if (!kept.Bots) kept.Bots.emplace();
    kept.Bots->push_back(std::move(bot));
  }
  return kept;
}

Result<RecategorizedOrbiskDefinedBotResponse> Client::CreateRecategorizedOrbiskDefinedBot(
    const Context& ctx, const RecategorizedOrbiskDefinedBotRequest& request) const {
  const Op& op = kCreateRecategorizedOrbiskDefinedBot;
  // The blanks are spelled out because this request type has its own fields; all four must be set.
  TRY(Begin(ctx, op,
            {{"BotID", request.BotID.empty()},
             {"CategoryID", request.CategoryID.empty()},
             {"ConfigID", request.ConfigID == 0},
             {"Version", request.Version == 0}}));
  return Call<RecategorizedOrbiskDefinedBotResponse>(
      ctx, Road(op), {.path = PathOf(op, request.ConfigID, request.Version), .body = request});
}

Result<RecategorizedOrbiskDefinedBotResponse> Client::UpdateRecategorizedOrbiskDefinedBot(
    const Context& ctx, const RecategorizedOrbiskDefinedBotRequest& request) const {
  const Op& op = kUpdateRecategorizedOrbiskDefinedBot;
  TRY(Begin(ctx, op,
            {{"BotID", request.BotID.empty()},
             {"CategoryID", request.CategoryID.empty()},
             {"ConfigID", request.ConfigID == 0},
             {"Version", request.Version == 0}}));
  // BotID is sent twice, in the path as the object and in the body through FIELDS. The empty
  // braces stand for the policy, which this path has no place for.
  return Call<RecategorizedOrbiskDefinedBotResponse>(
      ctx, Road(op), {.path = PathOf(op, request.ConfigID, request.Version, {}, request.BotID), .body = request});
}

// Request::ID must hold the bot's ID.
Status Client::RemoveRecategorizedOrbiskDefinedBot(const Context& ctx, const Request& request) const {
  return Remove(ctx, kRemoveRecategorizedOrbiskDefinedBot, request);
}

Status Client::UpdateGoogleReCaptchaSecretKey(const Context& ctx,
                                              const UpdateGoogleReCaptchaSecretKeyRequest& request) const {
  const Op& op = kUpdateGoogleReCaptchaSecretKey;
  TRY(Begin(ctx, op,
            {{"ActionID", request.ActionID.empty()},
             {"ConfigID", request.ConfigID == 0},
             {"SecretKey", request.SecretKey.empty()},
             {"Version", request.Version == 0}}));
  // The accepted status is replaced by hand: a plain PUT row would refuse 204, and a NoContent
  // setting would let 200 and 201 through as well.
  api::Op road = Road(op);
  road.accept = {204};
  // Needed for CallInto to decode into; its content is dropped, and the caller gets only the
  // status.
  JsonObject answer;
  return CallInto(ctx, road,
                  {.path = PathOf(op, request.ConfigID, request.Version, {}, request.ActionID), .body = request},
                  answer);
}

}  // namespace orbisk::crawlgate
