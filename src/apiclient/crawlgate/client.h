// The client of the bot-management API. It holds no state, never retries, and may be used from several threads.
//
// Most of its objects are JSON documents that it passes through unread, so an operation is a row (Op) and the client
// has one way of carrying out each kind of row: a document (get, create, update), a list, a removal. The rows are in
// the headers of their areas (settings.h, policy.h, ...), most of them made from the collection or the single document
// that they reach; the few operations whose bodies or answers are typed are functions of their own. Every operation
// logs its name, checks its request and sends nothing when a field that it needs is blank; a refusal is a Problem, not
// wrapped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apiclient/crawlgate/problem.h"
#include "apiclient/road/client.h"

namespace orbisk::crawlgate {

using api::ErrStructValidation;

// The fields of a request that an operation may need, and so demand.
enum Need : unsigned {
  kConfig = 1,
  kVersion = 2,
  kPolicy = 4,
  kId = 8,
  kPayload = 16,
  kInVersion = kConfig | kVersion,
  kInPolicy = kConfig | kVersion | kPolicy,
};

// What an update that may answer 204 gives back then.
enum class NoContent {
  kRefused,      // It accepts 200 alone.
  kNothing,      // It accepts 201 and 204 beside 200, and gives null after a 204.
  kEmptyObject,  // Likewise, but gives an empty object after a 204.
};

// One operation. Its path has a "{}" for each of the configuration, the version, the security policy and the
// object's ID that it holds, in that order.
struct Op {
  std::string_view name;
  std::string_view method;
  std::string_view path;
  unsigned needs = 0;
  std::string_view id_name = {};        // The ID's field, as the findings name it.
  std::string_view list_key = {};       // The member of a list answer that holds the list.
  std::string_view filter_member = {};  // The member of each element that a list's filter compares with the ID.
  NoContent no_content = NoContent::kRefused;
  api::Findings findings = api::Findings::kJoined;
};

// Objects that the platform names by the IDs that it gives them, and the rows that reach them. An object's path is
// its collection's with "/{}" added.
struct Collection {
  std::string_view one;  // An object's path.
  unsigned scope;        // kInVersion or kInPolicy.
  std::string_view id_name;
  std::string_view list_key;
  std::string_view filter_member;

  constexpr std::string_view all() const { return one.substr(0, one.size() - 3); }
};

constexpr Op GetOne(std::string_view name, const Collection& c) {
  return {.name = name, .method = "GET", .path = c.one, .needs = c.scope | kId, .id_name = c.id_name};
}
constexpr Op GetAll(std::string_view name, const Collection& c) {
  return {.name = name,
          .method = "GET",
          .path = c.all(),
          .needs = c.scope,
          .id_name = c.id_name,
          .list_key = c.list_key,
          .filter_member = c.filter_member};
}
constexpr Op CreateIn(std::string_view name, const Collection& c) {
  return {.name = name, .method = "POST", .path = c.all(), .needs = c.scope | kPayload};
}
constexpr Op UpdateOne(std::string_view name, const Collection& c) {
  return {.name = name, .method = "PUT", .path = c.one, .needs = c.scope | kId | kPayload, .id_name = c.id_name};
}
constexpr Op RemoveOne(std::string_view name, const Collection& c) {
  return {.name = name, .method = "DELETE", .path = c.one, .needs = c.scope | kId, .id_name = c.id_name};
}

// A document that its scope holds once, and the rows that read and replace it.
struct Single {
  std::string_view path;
  unsigned scope;
  NoContent no_content = NoContent::kRefused;  // Of the update.
  api::Findings findings = api::Findings::kJoined;
};

constexpr Op GetSingle(std::string_view name, const Single& d) {
  return {.name = name, .method = "GET", .path = d.path, .needs = d.scope, .findings = d.findings};
}
constexpr Op PutSingle(std::string_view name, const Single& d) {
  return {.name = name,
          .method = "PUT",
          .path = d.path,
          .needs = d.scope | kPayload,
          .no_content = d.no_content,
          .findings = d.findings};
}

// What any row's operation is given; each reads the fields that it needs.
struct Request {
  int64_t ConfigID = 0;
  int64_t Version = 0;
  std::string SecurityPolicyID;
  std::string ID;           // The object's; of a list, its filter, which may be empty.
  std::string JsonPayload;  // The document to send, compacted and with <, > and & escaped on the way.
};

// A list answer: the elements under the row's key, absent where the answer had none or the filter matched nothing.
// It is written and read as the answer was, under its key, so it can be kept in the response cache.
struct ListResponse {
  std::string_view key;
  std::optional<std::vector<Json>> items;

  Status DecodeJson(const Json& json);  // Fails unless the key holds objects.
  Json EncodeJson() const;
};

// An answer that is one JSON object, kept as it came.
struct JsonObject {
  Json value;

