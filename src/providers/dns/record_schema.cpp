#include "providers/dns/record_schema.h"

#include "base/log.h"
#include "base/text.h"
#include "core/getters.h"
#include "providers/dns/record_rules.h"
#include "providers/dns/targets.h"
#include "toolkit/plugin/resource_data.h"

namespace orbisk::dns_provider {
namespace {

using namespace plugin;

// Giving a value to an unset field is always a change: the root "." and a pair of quotes are values too.
bool dnsRecordFieldDotSuffixSuppress(const Difference& difference) {
  return !difference.old_text.empty() && WithoutFinalDots(difference.old_text) == WithoutFinalDots(difference.new_text);
}

// The platform's quotes may come escaped; the user's do not.
bool dnsRecordFieldTrimQuoteSuppress(const Difference& difference) {
  return !difference.old_text.empty() && Trim(difference.old_text, "\\\"") == Trim(difference.new_text, "\"");
}

// A CERT type's number is no change beside its mnemonic.
bool dnsRecordTypeValueSuppress(const Difference& difference) {
  const auto number = CertTypeNumber(difference.data.String("type_mnemonic"));
  const auto [stored, configured] = difference.data.GetChange("type_value");
  if (stored.Int() != 0) return number == stored.Int();
  return number && (configured.Int() == 0 || number == configured.Int());
}

// Nor is the mnemonic with which the platform may answer a number.
bool dnsRecordTypeMnemonicSuppress(const Difference& difference) {
  return difference.new_text.empty() && CertTypeNumber(difference.old_text) == difference.data.Int("type_value");
}

void LogTargets(const Logger& log, const Difference& difference, const ValueChange& targets) {
  if (!Logger::Enabled(LogLevel::kDebug)) return;
  log.Debug("diffQuotedDNSRecord Suppress. recodtype: {}", difference.data.String("recordtype"));
  log.Debug("diffQuotedDNSRecord Suppress. oldTargetList: [{}]", FormatList(targets.old_value.Strings()));
  log.Debug("diffQuotedDNSRecord Suppress. newTargetList: [{}]", FormatList(targets.new_value.Strings()));
  log.Debug("diffQuotedDNSRecord Suppress. old: [{}]", difference.old_text);
  log.Debug("diffQuotedDNSRecord Suppress. new: [{}]", difference.new_text);
}

// A suppressed element keeps its stored value. So it is not enough that this value occurs somewhere in the new list:
// going from [a, b] to [b, c] would send [b, b].
bool diffQuotedDNSRecord(const Logger& log, const TargetForm& form, const Difference& difference) {
  const ValueChange targets = difference.data.GetChange("target");
  const auto& [stored, configured] = targets;
  if (stored.Size() != configured.Size()) return false;
  LogTargets(log, difference, targets);
  return SameTarget(log, form, difference.old_text, difference.new_text) ||
         (difference.data.IsKnown("target") && SameTargets(form, stored.Strings(), configured.Strings()));
}

bool dnsRecordTargetSuppress(const Difference& difference) {
  if (difference.key.ends_with(".#")) return false;
  const Logger log = Logger().With("[Orbisk DNS]", __func__);
  const Result<std::string> name = GetStringValue("recordtype", difference.data);
  if (!name.ok()) {
    log.Warn("fetching `recordtype`: {}", name.error());
    return false;
  }
  const RecordType* type = FindRecordType(*name);
  return diffQuotedDNSRecord(log, type ? type->targets.value_or(kPlainTargets) : kPlainTargets, difference);
}

std::vector<std::string> RecordTypeNames() {
  std::vector<std::string> names;
  for (const RecordType& type : RecordTypes()) names.emplace_back(type.name);
  return names;
}

}  // namespace

Block getResourceDNSRecordSchema() {
  const Attribute number = Int().Optional();
  const Attribute text = String().Optional();
  const Attribute domain = text.Suppress(dnsRecordFieldDotSuffixSuppress);
  const Attribute quoted = text.Suppress(dnsRecordFieldTrimQuoteSuppress);
  return {
      {"zone", String().Required().ForceNew().Validate(tf::StringIsNotEmpty)},
      {"name", String().Required().ForceNew()},
      {"recordtype", String().Required().ForceNew().Validate(tf::StringInSlice(RecordTypeNames()))},
      {"ttl", Int().Required()},
      {"active", Bool().Optional().Deprecated("Field 'active' has been deprecated. Setting it has no effect")},
      {"target", ListOf(String()).Optional().Suppress(dnsRecordTargetSuppress)},
      {"subtype", number},
      {"flags", number},
      {"protocol", number},
      {"algorithm", number},
      {"key", text},
      {"keytag", number},
      {"digest_type", number},
      {"digest", text},
      {"hardware", quoted},
      {"software", quoted},
      {"priority", number},
      {"order", number},
      {"preference", number},
      {"flagsnaptr", quoted},
      {"service", quoted},
      {"regexp", quoted},
      {"replacement", text},
      {"iterations", number},
      {"salt", text},
      {"next_hashed_owner_name", text},
      {"type_bitmaps", text},
      {"mailbox", domain},
      {"txt", domain},
      {"type_covered", text},
      {"original_ttl", number},
      {"expiration", text},
      {"inception", text},
      {"signer", text},
      {"signature", text},
      {"labels", number},
      {"weight", number},
      {"port", number},
      {"fingerprint_type", number},
      {"fingerprint", text},
      {"priority_increment", number},
      {"dns_name", String().Computed()},
      {"answer_type", String().Computed()},
      {"name_server", text},
      {"email_address", domain},
      {"serial", Int().Computed()},
      {"refresh", number},
      {"retry", number},
      {"expiry", number},
      {"nxdomain_ttl", number},
      {"usage", number},
      {"selector", number},
      {"match_type", number},
      {"certificate", text},
      {"type_value", number.Suppress(dnsRecordTypeValueSuppress)},
      {"type_mnemonic", text.Suppress(dnsRecordTypeMnemonicSuppress)},
      {"record_sha", String().Computed()},
      {"svc_priority", number},
      {"svc_params", text},
      {"target_name", text},
  };
}

}  // namespace orbisk::dns_provider
