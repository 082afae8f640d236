/*
 * Makes and runs the tests that a record's attributes must pass. Small value tests are wrapped by
 * Check into a Rule, which looks up one attribute when it is run and returns either success or an
 * error that names it. Conditions that span several attributes, or look inside each target, are
 * written as rules of their own. Nothing here keeps state, and a rule returns at the first fault
 * it meets. The rules that go through the targets pass when there are none, so the table of types
 * pairs them with checkTargets.
 */
#include "providers/dns/record_rules.h"

#include <algorithm>
#include <ranges>

#include "apiclient/dns/rdata.h"
#include "base/os.h"
#include "base/pattern.h"
#include "base/text.h"

namespace orbisk::dns_provider {
namespace {

// Names are compared exactly, so `PKIX` is found and `pkix` is not.
constexpr std::pair<std::string_view, int64_t> certTypeMnemonics[] = {
    {"PKIX", 1}, {"SPKI", 2},   {"PGP", 3},     {"IPKIX", 4}, {"ISPKI", 5},
    {"IPGP", 6}, {"ACPKIX", 7}, {"IACPKIX", 8}, {"URI", 253}, {"OID", 254},
};

// This describes the forbidden characters, so a match means that the tag is bad.
constinit const Pattern kNotInCaaTag{"[^a-zA-Z0-9]+"};

// The measures follow the longitude's hemisphere, which comes early when minutes or seconds are left out.
bool HasNumericMeasures(std::string_view location) {
  const std::vector<std::string> parts = SplitWords(location);
  const auto hemisphere = std::ranges::find_if(parts, [](const auto& part) { return part == "E" || part == "W"; });
  // In `52 N 4 E 10m` the E is at index 3, so four parts are skipped and `10m` is tested. Without
  // a hemisphere the full form's eight position parts are assumed.
  const auto position_parts = hemisphere == parts.end() ? 8 : hemisphere - parts.begin() + 1;
  // Dropping more parts than there are leaves an empty range, which passes: the measures may be
  // left out.
  return std::ranges::all_of(parts | std::views::drop(position_parts) | std::views::take(4),
                             [](const std::string& measure) { return dns::padvalue(measure).has_value(); });
}

}  // namespace

bool IsSet(const tf::Value& value) { return !value.IsZero(); }

// Zero passes here but not in IsSet, which suits svc_priority, where 0 has a meaning of its own.
bool Fits16Bits(const tf::Value& value) { return value.Int() >= 0 && value.Int() <= 65535; }

ValueTest OneOf(const std::vector<int64_t>& allowed) {
  // The list is captured by copy because the rule outlives the temporary it is made from.
  return [allowed](const tf::Value& value) { return std::ranges::count(allowed, value.Int()) > 0; };
}

ValueTest IsNot(const tf::Value& refused) {
  return [refused](const tf::Value& value) { return value != refused; };
}

Rule Check(std::string_view attribute, const ValueTest& passes, std::string_view complaint, std::string_view label) {
  return [=](const tf::Value& record) -> Status {
    if (passes(record[attribute])) return {};
    // For a DNSKEY with flags 5, kMustNotBe gives "configuration argument flags must not be 5 for
    // DNSKEY". The complaint is only known at run time, so a misspelt placeholder compiles and
    // then throws when the rule fails.
    return Error("configuration argument " + fmt::format(fmt::runtime(complaint),
                                                         fmt::arg("name", label.empty() ? attribute : label),
                                                         fmt::arg("value", record[attribute].Text()),
                                                         fmt::arg("type", record["recordtype"].String())));
  };
}

Rule Needs(std::string_view attribute, std::string_view label) { return Check(attribute, IsSet, kMustBeSet, label); }

Rule SoaNeeds(std::string_view attribute, std::string_view label) {
  return Check(attribute, IsSet, "{name} must be specified in SOA record", label);
}

Status checkBasicRecordTypes(const tf::Value& record) {
  if (!IsSet(record["name"])) return Error("configuration argument host must be set");
  if (!IsSet(record["ttl"])) return Error("configuration argument ttl must be set");
  return {};
}

Status checkTargets(const tf::Value& record) {
  if (!IsSet(record["target"])) return Error("configuration argument target must be set");
  return {};
}

// The root is written "."; an empty name, as from an unset variable, would be sent as the root and never show as a
// change.
Status checkHostNames(const tf::Value& record) {
  // Only a wholly empty text is refused, so an MX entry with its priority, `10 mail.example.com`,
  // passes.
  for (const std::string& target : record["target"].Strings()) {
    if (target.empty())
      return Error(R"(configuration argument target holds an empty host name: write "." for the root)");
  }
  return {};
}

Status checkAddresses(const tf::Value& record) {
  for (const std::string& target : record["target"].Strings()) {
    if (!os::ParseIP(target)) return Errorf("configuration argument AAAA target {} is not an IP address", target);
  }
  return {};
}

Status checkLocations(const tf::Value& record) {
  for (const std::string& target : record["target"].Strings()) {
    if (!HasNumericMeasures(target)) {
      return Errorf("configuration argument LOC target {} has a measure that is not a number", target);
    }
  }
  return {};
}

Status checkCaaRecord(const tf::Value& record) {
  for (const std::string& target : record["target"].Strings()) {
    const std::vector<std::string> parts = Split(target, " ");
    // A flag that is not a number becomes -1 and so fails the range test below.
    const int64_t flag = ParseInt(parts[0]).ValueOr(-1);
    if (parts.size() != 3 || flag < 0 || flag > 255)
      return Errorf("configuration argument CAA target {} is invalid", target);
    // The tag may be read here because the count of three parts is already certain.
    if (kNotInCaaTag.Matches(parts[1])) {
      return Errorf("configuration argument  CAA target {} is invalid. tag contains invalid characters", target);
    }
  }
  return {};
}

// The platform may answer a mnemonic with its number, and then the state holds both.
Status checkCertType(const tf::Value& record) {
  const std::string& mnemonic = record["type_mnemonic"].String();
  const int64_t number = record["type_value"].Int();
  if (mnemonic.empty() && number == 0) {
    return Error("configuration arguments type_value and type_mnemonic are not set. Invalid CERT configuration");
  }
  // `PKIX` with 1 passes and `PKIX` with 3 fails. An unknown mnemonic beside a number fails too,
  // since an empty optional differs from every number.
  if (!mnemonic.empty() && number != 0 && CertTypeNumber(mnemonic) != number) {
    return Error("configuration arguments type_value and type_mnemonic are both set. Invalid CERT configuration");
  }
  return {};
}

Status checkServiceParams(const tf::Value& record) {
  // Any priority but 0 calls for parameters, and 0 forbids them.
  if (IsSet(record["svc_priority"])) return Needs("svc_params")(record);
  return Check("svc_params", std::not_fn(IsSet), "svc_params cannot be set for {type} if svc_priority is zero")(record);
}

Status checkReadOnly(const tf::Value& record) {
  return Errorf("{} is a READ ONLY record", record["recordtype"].String());
}

std::optional<int64_t> CertTypeNumber(std::string_view mnemonic) {
  for (const auto& [name, number] : certTypeMnemonics) {
    if (name == mnemonic) return number;
  }
  return std::nullopt;
}

}  // namespace orbisk::dns_provider
