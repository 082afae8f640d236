// orbisk_appsec_rate_policy, orbisk_appsec_reputation_profile and orbisk_appsec_malware_policy: one object of a
// configuration version, shared by its security policies, as the JSON document that the user writes in the
// platform's own format. The ID is "configID:objectID", the second the platform's; writes go to the version that
// getModifiableConfigVersion chooses, reads to the latest. State holds the platform's form of the document, which
// each member's comparison holds against the user's text.
#include "apiclient/appsec/malware.h"
#include "apiclient/appsec/rate_policy.h"
#include "apiclient/appsec/reputation.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/descriptions.h"
#include "providers/appsec/common/family_type.h"
#include "providers/appsec/common/json_suppressors.h"
#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"
#include "providers/appsec/common/template.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

// Drives three resource types through one set of create, read, update and delete functions, with
// everything that differs between the types held in a row of this type. An operation works out its
// Target (configuration, version, object), the row's callbacks turn that into one client call, and
// Reported logs a failure under the row's name for it. Create and Update first check the document,
// then choose the version, then send, and finish in Read, so state holds what the platform stored.
// Define makes a resource from a row, and the listing at the end publishes them.
struct Object {
  std::string_view name;
  std::string_view description;
  std::string_view log;           // The callbacks' names begin with it.
  std::string_view update_entry;  // The first log line of an update.
  // Handed to getModifiableConfigVersion by Create and Update and to WriteTarget by Delete; Read
  // has no use for it.
  std::string_view writer;
  std::string_view document;  // The attribute that holds it.
  std::string_view document_description;
  std::string_view id;  // The attribute that holds the platform's number.
  std::string_view id_description;
  // Serves both directions: Create builds the ID with it, and the other operations parse the ID
  // with it. Changing it for a row makes IDs already held in state unreadable or misread.
  IDForm form;
  // Must accept every difference that the row's read brings in, such as spacing or member order,
  // or an unchanged document would show up as a change.
  TextComparison equivalent;
  bool warns;                             // A failed call is logged as a warning, not an error.
  std::array<std::string_view, 4> calls;  // How a failed create, read, update and removal are logged.
  // Fails for a document that cannot be sent, before any request.
  Status (*check)(std::string_view document);
  // Returns the number that the platform gave the new object. Target::object is not filled in yet
  // when this runs, so a create must not use it.
  Result<int64_t> (*create)(const Context&, const Meta&, const Target&, std::string document);
  Result<std::string> (*read)(const Context&, const Meta&, const Target&);  // The stored form.
  // Takes the text by value so that the caller can move it in and the callback can move it on into
  // the request.
  Status (*update)(const Context&, const Meta&, const Target&, std::string document);
  Status (*remove)(const Context&, const Meta&, const Target&);
};

// The values index Object::calls, so a row must list its four names in this order: kUpdate is 2,
// which gives "updateMalwarePolicy" in the malware row.
enum Call { kCreate, kRead, kUpdate, kRemove };

// Hands the result back unchanged and logs only a failure. T is deduced from the argument, which
// lets the Status of an update or removal pass through as well as the number of a create and the
// text of a read.
template <class T>
Result<T> Reported(const Context& ctx, const Object& object, Call call, Result<T> result) {
  if (result.ok()) return result;
  // The row decides only the level of the line: warning for rate and malware policies, error for
  // reputation profiles. A warning does not soften the failure, since the result still goes back
  // and ends the operation.
  if (object.warns) ctx.Log().Warn("calling '{}': {}", object.calls[call], result.error());
  if (!object.warns) ctx.Log().Error("calling '{}': {}", object.calls[call], result.error());
  return result;
}

// Rate policies: the document travels byte for byte.

Result<int64_t> CreateRatePolicy(const Context& ctx, const Meta& meta, const Target& t, std::string document) {
  const auto created = TRY(Client(meta).CreateRatePolicy(
      ctx, {.ConfigID = t.config, .ConfigVersion = t.version, .JsonPayloadRaw = {std::move(document)}}));
  // Only the number is taken from the answer; the stored document is fetched separately by Read
  // once the ID is set.
  return created.ID;
}

// The answer is decoded into a record and encoded again, so the text has the layout of Encode and
// not that of the user's document. The row's comparison has to see past that.
Result<std::string> ReadRatePolicy(const Context& ctx, const Meta& meta, const Target& t) {
  const auto policy = TRY(
      Client(meta).GetRatePolicy(ctx, {.ConfigID = t.config, .ConfigVersion = t.version, .RatePolicyID = t.object}));
  return Encode(policy);
}

