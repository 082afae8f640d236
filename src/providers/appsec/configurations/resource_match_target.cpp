// orbisk_appsec_match_target, one match target as the JSON document that the user writes, and
// orbisk_appsec_match_target_sequence, the order of the targets of one type. The platform may give a target's lists
// back in another order; the document in state keeps the user's order wherever the elements agree.
#include "providers/appsec/configurations/resource_match_target.h"

#include <fmt/format.h>

#include <algorithm>

#include "apiclient/appsec/match_target.h"
#include "base/text.h"
#include "core/refusal.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/family_type.h"
#include "providers/appsec/common/json_suppressors.h"

namespace orbisk::appsec_provider {

using namespace plugin;
using appsec::BypassNetworkList;
using appsec::BypassNetworkListRef;
using appsec::CreateMatchTargetResponse;
using appsec::GetMatchTargetResponse;
using appsec::MatchTargetApi;

namespace {

template <class T>
size_t Size(const std::optional<std::vector<T>>& list) {
  // A list left out counts as zero, like an empty one, so the size check below cannot tell the two
  // apart. DeepEqual makes that distinction at the end.
  return list ? list->size() : 0;
}

template <class T>
void SortOptional(std::optional<std::vector<T>>& list) {
  // A list left out stays left out. Giving it an empty vector would erase the difference from a
  // list that is present but empty.
  if (list) std::ranges::sort(*list);
}

// The name breaks ties between entries with one ID, so that equal sets always sort into one
// sequence: {7, "b"}, {7, "a"} and {7, "a"}, {7, "b"} both become {7, "a"}, {7, "b"}.
bool ByIDThenName(const MatchTargetApi& a, const MatchTargetApi& b) {
  return std::tie(a.ID, a.Name) < std::tie(b.ID, b.Name);
}

// The same order for bypass network lists. It is a template because the two documents hold
// different element types: BypassNetworkList in the one that is compared for a diff,
// BypassNetworkListRef in the platform's answer.
template <class List>
bool ListByIDThenName(const List& a, const List& b) {
  return std::tie(a.ID, a.Name) < std::tie(b.ID, b.Name);
}

// Gives `platform` the held list when the two hold the same elements.
template <class T, class Less>
void KeepHeldOrder(std::vector<T>& platform, const std::vector<T>& held, Less less) {
  // Lists of different lengths cannot hold the same elements, so the platform's list stays without
  // any copying or sorting.
  if (platform.size() != held.size()) return;
  // Sorting works on copies, because `platform` must keep its own order when the elements turn out
  // to differ.
  std::vector<T> a = platform;
  std::vector<T> b = held;
  std::ranges::sort(a, less);
  std::ranges::sort(b, less);
  // Platform [b, a] and held [a, b] both sort to [a, b], so the platform's list becomes [a, b].
  // Platform [c, a] sorts to [a, c], which differs, so it stays [c, a]. Repeats count: [a, a, b]
  // and [a, b, b] have one length but do not match.
  if (DeepEqual(a, b)) platform = held;
}

}  // namespace

bool suppressEquivalentMatchTargetDiffs(std::string_view old_text, std::string_view new_text) {
  // Identical texts are equal without being decoded, so this holds even for a text that is not
  // JSON.
  if (old_text == new_text) return true;
  auto old_target = Decode<CreateMatchTargetResponse>(old_text);
  auto new_target = Decode<CreateMatchTargetResponse>(new_text);
  // A text that does not decode cannot be shown to be equivalent, so it counts as a difference and
  // the change stays visible in the plan.
  if (!old_target.ok() || !new_target.ok()) return false;
  CreateMatchTargetResponse& a = *old_target;
  CreateMatchTargetResponse& b = *new_target;
  // A quick way out before any sorting. Passing it proves nothing about equality, since two lists
  // of one length may still hold different elements.
  if (Size(a.FilePaths) != Size(b.FilePaths) || Size(a.FileExtensions) != Size(b.FileExtensions) ||
      Size(a.Hostnames) != Size(b.Hostnames) || Size(a.BypassNetworkLists) != Size(b.BypassNetworkLists) ||
      Size(a.Apis) != Size(b.Apis)) {
    return false;
  }
  // Both decoded documents are brought to one normal form, so that a plain DeepEqual can decide.
  // The texts that were passed in are not touched.
  for (CreateMatchTargetResponse* target : {&a, &b}) {
    SortOptional(target->FilePaths);
    SortOptional(target->FileExtensions);
    SortOptional(target->Hostnames);
    // The platform assigns the target ID, so a document that the user writes would differ from the
    // stored one on every plan if it counted. The sequence number is cleared too: documents that
    // differ in nothing else are equivalent.
    target->TargetID = 0;
    target->Sequence = 0;
    // The API and bypass lists hold structures, so they need a comparator, where the text lists
    // above sort by their own order.
    if (target->Apis) std::ranges::sort(*target->Apis, ByIDThenName);
    if (target->BypassNetworkLists) std::ranges::sort(*target->BypassNetworkLists, ListByIDThenName<BypassNetworkList>);
  }
  return DeepEqual(a, b);
}

// Each list is judged on its own. If the hostnames agree but one file path was added, the
// hostnames take the held order and the file paths keep the platform's.
void compareMatchTargetsOrder(GetMatchTargetResponse& platform, const GetMatchTargetResponse& held) {
  const auto text_order = std::less<std::string>();
  KeepHeldOrder(platform.FilePaths, held.FilePaths, text_order);
  KeepHeldOrder(platform.FileExtensions, held.FileExtensions, text_order);
  KeepHeldOrder(platform.Hostnames, held.Hostnames, text_order);
  KeepHeldOrder(platform.Apis, held.Apis, ByIDThenName);
  KeepHeldOrder(platform.BypassNetworkLists, held.BypassNetworkLists, ListByIDThenName<BypassNetworkListRef>);
}

namespace {

// An ID such as "12:34" is target 34 of configuration 12. The second part is a number, which the
// parse puts in Target::object, and there is no policy part.
constexpr IDForm kTargetForm = {.text = "configID:matchTargetID", .policy = false, .object = IDForm::kNumber};
// Here the second part is text, kept in Target::object_text: the match target type, as there is
// one sequence for each type of a configuration.
constexpr IDForm kSequenceForm = {.text = "configID:matchTargetType", .policy = false, .object = IDForm::kText};

// The document held in the resource data, if there is one: the configured text after a write, the state's on a
// refresh, none after an import.
Result<std::optional<GetMatchTargetResponse>> HeldTarget(const ResourceData& d) {
  // The text "null" is valid JSON and passes the attribute's validation, yet it describes no
  // target, so it is treated like no document at all.
  const std::string text = d.String("match_target");
  if (text.empty() || Trim(text, " \t\r\n") == "null") return std::nullopt;
  // A held text that is there but does not decode is an error, which ends the read instead of
  // silently dropping the user's order.
  return std::optional(TRY(Decode<GetMatchTargetResponse>(text)));
}

// The platform numbers its targets in 32 bits, which the ID's parse holds them to.
int TargetNumber(const Target& target) { return static_cast<int>(target.object); }

// Create and update both end here, so what they store is the platform's answer, not the text that
// was sent. At that point `d` still holds the configured text, which is where the order to keep
// comes from.
Status resourceMatchTargetRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceMatchTargetRead");
  const Target at = TRY(ReadTarget(ctx, d, meta, kTargetForm));
  const appsec::GetMatchTargetRequest place{
      .ConfigID = at.config, .ConfigVersion = at.version, .TargetID = TargetNumber(at)};
  auto target = TRY(Logged(ctx, "getMatchTarget", Client(meta).GetMatchTarget(ctx, place)));
  // This has to come before the encoding, because the stored document is made from `target` as it
  // stands then. After an import nothing is held and the platform's order goes into the state.
  if (const auto held = TRY(HeldTarget(d))) compareMatchTargetsOrder(target, *held);
  // The encoding can fail, so it is done before the first attribute is set.
  const std::string document = TRY(Encode(target));
  TRY(d.SetRecord(at));
  TRY(SetAttrs(d, {{"match_target", document}}));
  // This fills `match_target_id`, whose schema row is tied to GetMatchTargetResponse::TargetID.
  return d.SetRecord(target);
}

Status resourceMatchTargetCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceMatchTargetCreate");
  // CreateTarget gives the configuration and the version to write to. The target's number is not
  // known yet, since the platform assigns it in its answer.
  Target at = TRY(CreateTarget(ctx, d, meta, kTargetForm, "matchTarget"));
  // The user's text goes out as it was written, not decoded and encoded again, so keys that the
  // decoded type does not know still reach the platform.
  const auto created = TRY(Logged(
      ctx, "createMatchTarget",
      Client(meta).CreateMatchTarget(
          ctx, {.ConfigID = at.config, .ConfigVersion = at.version, .JsonPayloadRaw = {d.String("match_target")}})));
  // The assigned number completes the ID. It must be set before the read, which finds the target
  // through it, and it keeps the new target on record if that read fails.
  at.object = created.TargetID;
  d.SetId(IDOf(at, kTargetForm));
  return resourceMatchTargetRead(ctx, d, meta);
}

