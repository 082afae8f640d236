/*
 * Declares the one flat list of attributes that serves every record type, and decides which
 * differences between stored and configured values are no real change. The suppress functions are
 * called back with one Difference each, and answer true to hide it, in which case the stored value
 * stays. The lists of record types in the descriptions are worked out from the rows of
 * RecordTypes(), so a type added there appears in the schema without an edit here. An attribute's
 * name must be spelt the same in both places for that to work.
 */
#include "providers/dns/record_schema.h"

#include <algorithm>
#include <string>
#include <vector>

#include "apiclient/dns/recordset.h"
#include "base/log.h"
#include "base/text.h"
#include "core/getters.h"
#include "providers/dns/record_rules.h"
#include "providers/dns/record_set.h"
#include "providers/dns/record_types.h"
#include "providers/dns/targets.h"
#include "toolkit/plugin/resource_data.h"

namespace orbisk::dns_provider {
namespace {

using namespace plugin;

// Giving a value to an unset field is always a change: the root "." and a pair of quotes are values too.
bool dnsRecordFieldDotSuffixSuppress(const Difference& difference) {
  // A stored `admin.example.com.` equals a configured `admin.example.com`. Without the first test
  // an unset field and `.` would both shrink to an empty text, and setting the root would go
  // unnoticed.
  return !difference.old_text.empty() && WithoutFinalDots(difference.old_text) == WithoutFinalDots(difference.new_text);
}

// The platform's quotes may come escaped; the user's do not.
bool dnsRecordFieldTrimQuoteSuppress(const Difference& difference) {
  // Trim takes a set of characters, so a stored `\"Linux\"` loses its backslashes and quotes at
  // both ends and equals a configured `Linux`. The new text loses only quotes, so a backslash that
  // the user writes at an end still counts as a difference.
  return !difference.old_text.empty() && Trim(difference.old_text, "\\\"") == Trim(difference.new_text, "\"");
}

// A CERT type's number is no change beside its mnemonic.
bool dnsRecordTypeValueSuppress(const Difference& difference) {
  // This is empty when the mnemonic is missing or unknown, and an empty optional equals no number,
  // so the comparisons below then hide nothing.
  const auto number = CertTypeNumber(difference.data.String("type_mnemonic"));
  const auto [stored, configured] = difference.data.GetChange("type_value");
  // With `PKIX` configured and 1 stored, dropping the number from the configuration is hidden and
  // the 1 stays in the state. Without a mnemonic, a change from 1 to 3 shows.
  if (stored.Int() != 0) return number == stored.Int();
  // With nothing stored yet, `PKIX` hides a configured 0 or 1 but not a 3, which contradicts it
  // and must reach checkCertType. The test of `number` comes first so that a number given without
  // a mnemonic is never hidden.
  return number && (configured.Int() == 0 || number == configured.Int());
}

// Nor is the mnemonic with which the platform may answer a number.
bool dnsRecordTypeMnemonicSuppress(const Difference& difference) {
  // A stored `PKIX` may go unmentioned while type_value is 1. Once type_value becomes 3 the old
  // mnemonic no longer fits, so its removal has to show; otherwise the state would keep a pair
  // that checkCertType refuses.
  return difference.new_text.empty() && CertTypeNumber(difference.old_text) == difference.data.Int("type_value");
}

void LogTargets(const Logger& log, const Difference& difference, const ValueChange& targets) {
  // The arguments below would be built even if the log then dropped them, and this runs for each
  // element compared, so the level is tested first.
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
  // The Difference carries the texts of one element only, so the whole lists are fetched to judge
  // that element among its neighbours.
  const ValueChange targets = difference.data.GetChange("target");
  const auto& [stored, configured] = targets;
  // When targets are added or removed, the places no longer correspond, so nothing is hidden.
  // Keeping stored values at some places while the length changes could mix the old list with the
  // new.
  if (stored.Size() != configured.Size()) return false;
  LogTargets(log, difference, targets);
  // The element is first compared at its own place, and then the lists as a whole. Going from [a,
  // b] to [b, c], both places differ and so do the lists, so both changes show. The second
  // comparison needs the complete new list, and therefore waits until `target` is known.
  return SameTarget(log, form, difference.old_text, difference.new_text) ||
         (difference.data.IsKnown("target") && SameTargets(form, stored.Strings(), configured.Strings()));
}

bool dnsRecordTargetSuppress(const Difference& difference) {
  // A key such as `target.#` stands for the length of the list and not for an element. Hiding it
  // would hide that a target was added or removed.
  if (difference.key.ends_with(".#")) return false;
  const Logger log = Logger().With("[Orbisk DNS]", __func__);
  const Result<std::string> name = GetStringValue("recordtype", difference.data);
  if (!name.ok()) {
    log.Warn("fetching `recordtype`: {}", name.error());
    // Without the type there is no telling which spellings are equal, so the difference is shown:
    // a needless change is visible in the plan, while a hidden one would be lost.
    return false;
  }
  const RecordType* type = FindRecordType(*name);
  // The form says how targets of this type are compared. A type that is unknown, or that has no
  // targets, falls back to the plain form, so no null pointer or empty optional is read.
  return diffQuotedDNSRecord(log, type ? type->targets.value_or(kPlainTargets) : kPlainTargets, difference);
}

// The validator and the description of `recordtype` both use this list, so what is accepted and
// what is documented cannot drift apart. The order is that of the table.
std::vector<std::string> RecordTypeNames() {
  std::vector<std::string> names;
  for (const RecordType& type : RecordTypes()) names.emplace_back(type.name);
  return names;
}

// MX builds its data by merging with the platform's set (mx_merge.h), so its row holds neither of the two.
bool MxReads(std::string_view attribute) { return attribute == "priority" || attribute == "priority_increment"; }

bool Holds(const RdataField& field, std::string_view attribute) {
  // A CERT row names only `type_mnemonic` for its first field, though the number can fill that
  // field as well. Without the second test the description of `type_value` would list no record
  // type.
  return field.attribute == attribute || (field.form == RdataField::Form::kCertType && attribute == "type_value");
}

bool Uses(const RecordType& type, std::string_view attribute) {
  // Targets are not among a type's fields, so they are recognised by the type having a target
  // form. AFSDB and SRV have both, and are therefore found for `target` as well as for their own
  // fields.
  if (attribute == "target") return type.targets.has_value();
  // This has to come before the search of the fields, which are empty for MX. It is why the
  // description of `priority` names MX beside SRV.
  if (type.name == "MX") return MxReads(attribute);
  // A type counts as soon as one of its fields holds the attribute, whether or not its rules
  // demand a value. The description thus says where an attribute is used, not where it is
  // required.
  return std::ranges::any_of(type.fields, [&](const RdataField& field) { return Holds(field, attribute); });
}

// The table of types says which use an attribute.
std::string UsedBy(std::string_view attribute) {
  // For `keytag` the result is "Record types: DS, RRSIG, CERT.", in the order of the table. An
  // attribute that no row names gets an empty list, which is a sign that its name is spelt
  // differently there.
  std::vector<std::string> names;
  for (const RecordType& type : RecordTypes()) {
    if (Uses(type, attribute)) names.emplace_back(type.name);
  }
  return "Record types: " + Join(names, ", ") + ".";
}

// An attribute of some types' data.
Block::Member Data(std::string name, const Attribute& attribute, std::string_view text) {
  // The description has to be finished before the next statement moves `name` away, since UsedBy
  // still reads it.
  std::string description = std::string(text) + " " + UsedBy(name);
  return {std::move(name), attribute.Description(std::move(description))};
}

// An attribute of every record set.
Block::Member Everyone(std::string name, const Attribute& attribute, std::string_view text) {
  // These attributes belong to the set and not to its data, so no row of the table mentions them
  // and UsedBy would find no types. Use this only for what holds for every type.
  return {std::move(name), attribute.Description(std::string(text) + " Record types: all.")};
}

}  // namespace

// Attributes that only some types need are optional here, because one schema cannot require them
// for one type and not for another; validateRecord makes up for that by type. The key parts
// `zone`, `name` and `recordtype` force a new resource, since a change in any of them names a
// different record set. Computed attributes, such as `serial` and `record_sha`, are filled in by
// the provider and cannot be configured.
Block getResourceDNSRecordSchema() {
  // These shared forms are constants: Suppress and Description return a new attribute and leave
  // the form as it was, so one form can serve many entries.
  const Attribute number = Int().Optional();
  const Attribute text = String().Optional();
  // This is for names to which a final dot is added on sending, so that the dotted form that comes
  // back is no change.
  const Attribute domain = text.Suppress(dnsRecordFieldDotSuffixSuppress);
  // This is for texts that are sent in quotes, some of them only when they have blanks, and may
  // come back quoted where the user wrote none.
  const Attribute quoted = text.Suppress(dnsRecordFieldTrimQuoteSuppress);
  // A new entry made with Data also needs its field in the table of types, or its description will
  // name no type and its value will not become part of any record's data.
  return {
      Everyone("zone",
               String().Required().ForceNew().Validate(tf::StringIsNotEmpty).Field(&RecordKey::zone, Only::kToState),
               "The zone that holds the record set, such as `example.com`."),
      Everyone("name", String().Required().ForceNew().Field(&dns::RecordBody::Name, Only::kToState),
               "The record set's owner name in full, such as `www.example.com`, or the zone's name for its apex."),
      {"recordtype", String()
                         .Required()
                         .ForceNew()
                         .Validate(tf::StringInSlice(RecordTypeNames()))
                         .Field(&dns::RecordBody::RecordType, Only::kToState)
                         .Description("The record type, in capitals: " + Join(RecordTypeNames(), ", ") +
                                      ". ORBISKTLC records can be imported and read, but not written.")},
      Everyone("ttl", Int().Required().Field(&dns::RecordBody::TTL, Only::kToState),
               "The time to live of the set's records, in seconds, such as `3600`."),
      {"active", Bool()
                     .Optional()
                     .Deprecated("Field 'active' has been deprecated. Setting it has no effect")
                     .Description("Has no effect. Record types: none.")},
      Data("target", ListOf(String()).Optional().Suppress(dnsRecordTargetSuppress),
           "The record data, one text for each record: an IPv4 address for A, an IPv6 address for AAAA; a host name "
           "for CNAME, NS, PTR, AFSDB, SRV and ORBISKCDN; for MX a host name, which may follow its own priority and a "
           "blank (`10 mail.example.com`); the text itself for TXT and SPF; flags, tag and value for CAA "
           "(`0 issue \"ca.example.net\"`); a location for LOC "
           "(`52 22 23.000 N 4 53 32.000 E -2.00m 0.00m 10000m 10m`)."),
      Data("subtype", number, "The AFSDB subtype: 1 for an AFS cell database server, 2 for a DCE name server."),
      Data("flags", number,
           "The flags: for DNSKEY 256 (a zone key), 257 (a secure entry point) or 0; for NSEC3 and NSEC3PARAM 1 "
           "(opt-out) or 0."),
      Data("protocol", number, "The DNSKEY protocol, which is 3."),
      Data("algorithm", number,
           "The number of the algorithm: of the key or signature for DNSKEY, DS, RRSIG and CERT (8 for RSA/SHA-256, "
           "13 for ECDSA P-256 with SHA-256); of the hash for NSEC3 and NSEC3PARAM (1 for SHA-1); of the SSH key "
           "for SSHFP (1 RSA, 3 ECDSA, 4 Ed25519)."),
      Data("key", text, "The DNSKEY public key, in Base64."),
      Data("keytag", number,
           "The key tag of the key that the record refers to, a number from 0 to 65535 such as `12345`."),
      Data("digest_type", number, "The DS digest algorithm: 1 for SHA-1, 2 for SHA-256, 4 for SHA-384."),
      Data("digest", text, "The digest of the child zone's DNSKEY record, in hexadecimal."),
      Data("hardware", quoted, "The host's hardware, such as `INTEL-386`; sent in quotes when it has blanks."),
      Data("software", quoted, "The host's operating system, such as `Linux`; sent in quotes when it has blanks."),
      Data("priority", number,
           "The priority, from 0 to 65535; lower is preferred. For SRV, that of every target; for MX, that of the "
           "first target that gives none of its own (see `priority_increment`)."),
      Data("order", number, "The NAPTR order, from 0 to 65535: records of lower order are processed first."),
      Data("preference", number, "The NAPTR preference among records of equal order: lower is tried first."),
      Data("flagsnaptr", quoted, "The NAPTR flags, such as `U` or `S`; sent in quotes."),
      Data("service", quoted, "The NAPTR service, such as `E2U+sip`; sent in quotes."),
      Data("regexp", quoted,
           "The NAPTR substitution expression, such as `!^.*$!sip:info@example.com!`; sent in quotes."),
      Data("replacement", text, "The NAPTR replacement, the next domain name to look up, or `.` for none."),
      Data("iterations", number, "How many more times the owner name is hashed, such as `10`."),
      Data("salt", text, "The salt of the hash, in hexadecimal, such as `AABBCCDD`, or `-` for none."),
      Data("next_hashed_owner_name", text, "The next hashed owner name of the zone, in base32hex."),
      Data("type_bitmaps", text, "The record types present at the owner name, separated by blanks, such as `A RRSIG`."),
      Data("mailbox", domain,
           "The responsible person's mailbox as a domain name, whose first dot stands for the @: `admin.example.com` "
           "for admin@example.com. A final dot is added."),
      Data("txt", domain,
           "The domain name of a TXT record that says more about the person, such as `info.example.com`, or `.` for "
           "none; not the text itself. A final dot is added."),
      Data("type_covered", text, "The type of the record set that the signature covers, such as `A`."),
      Data("original_ttl", number, "The time to live of the signed record set, in seconds."),
      Data("expiration", text, "When the signature expires, in UTC, as `YYYYMMDDHHmmSS`: `20270131235959`."),
      Data("inception", text, "When the signature becomes valid, in UTC, as `YYYYMMDDHHmmSS`: `20270101000000`."),
      Data("signer", text, "The name of the zone that made the signature, such as `example.com.`."),
      Data("signature", text, "The signature, in Base64."),
      Data("labels", number,
           "How many labels the signed owner name has, a wildcard and the root not counted: 3 for `www.example.com`."),
      Data("weight", number,
           "The SRV weight, from 0 to 65535: among targets of equal priority, a higher weight is chosen more often."),
      Data("port", number, "The port on which the targets offer the service, such as `5060`."),
      Data("fingerprint_type", number, "The SSHFP digest algorithm: 1 for SHA-1, 2 for SHA-256."),
      Data("fingerprint", text, "The SSH key's fingerprint, in hexadecimal."),
      Data("priority_increment", number,
           "What each MX target adds to the priority for the next target that gives none of its own; with 0 they all "
           "take `priority`. With `priority` 10 and an increment of 10, targets `a.example.com` and `b.example.com` "
           "get 10 and 20."),
      Data("dns_name", String().Computed(),
           "The host name in an ORBISKTLC record's data, such as `edge.example.net.`."),
      Data("answer_type", String().Computed(), "The answer type in an ORBISKTLC record's data, such as `DUAL`."),
      Data("name_server", text, "The zone's primary name server, such as `a1-1.ns.example.net.`; sent as written."),
      Data("email_address", domain,
           "The zone administrator's mailbox as a domain name, whose first dot stands for the @: "
           "`hostmaster.example.com`. A final dot is added."),
      Data("serial", Int().Computed(), "The zone's serial number, which the platform raises with each change."),
      Data("refresh", number, "How often secondary servers check for a newer zone, in seconds, such as `14400`."),
      Data("retry", number, "How long secondary servers wait to retry a failed refresh, in seconds, such as `7200`."),
      Data("expiry", number,
           "How long secondary servers answer for the zone without a refresh, in seconds, such as `604800`."),
      Data("nxdomain_ttl", number,
           "How long resolvers keep an answer that a name does not exist, in seconds, such as `1200`."),
      Data("usage", number, "The TLSA certificate usage: 0 PKIX-TA, 1 PKIX-EE, 2 DANE-TA, 3 DANE-EE."),
      Data("selector", number, "The TLSA selector, what of the certificate is matched: 0 all of it, 1 its public key."),
      Data("match_type", number,
           "The TLSA matching type: 0 the data as it is, 1 its SHA-256 digest, 2 its SHA-512 digest."),
      Data("certificate", text,
           "The certificate: for CERT, the certificate or CRL in Base64; for TLSA, the data to match, in hexadecimal."),
      Data("type_value", number.Suppress(dnsRecordTypeValueSuppress),
           "The CERT certificate type as a number, such as 1 for PKIX; give it or `type_mnemonic`, not both."),
      Data("type_mnemonic", text.Suppress(dnsRecordTypeMnemonicSuppress),
           "The CERT certificate type as a mnemonic, such as `PKIX`; give it or `type_value`, not both."),
      Everyone("record_sha", String().Computed(),
               "The SHA-1 digest, in hexadecimal, of the record data as last written or read, by which a change made "
               "elsewhere is noticed."),
      Data("svc_priority", number,
           "The priority, from 0 to 65535: 0 makes the record an alias of `target_name` and takes no `svc_params`; "
           "otherwise lower is preferred."),
      Data("svc_params", text,
           "The service parameters, separated by blanks, such as `alpn=h2,h3 port=443`; needed when `svc_priority` "
           "is above 0."),
      Data("target_name", text,
           "The target's host name, such as `svc.example.com.`, or `.` for the owner name itself."),
  };
}

}  // namespace orbisk::dns_provider