  Status DecodeJson(const Json& json);  // Fails unless it is an object.
  Json EncodeJson() const { return value; }
};

struct GetBotEndpointCoverageReportRequest {
  int64_t ConfigID = 0;  // With Version, that version's report; with neither, the account's.
  int64_t Version = 0;
  std::string OperationID;  // The filter.
};

struct SequenceRequest {
  int64_t ConfigID = 0;
  int64_t Version = 0;
  std::vector<std::string> Sequence;

  FIELDS(FIELD(Sequence, "sequence"));
};

struct CustomBotCategorySequenceResponse {
  std::vector<std::string> Sequence;

  FIELDS(FIELD(Sequence, "sequence"));
};

struct ValidationDetail {
  std::string Title;
  std::string Type;
  std::string Detail;

  FIELDS(FIELD(Title, "title"), FIELD(Type, "type"), FIELD(Detail, "detail"));
};

// The platform's report on a sequence, which a success may carry errors in.
struct ValidationResponse {
  std::vector<ValidationDetail> Errors;
  std::vector<ValidationDetail> Notices;
  std::vector<ValidationDetail> Warnings;

  FIELDS(FIELD(Errors, "errors"), FIELD(Notices, "notices"), FIELD(Warnings, "warnings"));
};

struct CustomClientSequenceResponse {
  std::vector<std::string> Sequence;
  ValidationResponse Validation;

  FIELDS(FIELD(Sequence, "sequence"), FIELD(Validation, "validation"));
};

// A bot of the platform's catalogue, placed in a custom bot category.
struct RecategorizedOrbiskDefinedBotResponse {
  std::string BotID;
  std::string CategoryID;

  FIELDS(FIELD(BotID, "botId"), FIELD(CategoryID, "customBotCategoryId"));
};

struct GetRecategorizedOrbiskDefinedBotListResponse {
  std::optional<std::vector<RecategorizedOrbiskDefinedBotResponse>> Bots;

  FIELDS(FIELD(Bots, "recategorizedBots"));
};

struct RecategorizedOrbiskDefinedBotRequest {
  int64_t ConfigID = 0;
  int64_t Version = 0;
  std::string BotID;
  std::string CategoryID;

  FIELDS(FIELD(BotID, "botId"), FIELD(CategoryID, "customBotCategoryId"));
};

struct UpdateGoogleReCaptchaSecretKeyRequest {
  int64_t ConfigID = 0;
  int64_t Version = 0;
  std::string ActionID;
  std::string SecretKey;

  FIELDS(FIELD(SecretKey, "googleReCaptchaSecretKey"));
};

class Client : public api::Client {
 public:
  explicit Client(const session::Session& session);

  // A get, create or update of one document: the answer, or after an accepted 204 what the row's NoContent says.
  Result<Json> Document(const Context& ctx, const Op& op, const Request& request) const;

  // Every element in the platform's order, or, with an ID, each whose filter member is that text.
  Result<ListResponse> List(const Context& ctx, const Op& op, const Request& request) const;

  Status Remove(const Context& ctx, const Op& op, const Request& request) const;

  Result<ListResponse> GetBotEndpointCoverageReport(const Context& ctx,
                                                    const GetBotEndpointCoverageReportRequest& request) const;

  Result<CustomBotCategorySequenceResponse> GetCustomBotCategorySequence(const Context& ctx,
                                                                         const Request& request) const;
  Result<CustomBotCategorySequenceResponse> UpdateCustomBotCategorySequence(const Context& ctx,
                                                                            const SequenceRequest& request) const;
  Result<CustomClientSequenceResponse> GetCustomClientSequence(const Context& ctx, const Request& request) const;
  Result<CustomClientSequenceResponse> UpdateCustomClientSequence(const Context& ctx,
                                                                  const SequenceRequest& request) const;

  Result<RecategorizedOrbiskDefinedBotResponse> GetRecategorizedOrbiskDefinedBot(const Context& ctx,
                                                                                 const Request& request) const;
  Result<GetRecategorizedOrbiskDefinedBotListResponse> GetRecategorizedOrbiskDefinedBotList(
      const Context& ctx, const Request& request) const;
  Result<RecategorizedOrbiskDefinedBotResponse> CreateRecategorizedOrbiskDefinedBot(
      const Context& ctx, const RecategorizedOrbiskDefinedBotRequest& request) const;
  Result<RecategorizedOrbiskDefinedBotResponse> UpdateRecategorizedOrbiskDefinedBot(
      const Context& ctx, const RecategorizedOrbiskDefinedBotRequest& request) const;
  Status RemoveRecategorizedOrbiskDefinedBot(const Context& ctx, const Request& request) const;

  // The key travels in the body alone; dumps mask it where the session names "googleReCaptchaSecretKey" a secret.
  Status UpdateGoogleReCaptchaSecretKey(const Context& ctx, const UpdateGoogleReCaptchaSecretKeyRequest& request) const;
};

}  // namespace orbisk::crawlgate