// The whole document is sent again, not only what changed. The target's number comes from the
// resource ID, so an ID written inside the document does not choose which target is updated.
Status resourceMatchTargetUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceMatchTargetUpdate");
  const Target at = TRY(WriteTarget(ctx, d, meta, kTargetForm, "matchTarget"));
  TRY(Logged(ctx, "updateMatchTarget",
             Client(meta).UpdateMatchTarget(ctx, {.ConfigID = at.config,
                                                  .ConfigVersion = at.version,
                                                  .JsonPayloadRaw = {d.String("match_target")},
                                                  .TargetID = TargetNumber(at)})));
  return resourceMatchTargetRead(ctx, d, meta);
}

// Removed from the version that may be edited, whether or not the latest is live.
Status resourceMatchTargetDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceMatchTargetDelete");
  const Target at = TRY(WriteTarget(ctx, d, meta, kTargetForm, "matchTarget"));
  TRY(Logged(ctx, "removeMatchTarget",
             Client(meta).RemoveMatchTarget(
                 ctx, {.ConfigID = at.config, .ConfigVersion = at.version, .TargetID = TargetNumber(at)})));
  return {};
}

// `match_target` takes the semantic comparison above as its diff suppression, so a document that
// was merely reformatted or reordered plans no update. An import passes the ID through, and the
// read then supplies the document.
Resource resourceMatchTarget() {
  return {
      .schema = InConfiguration({
          {"match_target", String()
                               .Required()
                               .Validate(tf::StringIsJSON)
                               .Suppress(Suppressing(suppressEquivalentMatchTargetDiffs))
                               .Description("JSON-formatted definition of the match target")},
          {"match_target_id", Int()
                                  .Computed()
                                  .Field(&GetMatchTargetResponse::TargetID, Only::kToState)
                                  .Description("Unique identifier of the match target")},
      }),
      .create = resourceMatchTargetCreate,
      .read = resourceMatchTargetRead,
      .update = resourceMatchTargetUpdate,
      .remove = resourceMatchTargetDelete,
      .import = ImportStatePassthrough,
      .customize_diff = plugin::All({VerifyIDUnchanged}),
      .description =
          "A match target of a security configuration, as one JSON document: which hostnames and paths a security policy protects.",
      .log = {kLogTag, "resourceMatchTarget"},
  };
}