// Only success or failure is kept from the answer, because Update reads the policy back
// afterwards.
Status UpdateRatePolicy(const Context& ctx, const Meta& meta, const Target& t, std::string document) {
  return Client(meta)
      .UpdateRatePolicy(ctx, {.RatePolicyID = t.object,
                              .ConfigID = t.config,
                              .ConfigVersion = t.version,
                              .JsonPayloadRaw = {std::move(document)}})
      .status();
}

// The status alone matters here, as Delete puts nothing from the answer into state.
Status RemoveRatePolicy(const Context& ctx, const Meta& meta, const Target& t) {
  return Client(meta)
      .RemoveRatePolicy(ctx, {.ConfigID = t.config, .ConfigVersion = t.version, .RatePolicyID = t.object})
      .status();
}

// Reputation profiles: the document travels byte for byte.

Result<int64_t> CreateReputationProfile(const Context& ctx, const Meta& meta, const Target& t, std::string document) {
  // The text goes out as it stands, without passing through a record, so members unknown to this
  // program still reach the platform.
  const auto created = TRY(Client(meta).CreateReputationProfile(
      ctx, {.ConfigID = t.config, .ConfigVersion = t.version, .JsonPayloadRaw = {std::move(document)}}));
  return created.ID;
}

// Returns the profile as encoded from the record. Unlike the malware read, it strips nothing, so
// what the platform adds to the user's text is left to suppressEquivalentReputationProfileDiffs.
Result<std::string> ReadReputationProfile(const Context& ctx, const Meta& meta, const Target& t) {
  const auto profile = TRY(Client(meta).GetReputationProfile(
      ctx, {.ConfigID = t.config, .ConfigVersion = t.version, .ReputationProfileId = t.object}));
  return Encode(profile);
}

// The profile is picked by ReputationProfileId in the request, not by anything in the document,
// which is sent unexamined.
Status UpdateReputationProfile(const Context& ctx, const Meta& meta, const Target& t, std::string document) {
  return Client(meta)
      .UpdateReputationProfile(ctx, {.ConfigID = t.config,
                                     .ConfigVersion = t.version,
                                     .ReputationProfileId = t.object,
                                     .JsonPayloadRaw = {std::move(document)}})
      .status();
}

Status RemoveReputationProfile(const Context& ctx, const Meta& meta, const Target& t) {
  return Client(meta)
      .RemoveReputationProfile(ctx, {.ConfigID = t.config, .ConfigVersion = t.version, .ReputationProfileId = t.object})
      .status();
}

// Malware policies: the document is read into the policy's record, which is what travels, so members that the
// record lacks are not sent.

Status CheckMalwarePolicy(std::string_view document) { return Decode<appsec::MalwarePolicyBody>(document).status(); }

// Decodes the text a second time, after CheckMalwarePolicy, because the callback has the same text
// signature as those of the other rows. Both must decode into the same record type, or a document
// could pass the check and fail here, after a version had been chosen.
Result<int64_t> CreateMalwarePolicy(const Context& ctx, const Meta& meta, const Target& t, std::string document) {
  auto policy = TRY(Decode<appsec::MalwarePolicyBody>(document));
  const auto created = TRY(Client(meta).CreateMalwarePolicy(
      ctx, {.ConfigID = t.config, .ConfigVersion = t.version, .Policy = std::move(policy)}));
  return created.MalwarePolicyID;
}

// Keys sorted at every level, and without the policy's own number.
Result<std::string> ReadMalwarePolicy(const Context& ctx, const Meta& meta, const Target& t) {
  const auto policy = TRY(Client(meta).GetMalwarePolicy(
      ctx, {.ConfigID = t.config, .ConfigVersion = t.version, .MalwarePolicyID = t.object}));
  // The number is assigned at creation, so the user's document cannot be expected to hold it;
  // leaving it in would make the stored form differ from that text. It still reaches state,
  // through the malware_policy_id attribute.
  return MarshalWithoutID(policy);
}

