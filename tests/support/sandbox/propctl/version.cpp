/*
 * Holds what a single version does with its rules and statuses, and what the numbered list of
 * versions does as a whole. StoreRules checks a tree, tidies it in place and collects findings,
 * which DescribeRules later reports beside the rules. A status starts as "INACTIVE", becomes
 * "ACTIVE" through History::Activate and "DEACTIVATED" through History::Deactivate, and never goes
 * back, which keeps an activated version locked. CreateFrom gives an editable copy instead.
 */
#include "tests/support/sandbox/propctl/version.h"

namespace orbisk::test::delivery {
namespace {

constexpr std::string_view kMediaTypeStart = "application/vnd.orbisk.propctlrules.", kMediaTypeEnd = "+json";

std::string FormatOfMediaType(const std::string& type) {
  if (!type.starts_with(kMediaTypeStart) || !type.ends_with(kMediaTypeEnd)) Complain("rules cannot be sent as " + type);
  // Leaves what stands between the two parts:
  // "application/vnd.orbisk.propctlrules.v2024-01-09+json" gives "v2024-01-09". The parts cannot
  // overlap, as the first has no plus sign, so the length is never negative.
  return type.substr(kMediaTypeStart.size(), type.size() - kMediaTypeStart.size() - kMediaTypeEnd.size());
}

// Removes null members at every depth of nested objects. It stops at anything that is not an
// object, so what is inside an array stays as it is.
void DropNulls(json& options) {
  if (!options.is_object()) return;
  std::erase_if(options.get_ref<json::object_t&>(), [](const auto& member) { return member.second.is_null(); });
  for (json& value : options) DropNulls(value);
}

json Finding(const std::string& kind, const std::string& behavior, const std::string& location) {
  return {{"type", "/propctl/v0/validation/" + kind},
          {"title", "Behavior " + kind},
          {"detail", "`" + behavior + "` needs attention"},
          {"behaviorName", behavior},
          {"errorLocation", location}};
}

// Changes the rule in place and calls itself for the children, extending the location on the way:
// the third behaviour of the first child is at "#/rules/children/0/behaviors/2".
void Ingest(json& rule, const std::string& location, Version& version) {
  CheckKeys(rule, {"name", "options"},
            {"advancedOverride", "behaviors", "children", "comments", "criteria", "criteriaLocked", "customOverride",
             "uuid", "templateUuid", "templateLink", "variables", "criteriaMustSatisfy"});
  // emplace() adds a list only where it is missing, so the loops below and later readers find all
  // three in each rule.
  for (const char* list : {"behaviors", "children", "criteria"}) rule.emplace(list, json::array());
  for (size_t i = 0; json & behavior : rule["behaviors"]) {
    CheckKeys(behavior, {"name", "options"}, {"locked", "uuid", "templateUuid"});
    DropNulls(behavior["options"]);
    const std::string name = behavior["name"], place = location + "/behaviors/" + std::to_string(i++);
    // A finding does not refuse the tree: it is stored with the version, and the rules are saved
    // all the same.
    if (name == Version::kFaultyBehavior) version.Errors.push_back(Finding("error", name, place));
    if (name == Version::kDoubtfulBehavior) version.Warnings.push_back(Finding("warning", name, place));
  }
  for (size_t i = 0; json & child : rule["children"])
    Ingest(child, location + "/children/" + std::to_string(i++), version);
}

json OrNull(std::optional<int64_t> number) { return number ? json(*number) : json(); }

}  // namespace

std::string& Version::StatusOn(const std::string& network) {
  // Must come before the choice below, which would take any unknown name for production.
  if (network != "STAGING" && network != "PRODUCTION") Complain("there is no network " + network);
  return network == "STAGING" ? StagingStatus : ProductionStatus;
}

void Version::CheckEditable() const {
  // "DEACTIVATED" locks a version just as "ACTIVE" does, so one activation on either network is
  // enough to lock it for good.
  if (StagingStatus != "INACTIVE" || ProductionStatus != "INACTIVE")
    Refuse(403, "an activated version cannot be changed");
}

void Version::StoreRules(const Request& request, const Account& account) {
  CheckEditable();
  json body = request.Json({"rules"}, {"comments"});
  const std::string type = request.Header("content-type");
  // Plain JSON says nothing about the format, so the version keeps the one it has.
  if (type != "application/json") RuleFormat = account.RuleFormatOf(FormatOfMediaType(type));
  // Ingest only appends, so the findings of the previous tree must go first.
  Errors = Warnings = json::array();
  Ingest(body["rules"], "#/rules", *this);
  Rules = std::move(body["rules"]);
  // A request without comments empties the note; the old one is not kept.
  Note = body.value("comments", "");
}

json Version::DescribeRules() const {
  json tree = {{"etag", "etag"}, {"ruleFormat", RuleFormat}, {"rules", Rules}};
  if (!Note.empty()) tree["comments"] = Note;
  if (!Errors.empty()) tree["errors"] = Errors;
  if (!Warnings.empty()) tree["warnings"] = Warnings;
  return tree;
}

json Version::Describe() const {
  return {{"etag", "etag"},
          {"note", Note},
          {"ruleFormat", RuleFormat},
          {"stagingStatus", StagingStatus},
          {"productionStatus", ProductionStatus},
          {"updatedByUser", "jdoe"},
          {"updatedDate", "2024-01-02T03:04:05Z"}};
}

Version& History::At(int64_t number) {
  if (number < 1 || number > Latest()) Refuse(404, "version " + std::to_string(number) + " does not exist");
  // Numbers start at 1 and positions at 0, so version 3 is All[2].
  return All[static_cast<size_t>(number - 1)];
}

int64_t History::CreateFrom(int64_t number) {
  Version copy = At(number);
  // The copy takes over everything else, findings included, and must not count as activated.
  copy.StagingStatus = copy.ProductionStatus = "INACTIVE";
  All.push_back(std::move(copy));
  return Latest();
}

void History::Activate(int64_t number, const std::string& network) {
  // Looked up first, so that an unknown version or network is refused while the old version is
  // still active.
  std::string& status = At(number).StatusOn(network);
  // Keeps at most one version active for each network. If the same version is active already, it
  // is deactivated here and set to "ACTIVE" again below.
  Deactivate(network);
  status = "ACTIVE";
}

void History::Deactivate(const std::string& network) {
  if (const auto active = ActiveOn(network)) At(*active).StatusOn(network) = "DEACTIVATED";
}

std::optional<int64_t> History::ActiveOn(const std::string& network) {
  // Goes up from version 1 and stops at the first active one, which is the only one as long as
  // statuses are set through Activate.
  for (int64_t number = 1; number <= Latest(); ++number) {
    if (At(number).StatusOn(network) == "ACTIVE") return number;
  }
  return std::nullopt;
}

json History::Describe() {
  return {{"latestVersion", Latest()},
          {"stagingVersion", OrNull(ActiveOn("STAGING"))},
          {"productionVersion", OrNull(ActiveOn("PRODUCTION"))}};
}

}  // namespace orbisk::test::delivery