using appsec::UpdateMatchTargetSequenceRequest;

// The user's sequence. Only the order and the type are read.
Result<UpdateMatchTargetSequenceRequest> SequenceRequest(const ResourceView& d) {
  // Taking a ResourceView lets the plan's check and the callbacks share one decoding. Callers that
  // send the request set ConfigID and ConfigVersion themselves, so values for these in the
  // document have no effect.
  return Decode<UpdateMatchTargetSequenceRequest>(d.String("match_target_sequence"));
}

// The client refuses a document without a type. The check needs no version, so the create makes it before one is
// chosen, which may clone a live version, and the plan warns of it.
FieldErrors TypeFindings(const UpdateMatchTargetSequenceRequest& request) {
  // The same rule as CheckType, in the form that the plan needs: findings that can be worded as a
  // warning, where CheckType gives an error that stops the create.
  return FindingsOf(ValidateFields(request, &UpdateMatchTargetSequenceRequest::Type),
                    &UpdateMatchTargetSequenceRequest::Type);
}

Status CheckType(const UpdateMatchTargetSequenceRequest& request) {
  const Status valid = JoinValidationErrors(ValidateFields(request, &UpdateMatchTargetSequenceRequest::Type));
  if (valid.ok()) return {};
  // The error is tied to the attribute, so that the user is pointed to the document that lacks the
  // type.
  return Errorf("{}: {}", api::ErrStructValidation, valid.error().Text()).At("match_target_sequence");
}

Status resourceMatchTargetSequenceRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceMatchTargetSequenceRead");
  const Target at = TRY(ReadTarget(ctx, d, meta, kSequenceForm));
  // The type from the ID selects the sequence, not the type in the held document.
  const appsec::GetMatchTargetSequenceRequest place{
      .ConfigID = at.config, .ConfigVersion = at.version, .Type = at.object_text};
  const auto sequence = TRY(Logged(ctx, "getMatchTargetSequence", Client(meta).GetMatchTargetSequence(ctx, place)));
  // The platform's order is stored as it comes. Unlike a match target's lists, the order is the
  // content here, so keeping the held one would hide a real change.
  const std::string document = TRY(Encode(sequence));
  TRY(d.SetRecord(at));
  return SetAttrs(d, {{"match_target_sequence", document}});
}

Status resourceMatchTargetSequenceCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceMatchTargetSequenceCreate");
  // Read before the version is chosen, so that a document that cannot be sent clones no live version.
  auto request = TRY(SequenceRequest(d));
  // This must stay above CreateTarget for the same reason as the decoding.
  TRY(CheckType(request));
  Target at = TRY(CreateTarget(ctx, d, meta, kSequenceForm, "matchTargetSequence"));
  request.ConfigID = at.config;
  request.ConfigVersion = at.version;
  // A create sends the same update call as an update does: it sets the order of targets that exist
  // already and makes no new object on the platform.
  TRY(Logged(ctx, "updateMatchTargetSequence", Client(meta).UpdateMatchTargetSequence(ctx, request)));
  // The type becomes part of the ID. From here on the ID decides which sequence is read, and
  // updates are checked against it.
  at.object_text = request.Type;
  d.SetId(IDOf(at, kSequenceForm));
  return resourceMatchTargetSequenceRead(ctx, d, meta);
}

// A sequence stands for the order of the targets of the type that it was created with. The plan warns of another
// type, and the update refuses it, in the same words.
struct TypeChange {
  std::string reason;
  std::string way_out;
};

std::optional<TypeChange> TypeChanged(const Target& at, const UpdateMatchTargetSequenceRequest& request) {
  const std::string& held = at.object_text;
  // An exact comparison, so a type that differs only in letter case counts as another one. A
  // document that leaves the type out differs from the held type as well.
  if (request.Type == held) return std::nullopt;
  // With held type A and requested type B the reason reads "match target type A cannot be changed
  // to B". In the longer text {0} is the held type, {1} the requested one and {2} the shared note
  // on replacements; doubled braces print as single ones.
  return TypeChange{
      .reason = fmt::format("match target type {} cannot be changed to {}", held, request.Type),
      .way_out = fmt::format(
          "A sequence keeps the type that it was created with. Set `type` back to \"{0}\" to keep this one. To order "
          "the \"{1}\" targets, declare another `orbisk_appsec_match_target_sequence` for them, or replace this one "
          "with `terraform apply -replace=<its address>`. Either way its `targetSequence` must name \"{1}\" "
          "targets: the platform refuses a sequence that names a target of another type. {2} "
          "Destroying a sequence sends nothing: the platform keeps the order of the \"{0}\" targets as it is. A "
          "replacement forgets this one before it makes the new one, so a create that the platform refuses leaves it "
          "out of the state; with `lifecycle {{ create_before_destroy = true }}` in its block this one is kept until "
          "the new one is made.",
          held, request.Type, kReplacementWarnsToo),
  };
}

