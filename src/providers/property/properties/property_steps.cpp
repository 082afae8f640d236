/*
 * Carries out the platform calls from which a property is created, read, changed and removed. A
 * step typically fills a request from a PropertyKey, announces it through Announce, sends it, and
 * hands the result to Checked, which logs a failure before TRY returns it to the caller. The steps
 * keep no result in the object: they share just the context and the client, so a caller carries
 * the ID and version number from one step to the next. The helpers on top turn a version text or a
 * version listing into numbers, and reword refusals that a user can act on.
 */
#include "providers/property/properties/property_steps.h"

#include <algorithm>

#include "apiclient/propctl/hostname.h"
#include "apiclient/propctl/property.h"
#include "apiclient/propctl/rule_tree.h"
#include "apiclient/propctl/version.h"
#include "base/text.h"
#include "providers/property/common/errors.h"
#include "providers/property/common/lookups.h"
#include "providers/property/common/network_alias.h"
#include "providers/property/properties/log_fields.h"
#include "providers/property/properties/rule_tree_text.h"

namespace orbisk::property_provider {
namespace {

using propctl::PropertyVersionGetItem;
using Versions = std::vector<PropertyVersionGetItem>;

// Anchored at both ends, so "5" and "ver_5" match with "5" as group 1, while "v5", "-5" and "5 "
// do not.
constinit const Pattern versionPattern{R"(^(?:ver_)?(\d+)$)"};

// Binds the request's fields to the logger before the call is sent. The returned logger carries
// them on, so a failure line written later by Checked can be matched to its request.
Logger Announce(const Context& ctx, const auto& request, std::string_view step) {
  Logger log = logFields(ctx, request);
  log.Debug("{}", step);
  return log;
}

// Logs a failure and passes the result on unchanged, so it can sit inside TRY without altering
// which error the caller sees. A success is not logged here; the steps do that themselves with the
// fields of the answer.
template <class Response>
Result<Response> Checked(const Logger& log, Result<Response> response, std::string_view failure) {
  if (!response.ok()) log.With("error", response.error()).Error("{}", failure);
  return response;
}

// In the platform's order.
std::vector<int64_t> ActiveOn(std::string_view network, const Versions& versions) {
  std::vector<int64_t> numbers;
  for (const PropertyVersionGetItem& version : versions) {
    // Whatever is not kStaging is read as production, so a caller must pass a resolved network
    // name and not an alias that a user typed.
    const std::string& status = network == propctl::kStaging ? version.StagingStatus : version.ProductionStatus;
    if (status == "ACTIVE") numbers.push_back(version.PropertyVersion);
  }
  return numbers;
}

// Takes the first in the listing's order, not the highest. If versions 4 and 6 are listed in that
// order and both are ACTIVE, this gives 4, whereas NumberOf gives 6 for the same network.
std::optional<int64_t> FirstActiveOn(std::string_view network, const Versions& versions) {
  const std::vector<int64_t> active = ActiveOn(network, versions);
  return active.empty() ? std::nullopt : std::optional(active.front());
}

// The text is tried as a network first, and failing that is no error: it is then parsed as a
// number. A parsed number is not looked up in the listing, so the caller must still check that
// such a version exists.
std::optional<int64_t> NumberOf(std::string_view version, const Versions& versions) {
  const Result<std::string> network = NetworkAlias(version);
  if (!network.ok()) return parseVersionNumber(version);
  const std::vector<int64_t> active = ActiveOn(*network, versions);
  // The empty check has to come first, because the maximum of an empty range is undefined.
  return active.empty() ? std::nullopt : std::optional(std::ranges::max(active));
}

// Joins two levels of the answer: the IDs and the name belong to the property, while the note,
// product and rule format are those of the target version. With versions 1 to 5 and target 3, the
// note is that of 3 but LatestVersion is 5. The listing must not be empty, which holds as long as
// the target is one of its items.
propctl::Property PropertyOf(const propctl::GetPropertyVersionsResponse& response,
                             const PropertyVersionGetItem& target) {
  const Versions& versions = response.Versions.Items;
  return {.AccountID = response.AccountID,
          .AssetID = response.AssetID,
          .ContractID = response.ContractID,
          .GroupID = response.GroupID,
          .LatestVersion = std::ranges::max(versions, {}, &PropertyVersionGetItem::PropertyVersion).PropertyVersion,
          .Note = target.Note,
          .ProductID = target.ProductID,
          .ProductionVersion = FirstActiveOn(propctl::kProduction, versions),
          .PropertyID = response.PropertyID,
          .PropertyName = response.PropertyName,
          .RuleFormat = target.RuleFormat,
          .StagingVersion = FirstActiveOn(propctl::kStaging, versions)};
}

// Rewords a refusal just when two things hold: at least one hostname sent asks for a DEFAULT
// certificate, and the error is one of the two known causes. Otherwise the error comes back
// untouched, so callers may pass any failure through here.
Error ExplainHostnameRefusal(const Error& error, const std::vector<propctl::Hostname>& hostnames) {
  if (std::ranges::count(hostnames, "DEFAULT", &propctl::Hostname::CertProvisioningType) == 0) return error;
  const auto because = [](std::string_view reason) {
    return Errorf("{}: not possible to use cert_provisioning_type = 'DEFAULT' as {}",
                  propctl::ErrUpdatePropertyVersionHostnames.Text(), reason);
  };
  if (error.Is(propctl::ErrAutoshieldNotEnabled)) return because("autoshield is not enabled in this account");
  if (error.Is(propctl::ErrDefaultCertLimitReached))
    return because("the limit for DEFAULT certificates has been reached");
  return error;
}

}  // namespace

std::optional<int64_t> parseVersionNumber(std::string_view text) {
  const auto match = versionPattern.Find(text);
  if (!match) return std::nullopt;
  // The pattern sets no limit on the number of digits, so a match can still be too large for
  // int64_t. A failed parse then gives the same empty result as text that does not match.
  const Result<int64_t> number = ParseInt((*match)[1]);
  return number.ok() ? std::optional(*number) : std::nullopt;
}

Result<std::string> PropertySteps::createProperty(const propctl::CreatePropertyRequest& request) const {
  const Logger log = Announce(ctx_, request, "creating property");
  const auto response = Checked(log, client_.CreateProperty(ctx_, request), "could not create property");
  // The platform's "not found" does not tell which ID is meant, so the group, the contract and the
  // product are looked up in turn, and TRY returns the first lookup that fails. The order decides
  // which one is reported when several are missing. If all three are found, the original error is
  // returned below.
  if (response.Is(api::ErrNotFound)) {
    TRY(getGroup(ctx_, client_, request.GroupID));
    TRY(getContract(ctx_, client_, request.ContractID));
    TRY(getProduct(ctx_, client_, request.Property.ProductID, request.ContractID));
  }
  if (!response.ok()) return response.error();
  logFields(ctx_, *response).Info("property created");
  return response->PropertyID;
}

// The way out of a removal that the platform refuses for a version that is still active. Such a version's activation
// has moved to another property, or left the configuration: only a block of its own deactivates it.
Error ExplainActiveRemoval(const Error& refusal, const PropertyKey& key, const propctl::Property& property) {
  // At least one of the two versions must be set, since the production one is dereferenced
  // unchecked when staging is empty; removeProperty tests this before the call. With both networks
  // active, the advice covers staging, and a further attempt can then report production.
  const auto [network, version] = property.StagingVersion
                                      ? std::pair(propctl::kStaging, *property.StagingVersion)
                                      : std::pair(propctl::kProduction, *property.ProductionVersion);
  // The platform's own text stays the summary, and the advice becomes the detail. The ID is passed
  // twice on purpose: {0} is quoted for the sentence and the configuration block, {3} is bare for
  // the import command. Doubled braces print as single ones.
  return Failure(
      refusal.Text(),
      fmt::format(
          "Version {1} of {0} is still active on {2}, and the platform removes no property while one of its versions "
          "is active. To deactivate it, give that activation a block of its own:\n\n"
          "resource \"orbisk_property_activation\" \"old\" {{\n"
          "  property_id = {0}\n  version     = {1}\n  network     = \"{2}\"\n  contact     = [\"<your address>\"]\n}}\n\n"
          "import it with `terraform import orbisk_property_activation.old {3}:{2}`, run `terraform destroy "
          "-target=orbisk_property_activation.old`, then remove the block and run the command that failed again.",
          Quote(key.PropertyID), version, network, key.PropertyID));
}

Status PropertySteps::removeProperty(const PropertyKey& key) const {
  const propctl::RemovePropertyRequest request{key.PropertyID, key.ContractID, key.GroupID};
  const Logger log = Announce(ctx_, request, "removing property");
  const auto removed = Checked(log, client_.RemoveProperty(ctx_, request), "could not remove property");
  if (!removed.ok()) {
    // Asked only after a refusal, to find out whether an active version can explain it. Should
    // this read fail as well, its error is dropped and the refusal itself is returned, as that is
    // what the user has to deal with.
    const Result<propctl::Property> property = fetchLatestProperty(key);
    if (property.ok() && (property->StagingVersion || property->ProductionVersion)) {
      return ExplainActiveRemoval(removed.error(), key, *property);
    }
    return removed.error();
  }
  log.Info("property removed");
  return {};
}

Result<propctl::Property> PropertySteps::fetchLatestProperty(const PropertyKey& key) const {
  const propctl::GetPropertyRequest request{key.PropertyID, key.ContractID, key.GroupID};
  const Logger log = Announce(ctx_, request, "fetching property");
  const auto response = TRY(Checked(log, client_.GetProperty(ctx_, request), "could not read property"));
  logFields(ctx_, response).Debug("property fetched");
  return response.Property;
}

// Answers from a single listing of the versions, which serves to resolve the text, to find the
// target and to work out the latest and active numbers.
Result<PropertyAtVersion> PropertySteps::fetchProperty(const PropertyKey& key, std::string_view version) const {
  const propctl::GetPropertyVersionsRequest request{key.PropertyID, key.ContractID, key.GroupID};
  const Logger log = Announce(ctx_, request, "fetching property versions");
  const auto response =
      TRY(Checked(log, client_.GetPropertyVersions(ctx_, request), "could not read property versions"));
  const Versions& versions = response.Versions.Items;
  // Empty when the text is neither a network nor a version number, or when it names a network on
  // which nothing is active.
  const std::optional<int64_t> number = NumberOf(version, versions);
  if (!number) return ErrVersionNotFound;
  const auto target = std::ranges::find(versions, *number, &PropertyVersionGetItem::PropertyVersion);
  // Catches a number that parsed but is not in the listing, such as "9" when there are versions 1
  // to 3. Passing this check also proves the listing non-empty, which PropertyOf relies on.
  if (target == versions.end()) return ErrVersionNotFound;
  log.Debug("property versions fetched");
  return PropertyAtVersion{PropertyOf(response, *target), *number};
}

// Reads one version without the listing. EditableVersion takes the two activation statuses from
// this answer to decide whether the version may still be edited.
Result<PropertyVersionGetItem> PropertySteps::fetchPropertyVersion(const PropertyKey& key, int64_t version) const {
  const propctl::GetPropertyVersionRequest request{key.PropertyID, version, key.ContractID, key.GroupID};
  const Logger log = Announce(ctx_, request, "fetching property version");
  const auto response = TRY(Checked(log, client_.GetPropertyVersion(ctx_, request), "could not read property version"));
  logFields(ctx_, response).Debug("property version fetched");
  return response.Version;
}

Result<std::vector<propctl::Hostname>> PropertySteps::fetchPropertyVersionHostnames(const PropertyKey& key,
                                                                                    int64_t version) const {
  const propctl::GetPropertyVersionHostnamesRequest request{.PropertyID = key.PropertyID,
                                                            .PropertyVersion = version,
                                                            .ContractID = key.ContractID,
                                                            .GroupID = key.GroupID,
                                                            .IncludeCertStatus = true};
  const Logger log = Announce(ctx_, request, "fetching property hostnames");
  auto response =
      TRY(Checked(log, client_.GetPropertyVersionHostnames(ctx_, request), "could not fetch property hostnames"));
  logFields(ctx_, response).Debug("fetched property hostnames");
  // The answer is kept non-const so that the list can be moved out; a member of a local is not
  // moved by a plain return. The log line above must come first, while the answer is still whole.
  return std::move(response.Hostnames.Items);
}

Result<PropertyRules> PropertySteps::fetchPropertyVersionRules(const PropertyKey& key, int64_t version) const {
  // Validation is requested with the read so that the answer can bring the tree's rule errors,
  // which StoreRules then logs.
  const propctl::GetRuleTreeRequest request{.PropertyID = key.PropertyID,
                                            .PropertyVersion = version,
                                            .ContractID = key.ContractID,
                                            .GroupID = key.GroupID,
                                            .ValidateMode = propctl::kValidateModeFull,
                                            .ValidateRules = true};
  const Logger log = Announce(ctx_, request, "fetching property rules");
  const std::string answer =
      TRY(Checked(log, client_.GetRuleTreeText(ctx_, request), "could not fetch property rules"));
  PropertyRules rules;
  // One pass over the raw answer fills rules.Answer and yields the tree as text. The raw text is
  // therefore fetched instead of a decoded response.
  Result<std::string> text = ReadTreeAnswer(answer, rules.Answer);
  // An answer that cannot be decoded is turned into the client's own error for that case, then
  // goes through Checked like a failed call, so both are logged under the same message.
  if (!text.ok()) text = client_.UndecodedRuleTree(text.error());
  rules.Text = TRY(Checked(log, std::move(text), "could not fetch property rules"));
  logFields(ctx_, rules.Answer).Debug("fetched property rules");
  return rules;
}

// Each successful call makes another version on the platform, so it must not be repeated for one
// change. EditableVersion calls it when the version shown is not the latest or is not inactive on
// both networks; if 3 is shown and 5 is the latest, the new version is based on 3.
Result<int64_t> PropertySteps::createPropertyVersion(const PropertyKey& key, int64_t from_version) const {
  const propctl::CreatePropertyVersionRequest request{key.PropertyID, key.ContractID, key.GroupID, {from_version}};
  const Logger log =
      Announce(ctx_, request, fmt::format("creating new property version from previous version {}", from_version));
  const auto response =
      TRY(Checked(log, client_.CreatePropertyVersion(ctx_, request), "could not create new property version"));
  logFields(ctx_, response).Info("property version created");
  return response.PropertyVersion;
}

Status PropertySteps::updatePropertyHostnames(const PropertyKey& key, int64_t version,
                                              std::vector<propctl::Hostname> hostnames) const {
  const propctl::UpdatePropertyVersionHostnamesRequest request{.PropertyID = key.PropertyID,
                                                               .PropertyVersion = version,
                                                               .ContractID = key.ContractID,
                                                               .GroupID = key.GroupID,
                                                               .Hostnames = std::move(hostnames)};
  const Logger log = Announce(ctx_, request, "updating property hostnames");
  auto answer = client_.UpdatePropertyVersionHostnames(ctx_, request);
  // Done before Checked so that the log and the caller get the same explained error. The list is
  // read from the request because the parameter has already been moved from.
  if (!answer.ok()) answer = ExplainHostnameRefusal(answer.error(), request.Hostnames);
  const auto response = TRY(Checked(log, std::move(answer), "could not modify the hostnames for a property version"));
  logUpdateFields(ctx_, response).Info("property hostnames updated");
  return {};
}

// The rule format is not a field of its own in the request: it travels as the media type of the
// body, so it has to be the format in which the rules are written.
Status PropertySteps::updatePropertyRules(const PropertyKey& key, int64_t version, propctl::RulesUpdate rules,
                                          std::string_view rule_format) const {
  const propctl::UpdateRulesRequest request{.PropertyID = key.PropertyID,
                                            .PropertyVersion = version,
                                            .ContractID = key.ContractID,
                                            .GroupID = key.GroupID,
                                            .ValidateRules = true,
                                            .Rules = std::move(rules),
                                            .ContentType = propctl::RuleFormatMediaType(rule_format)};
  const Logger log = Announce(ctx_, request, "updating property rules");
  // The answer is used for the log alone. Both resource callbacks that write rules go on to read
  // the property again, which is how the stored state comes to hold the platform's version of the
  // tree.
  const auto response = TRY(Checked(log, client_.UpdateRuleTree(ctx_, request), "could not update property rules"));
  logFields(ctx_, response).Info("updated property rules");
  return {};
}

}  // namespace orbisk::property_provider
