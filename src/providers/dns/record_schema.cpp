#include "providers/dns/record_schema.h"

#include "base/log.h"
#include "base/text.h"
#include "providers/dns/record_rules.h"
#include "providers/dns/targets.h"
#include "toolkit/plugin/resource_data.h"

namespace orbisk::dns_provider {
namespace {

using namespace plugin;

bool dnsRecordFieldDotSuffixSuppress(const Difference& difference) {
  return WithoutFinalDots(difference.old_text) == WithoutFinalDots(difference.new_text);
}

// The platform's quotes may come escaped; the user's do not.
bool dnsRecordFieldTrimQuoteSuppress(const Difference& difference) {
  return Trim(difference.old_text, "\\\"") == Trim(difference.new_text, "\"");
}

// A CERT type's number is no change beside its mnemonic.
bool dnsRecordTypeValueSuppress(const Difference& difference) {
  const auto number = CertTypeNumber(difference.data.String("type_mnemonic"));
  const auto [stored, configured] = difference.data.GetChange("type_value");
  if (stored.Int() != 0) return number == stored.Int();
  return number && (configured.Int() == 0 || number == configured.Int());
}

// A suppressed element keeps its stored value. So it is not enough that this value occurs somewhere in the new list:
// going from [a, b] to [b, c] would send [b, b].
bool dnsRecordTargetSuppress(const Difference& difference) {
  const RecordType* type = FindRecordType(difference.data.String("recordtype"));
  const TargetForm form = type ? type->targets.value_or(kPlainTargets) : kPlainTargets;
  const auto [stored, configured] = difference.data.GetChange("target");
  if (stored.Size() != configured.Size() || difference.key.ends_with(".#")) return false;
  const Logger log = Logger().With("[Orbisk DNS]", __func__);
  log.Debug("diffQuotedDNSRecord Suppress. old: [{}]", difference.old_text);
  log.Debug("diffQuotedDNSRecord Suppress. new: [{}]", difference.new_text);
  return SameTargets(form, {std::string(difference.old_text)}, {std::string(difference.new_text)}) ||
         (difference.data.IsKnown("target") && SameTargets(form, stored.Strings(), configured.Strings()));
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
      {"type_mnemonic", text},
      {"record_sha", String().Computed()},
      {"svc_priority", number},
      {"svc_params", text},
      {"target_name", text},
  };
}

}  // namespace orbisk::dns_provider