// Nothing while the document is not known, or cannot be read: the apply tells why. A new sequence's type is checked
// as the client checks it; an existing one's is the type that it was created with.
Status warnOfMatchTargetSequenceType(const Context&, ResourceDiff& d, const Meta&) {
  // Without a planned change to the document no update follows from it, so there is nothing to
  // warn of.
  if (!d.IsKnown("match_target_sequence") || !d.PlansChange("match_target_sequence")) return {};
  const auto request = SequenceRequest(d);
  if (!request.ok()) return {};
  // A new object has no ID yet and thus no earlier type to compare with, so only the check of the
  // create applies.
  if (MakesObject(d)) {
    if (const std::string refused = TypeFindings(*request).Warned(); !refused.empty())
      WarnOfRefusedValue(d, "match_target_sequence: type", refused);
    return {};
  }
  // An ID that does not parse gives no warning here. The update parses the same ID and returns the
  // error.
  const Result<Target> at = TargetOf(d.Id(), kSequenceForm);
  if (!at.ok()) return {};
  if (const auto change = TypeChanged(*at, *request)) WarnOfRefusal(d, change->reason, change->way_out);
  return {};
}

Status resourceMatchTargetSequenceUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceMatchTargetSequenceUpdate");
  // The ID is parsed by itself, without choosing a version, so that the type can be compared
  // first. Choosing a version earlier could clone a live one for an update that is then refused.
  Target at = TRY(TargetOf(d.Id(), kSequenceForm));
  auto request = TRY(SequenceRequest(d));
  if (const auto change = TypeChanged(at, request)) return Failure(change->reason, change->way_out);
  // Only now is a version to write to needed. It goes into both the request and the logged
  // target's place of writing.
  at.version = TRY(getModifiableConfigVersion(ctx, at.config, "matchTargetSequence", meta));
  request.ConfigID = at.config;
  request.ConfigVersion = at.version;
  TRY(Logged(ctx, "updateMatchTargetSequence", Client(meta).UpdateMatchTargetSequence(ctx, request)));
  return resourceMatchTargetSequenceRead(ctx, d, meta);
}

// The platform keeps the sequence.
Resource resourceMatchTargetSequence() {
  // There is no remove callback, so a destroy sends nothing, as the text for a changed type tells
  // the user. Its diff suppression is not the match target comparison, which ignores the order of
  // lists and would hide the very thing that this resource manages.
  return {
      .schema = InConfiguration({
          {"match_target_sequence",
           String()
               .Optional()
               .Validate(tf::StringIsJSON)
               .Suppress(Suppressing(suppressEquivalentJSONDiffsGeneric))
               .PageNote(record::TakesOnly("create",
                                           "a document whose `type` is " +
                                               record::AskedOf(record::RulesOf(
                                                   record::TypeOf<UpdateMatchTargetSequenceRequest>(),
                                                   plugin::field::OffsetOf(&UpdateMatchTargetSequenceRequest::Type)))))
               .Description("JSON-formatted definition of the processing sequence for all defined match targets ")},
      }),
      .create = resourceMatchTargetSequenceCreate,
      .read = resourceMatchTargetSequenceRead,
      .update = resourceMatchTargetSequenceUpdate,
      .customize_diff = plugin::All({VerifyIDUnchanged, warnOfMatchTargetSequenceType}),
      .description = "The order in which a security configuration's match targets are tried, as one JSON document.",
      .log = {kLogTag, "resourceMatchTargetSequence"},
  };
}

}  // namespace

namespace {

constexpr tf::Listed<tf::ResourceType> kTypes[] = {
    {"orbisk_appsec_match_target", plugin::Built<resourceMatchTarget>},
    {"orbisk_appsec_match_target_sequence", plugin::Built<resourceMatchTargetSequence>},
};

}  // namespace

// `constinit` makes the listing ready before any dynamic initialisation runs, so code that reads
// it during start-up never finds it unset.
constinit const tf::Listing<tf::ResourceType> kMatchTargetResources = kTypes;

}  // namespace orbisk::appsec_provider
