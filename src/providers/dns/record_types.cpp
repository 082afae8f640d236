/*
 * Holds one row for each record type, telling how its targets are compared, which attributes make
 * up its data and which rules it must pass. The table is built on first use and then stays
 * unchanged, so the pointers that FindRecordType hands out remain valid. Binding, reading,
 * validation and the schema all look types up here, which makes a row the place to start when a
 * type is added or changed.
 */
#include "providers/dns/record_types.h"

#include <algorithm>

#include "providers/dns/record_rules.h"
#include "providers/dns/targets.h"

namespace orbisk::dns_provider {
namespace {

using enum RdataField::Form;

// A type with this takes its data from its fields alone, and is left out of the users of `target`.
constexpr std::nullopt_t kNoTargets = std::nullopt;

// SVCB and HTTPS differ only in name, so they share this row. The range test comes before
// checkServiceParams, which takes any number but 0 for a set priority and would let -1 with
// parameters through. A priority of 0 passes the range test, and the parameters must then be
// absent, which is why that last field is optional.
RecordType ServiceBinding(std::string_view name) {
  return {name,
          kNoTargets,
          {{"svc_priority", kNumber}, {"target_name"}, {"svc_params", kOptionalRest}},
          {checkBasicRecordTypes, Check("svc_priority", Fits16Bits, "svc_priority must be positive int for {type}"),
           Needs("target_name"), checkServiceParams}};
}

std::vector<RecordType> Table() {
  // Each of these is made once as a Rule and copied into the rows that use it.
  const Rule basics = checkBasicRecordTypes;
  const Rule targets = checkTargets;
  const Rule hosts = checkHostNames;
  // A row gives the name, the form of the targets, the fields and the rules. Fields stand in the
  // order in which the record's data is written, so moving one changes what is sent; a field that
  // takes the rest of the data has to be last. Where a row has both fields and targets, as for
  // SRV, the same priority, weight and port serve every target. Rules stand in the order in which
  // they are tried, which need not be that of the fields.
  return {
      {"A", kPlainTargets, {}, {basics, targets}},
      {"AAAA", kAddressTargets, {}, {basics, targets, checkAddresses}},
      {"CNAME", kHostTargets, {}, {basics, targets, hosts}},
      {"LOC", kLocationTargets, {}, {basics, targets, checkLocations}},
      {"NS", kHostTargets, {}, {basics, targets, hosts}},
      {"PTR", kHostTargets, {}, {basics, targets, hosts}},
      {"SPF", kSpfTargets, {}, {basics, targets}},
      {"TXT", kTxtTargets, {}, {basics, targets}},
      {"AFSDB",
       kHostTargets,
       {{"subtype", kNumber}},
       {Check("subtype", IsSet, "subtype must be set for ASDF"), targets, hosts}},
      {"DNSKEY",
       kNoTargets,
       {{"flags", kNumber}, {"protocol", kNumber}, {"algorithm", kNumber}, {"key", kRest}},
       {Check("flags", OneOf({0, 256, 257}), kMustNotBe), Needs("ttl"), Needs("protocol"),
        Check("algorithm", IsNot(10), kMustNotBe), Needs("key")}},
      {"DS",
       kNoTargets,
       {{"keytag", kNumber}, {"algorithm", kNumber}, {"digest_type", kNumber}, {"digest", kRest}},
       {Needs("digest_type"), Needs("keytag"), Needs("algorithm"), Needs("digest")}},
      {"HINFO",
       kNoTargets,
       {{"hardware", kQuotedIfNeeded}, {"software", kQuotedIfNeeded}},
       {Needs("hardware"), Needs("software")}},
      {"MX", kMailTargets, {}, {basics, Check("priority", Fits16Bits), targets, hosts}},
      {"NAPTR",
       kNoTargets,
       {{"order", kNumber},
        {"preference", kNumber},
        {"flagsnaptr", kQuoted},
        {"service", kQuoted},
        {"regexp", kQuoted},
        {"replacement"}},
       {basics, Needs("flagsnaptr"), Check("order", Fits16Bits, kMustNotBe), Needs("preference"), Needs("regexp"),
        Needs("replacement"), Needs("service")}},
      {"NSEC3",
       kNoTargets,
       {{"algorithm", kNumber},
        {"flags", kNumber},
        {"iterations", kNumber},
        {"salt"},
        {"next_hashed_owner_name"},
        {"type_bitmaps", kRest}},
       {basics, Check("flags", OneOf({0, 1})), Check("algorithm", OneOf({1}), "flags must be set for NSEC3"),
        Needs("iterations"), Needs("next_hashed_owner_name", "nextHashedOwnerName"), Needs("salt"),
        Needs("type_bitmaps", "typeBitMaps")}},
      {"NSEC3PARAM",
       kNoTargets,
       {{"algorithm", kNumber}, {"flags", kNumber}, {"iterations", kNumber}, {"salt"}},
       {basics, Check("flags", OneOf({0, 1})), Check("algorithm", OneOf({1})), Needs("iterations"), Needs("salt")}},
      {"RP", kNoTargets, {{"mailbox", kDomain}, {"txt", kDomain}}, {basics, Needs("mailbox"), Needs("txt")}},
      {"RRSIG",
       kNoTargets,
       {{"type_covered"},
        {"algorithm", kNumber},
        {"labels", kNumber},
        {"original_ttl", kNumber},
        {"expiration"},
        {"inception"},
        {"keytag", kNumber},
        {"signer"},
        {"signature", kRest}},
       {basics, Needs("expiration"), Needs("inception"), Needs("original_ttl", "originalTTL"), Needs("algorithm"),
        Needs("labels"), Needs("keytag"), Needs("signature"), Needs("signer"), Needs("type_covered", "typeCovered")}},
      {"SRV",
       kHostTargets,
       {{"priority", kNumber}, {"weight", kNumber}, {"port", kNumber}},
       {basics, targets, Check("priority", Fits16Bits), Check("weight", Fits16Bits, kMustNotBe), Needs("port"), hosts}},
      {"SSHFP",
       kNoTargets,
       {{"algorithm", kNumber}, {"fingerprint_type", kNumber}, {"fingerprint", kRest}},
       {basics, Needs("algorithm"), Needs("fingerprint_type", "fingerprintType"), Check("fingerprint", IsNot("null"))}},
      {"SOA",
       kNoTargets,
       {{"name_server"},
        {"email_address", kDomain},
        {"serial", kNumber},
        {"refresh", kNumber},
        {"retry", kNumber},
        {"expiry", kNumber},
        {"nxdomain_ttl", kNumber}},
       {SoaNeeds("name_server", "nameserver"), SoaNeeds("email_address", "emailaddr"), SoaNeeds("refresh", "refresh"),
        SoaNeeds("retry", "retry"), SoaNeeds("expiry", "expiry"), SoaNeeds("nxdomain_ttl", "nxdomainttl")}},
      {"ORBISKCDN", kPlainTargets, {}, {basics, targets}},
      {"ORBISKTLC", kNoTargets, {{"answer_type"}, {"dns_name"}}, {checkReadOnly}},
      {"CAA", kCaaTargets, {}, {basics, targets, checkCaaRecord}},
      {"CERT",
       kNoTargets,
       {{"type_mnemonic", kCertType}, {"keytag", kNumber}, {"algorithm", kNumber}, {"certificate", kRest}},
       {basics, checkCertType, Needs("certificate")}},
      {"TLSA",
       kNoTargets,
       {{"usage", kNumber}, {"selector", kNumber}, {"match_type", kNumber}, {"certificate", kRest}},
       {basics, Needs("certificate"), Needs("usage")}},
      ServiceBinding("SVCB"),
      ServiceBinding("HTTPS"),
  };
}

}  // namespace

std::span<const RecordType> RecordTypes() {
  // A local static is built once, even when several threads make the first call together, and
  // cannot be used before it is ready.
  static const std::vector<RecordType> types = Table();
  return types;
}

const RecordType* FindRecordType(std::string_view name) {
  // The comparison is exact, so `TXT` is found and `txt` is not.
  const auto type = std::ranges::find(RecordTypes(), name, &RecordType::name);
  // Each call to RecordTypes() spans the same vector, so this end belongs to the iterator found
  // above. Callers must test for null before they use the row.
  return type == RecordTypes().end() ? nullptr : &*type;
}

Status validateRecord(const tf::Value& record) {
  const RecordType* type = FindRecordType(record["recordtype"].String());
  // An unknown type has no rules, so it must be refused here and not pass for want of them.
  if (!type) return Errorf("invalid recordtype {}", record["recordtype"].String());
  // The first rule that fails ends the check. A TXT record with neither name nor target is told
  // only that host must be set, and learns of the target on the next run.
  for (const Rule& rule : type->rules) TRY(rule(record));
  return {};
}

}  // namespace orbisk::dns_provider