// Replaces the policy with the record decoded from the document, so a member that
// MalwarePolicyBody does not know is dropped here just as on create.
Status UpdateMalwarePolicy(const Context& ctx, const Meta& meta, const Target& t, std::string document) {
  auto policy = TRY(Decode<appsec::MalwarePolicyBody>(document));
  return Client(meta)
      .UpdateMalwarePolicy(
          ctx,
          {.ConfigID = t.config, .ConfigVersion = t.version, .MalwarePolicyID = t.object, .Policy = std::move(policy)})
      .status();
}

// This client call already returns a Status, so nothing has to be stripped from an answer as in
// the other two removals.
Status RemoveMalwarePolicy(const Context& ctx, const Meta& meta, const Target& t) {
  return Client(meta).RemoveMalwarePolicy(
      ctx, {.ConfigID = t.config, .ConfigVersion = t.version, .MalwarePolicyID = t.object});
}

// For rows that send the raw text: there is no record that it must fit. That it is JSON at all is
// checked by the StringIsJSON validator that Define puts on the attribute.
Status AnyDocument(std::string_view) { return {}; }

// A new type needs a row with all five callbacks set: one left out would be a null pointer, and
// the operations call them without a test. The views refer to string literals and constants, so
// rows can be used for as long as the program runs.
constexpr Object kObjects[] = {
    {.name = "orbisk_appsec_rate_policy",
     .description =
         "A rate policy of a security configuration, as one JSON document: how many requests of which kind a client may send before its security policies act.",
     .log = "resourceRatePolicy",
     // INTENDED: the line keeps its stray backquote.
     .update_entry = "in resourceRatePolicy`Update",
     .writer = "ratePolicy",
     .document = "rate_policy",
     .document_description = "JSON-formatted definition of the rate policy",
     .id = "rate_policy_id",
     .id_description = about::kRatePolicyID,
     .form = {.text = "configID:ratePolicyID", .policy = false, .object = IDForm::kNumber},
     .equivalent = suppressEquivalentJSONDiffsGeneric,
     .warns = true,
     .calls = {"createRatePolicy", "getRatePolicy", "updateRatePolicy", "removeRatePolicy"},
     .check = AnyDocument,
     .create = CreateRatePolicy,
     .read = ReadRatePolicy,
     .update = UpdateRatePolicy,
     .remove = RemoveRatePolicy},
    {.name = "orbisk_appsec_reputation_profile",
     .description =
         "A reputation profile of a security configuration, as one JSON document: the reputation threat and score above which its security policies act.",
     .log = "resourceReputationProfile",
     .update_entry = "in resourceReputationProfileUpdate",
     .writer = "reputationProfile",
     .document = "reputation_profile",
     .document_description = "JSON-formatted definition of the reputation profile",
     .id = "reputation_profile_id",
     .id_description = about::kReputationProfileID,
     .form = {.text = "configID:reputationProfileID", .policy = false, .object = IDForm::kNumber},
     .equivalent = suppressEquivalentReputationProfileDiffs,
     .warns = false,
     // INTENDED: the create's line capitalises the operation.
     .calls = {"CreateReputationProfile", "getReputationProfile", "updateReputationProfile", "removeReputationProfile"},
     .check = AnyDocument,
     .create = CreateReputationProfile,
     .read = ReadReputationProfile,
     .update = UpdateReputationProfile,
     .remove = RemoveReputationProfile},
    {.name = "orbisk_appsec_malware_policy",
     .description =
         "A malware policy of a security configuration, as one JSON document: which uploads are scanned for malware.",
     .log = "resourceMalwarePolicy",
     // INTENDED: the line keeps its stray backquote.
     .update_entry = "in resourceMalwarePolicy`Update",
     .writer = "malwarePolicy",
     .document = "malware_policy",
     .document_description = "JSON-formatted definition of the malware policy",
     .id = "malware_policy_id",
     .id_description = about::kMalwarePolicyID,
     .form = {.text = "configID:malwarePolicyID", .policy = false, .object = IDForm::kNumber},
     .equivalent = suppressEquivalentMalwarePolicyJSONDiffs,
     .warns = true,
     .calls = {"createMalwarePolicy", "getMalwarePolicy", "updateMalwarePolicy", "removeMalwarePolicy"},
     .check = CheckMalwarePolicy,
     .create = CreateMalwarePolicy,
     .read = ReadMalwarePolicy,
     .update = UpdateMalwarePolicy,
     .remove = RemoveMalwarePolicy},
};

// The user's text, once it is known to be one that can be sent.
Result<std::string> Document(const ResourceData& d, const Object& object) {
  std::string document = TRY(GetStringValue(object.document, d));
  // Ends the operation on a document that the row cannot send. For malware policies this means
  // JSON that does not decode into the record, which the schema's validator alone would let
  // through.
  TRY(object.check(document));
  return document;
}

// Needs the ID to be set, since the target comes from it and from the latest version. Create and
// Update call this last, and it resolves the version again instead of taking theirs.
Status Read(const Object& object, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntry(ctx, object.log, "Read");
  const Target target = TRY(ReadTarget(ctx, d, meta, object.form));
  // Fetched before any attribute is written, so a failed call leaves the state as it was.
  const std::string stored = TRY(Reported(ctx, object, kRead, object.read(ctx, meta, target)));
  // Fills the attributes bound to fields of Target, among them the platform's number, which Define
  // binds to Target::object.
  TRY(d.SetRecord(target));
  return SetAttrs(d, {{std::string(object.document), stored}});
}

// Builds the target in steps, as each part becomes known: the configuration from the user's
// attribute, the version once the document has passed its check, and the object's number from the
// platform's answer.
Status Create(const Object& object, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntry(ctx, object.log, "Create");
  Target target{.config = static_cast<int>(TRY(AsWritten(GetIntValue("config_id", d), "config_id", d)))};
  std::string document = TRY(Document(d, object));  // Before a version is cloned for it.
  target.version = TRY(getModifiableConfigVersion(ctx, target.config, object.writer, meta));
  // The number has to be stored in the target before the next line, which composes the ID from it.
  // With configuration 43253 and a new rate policy 134644, the ID becomes "43253:134644".
  target.object = TRY(Reported(ctx, object, kCreate, object.create(ctx, meta, target, std::move(document))));
  // Set only after the object exists, and before Read, which parses it. If that read fails, the ID
  // of the created object is already recorded.
  d.SetId(IDOf(target, object.form));
  return Read(object, ctx, d, meta);
}

// Takes the configuration and the object from the ID, not from attributes, and leaves the ID as it
// is: it holds no version, so it stays right when the write goes to another one.
Status Update(const Object& object, const Context& ctx, ResourceData& d, const Meta& meta) {
  // Written straight from the row; the other three operations have LogEntry compose their line
  // from object.log.
  ctx.Log().Debug("{}", object.update_entry);
  Target target = TRY(TargetOf(d.Id(), object.form));
  // Checked before the version is chosen, as in Create, so that a bad document does not cause a
  // clone.
  std::string document = TRY(Document(d, object));
  target.version = TRY(getModifiableConfigVersion(ctx, target.config, object.writer, meta));
  TRY(Reported(ctx, object, kUpdate, object.update(ctx, meta, target, std::move(document))));
  return Read(object, ctx, d, meta);
}

Status Delete(const Object& object, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntry(ctx, object.log, "Delete");
  // Does in one step what Update does in two, parsing the ID and choosing a version to write to.
  // Update keeps them apart to check the document in between; a removal has no document.
  const Target target = TRY(WriteTarget(ctx, d, meta, object.form, object.writer));
  return Reported(ctx, object, kRemove, object.remove(ctx, meta, target));
}

// Turns a row into a resource. The block holds just the two attributes whose names and texts
// depend on the row; config_id, which Create reads, is not among them and is left to
// InConfiguration. The number is computed and flows only from Target into state, so a user cannot
// set it.
Resource Define(const Object& object) {
  const Block own = {
      {std::string(object.document), String()
                                         .Required()
                                         .Validate(tf::StringIsJSON)
                                         .Suppress(Suppressing(object.equivalent))
                                         .Description(std::string(object.document_description))},
      {std::string(object.id),
       Int().Computed().Field(&Target::object, Only::kToState).Description(std::string(object.id_description))},
  };
  // The four functions are passed by position: create, read, update, delete. They share one
  // signature, so a swapped pair would still compile.
  return ScopedType(object, InConfiguration(own), {Create, Read, Update, Delete}, std::string(object.description));
}

}  // namespace

// Constant initialisation means that the listing is complete before any dynamic initialiser runs,
// so code in other translation units can refer to it whatever the order of their start-up.
constinit const tf::Listing<tf::ResourceType> kPolicyObjectResources = plugin::kFamily<kObjects, Define>;

}  // namespace orbisk::appsec_provider
