/*
 * Checks the rules that differ by DNS record type: which attributes a record must have, how stored
 * record data is parsed and built again, when two lists of targets are equal, and which types the
 * schema names for an attribute. The tests are tables of inputs and exact results, with a loop
 * that gives each row to the code under test. Record makes the object that both the validation and
 * the building of record data take. The tests share no state, so rows can be added freely.
 */
#include "providers/dns/record_types.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "providers/dns/rdata.h"
#include "providers/dns/record_schema.h"
#include "providers/dns/targets.h"
#include "toolkit/plugin/definition.h"

namespace orbisk::dns_provider {
namespace {

using Attributes = std::vector<tf::Value::Member>;

// The defaults go in front of the caller's attributes, so a row can name one again to override it:
// a ttl of 0 gives an object with ttl 60 and then ttl 0, and that row's message needs the later
// one to count.
tf::Value Record(const std::string& type, Attributes attributes) {
  attributes.insert(attributes.begin(), {{"name", "www"}, {"recordtype", type}, {"ttl", 60}});
  return tf::Value::Object(std::move(attributes));
}

tf::Value::Member Target(std::string target) { return {"target", Rdata{target}}; }

// Rows often break several rules, so the message pins the order of the checks too. A ttl of 0 is
// reported for A, but for DS the missing digest_type comes first. The first CERT row also lacks a
// certificate, yet hears about the type.
TEST(RecordTypes, TheFirstBrokenRuleIsReported) {
  const struct {
    std::string type;
    Attributes attributes;
    // The word valid stands for a record that passes. Leaving a value out and giving a bad one can
    // differ: MX passes without a priority while 65536 is reported as not set, and SSHFP passes
    // without a fingerprint but not with the text null.
    std::string message;
  } cases[] = {
      {"a", {}, "invalid recordtype a"},
      {"A", {{"name", ""}}, "configuration argument host must be set"},
      {"A", {{"ttl", 0}}, "configuration argument ttl must be set"},
      {"A", {}, "configuration argument target must be set"},
      {"AAAA", {Target("::1%eth0")}, "configuration argument AAAA target ::1%eth0 is not an IP address"},
      {"LOC",
       {Target("1 2 3 N 4 5 6 E 1m 1m 1m x")},
       "configuration argument LOC target 1 2 3 N 4 5 6 E 1m 1m 1m x has a measure that is not a number"},
      {"LOC",
       {Target("1 N 4 W high")},
       "configuration argument LOC target 1 N 4 W high has a measure that is not a number"},
      {"AFSDB", {}, "configuration argument subtype must be set for ASDF"},
      {"CAA", {Target("256 issue a")}, "configuration argument CAA target 256 issue a is invalid"},
      {"CAA", {Target("0 issue a b")}, "configuration argument CAA target 0 issue a b is invalid"},
      {"CAA",
       {Target("0 a-b c")},
       "configuration argument  CAA target 0 a-b c is invalid. tag contains invalid characters"},
      {"CERT", {}, "configuration arguments type_value and type_mnemonic are not set. Invalid CERT configuration"},
      {"CERT",
       {{"type_mnemonic", "PGP"}, {"type_value", 1}},
       "configuration arguments type_value and type_mnemonic are both set. Invalid CERT configuration"},
      {"CERT",
       {{"type_mnemonic", "PGP"}, {"type_value", 3}},
       "configuration argument certificate must be set for CERT"},
      {"DNSKEY", {{"flags", 1}}, "configuration argument flags must not be 1 for DNSKEY"},
      {"DNSKEY", {{"protocol", 3}, {"algorithm", 10}}, "configuration argument algorithm must not be 10 for DNSKEY"},
      {"DS", {{"ttl", 0}}, "configuration argument digest_type must be set for DS"},
      {"MX", {{"priority", 65536}}, "configuration argument priority must be set for MX"},
      {"MX", {Target("a")}, "valid"},
      {"NSEC3", {{"algorithm", 2}}, "configuration argument flags must be set for NSEC3"},
      {"NSEC3",
       {{"algorithm", 1}, {"iterations", 1}},
       "configuration argument nextHashedOwnerName must be set for NSEC3"},
      {"SOA", {{"name_server", "a"}}, "configuration argument emailaddr must be specified in SOA record"},
      {"SRV", {Target("a"), {"weight", -1}}, "configuration argument weight must not be -1 for SRV"},
      {"SSHFP", {{"algorithm", 1}, {"fingerprint_type", 1}}, "valid"},
      {"SSHFP",
       {{"algorithm", 1}, {"fingerprint_type", 1}, {"fingerprint", "null"}},
       "configuration argument fingerprint must be set for SSHFP"},
      {"HTTPS", {{"svc_priority", 1}, {"target_name", "."}}, "configuration argument svc_params must be set for HTTPS"},
      {"SVCB",
       {{"target_name", "."}, {"svc_params", "a"}},
       "configuration argument svc_params cannot be set for SVCB if svc_priority is zero"},
  };
  for (const auto& [type, attributes, message] : cases) {
    const Status outcome = validateRecord(Record(type, attributes));
    EXPECT_EQ(outcome.ok() ? "valid" : outcome.error().Text(), message);
  }
}

// The first record as it would be sent after a read, or the read's error.
std::string ParseAndBuild(const std::string& type, const Rdata& rdata) {
  // A failed parse ends with its text, so a row can expect an error or a built record in the same
  // way. The parse takes all the data though only the first record is returned: the AFSDB row
  // fails on its second entry.
  const auto attributes = ParseRData(Logger(), type, rdata);
  if (!attributes.ok()) return attributes.error().Text();
  return buildRecordsList(Logger(), *FindRecordType(type), Record(type, *attributes))->at(0);
}

TEST(RecordTypes, UnusualDataIsParsedAndBuiltAgain) {
  EXPECT_EQ(ParseAndBuild("HINFO", {R"("a \" b" "c\\" ignored)"}), R"("a \" b" "c\\")");
  EXPECT_EQ(ParseAndBuild("HINFO", {R"(\"a\" b)"}), R"("a" b)");
  EXPECT_EQ(ParseAndBuild("NAPTR", {R"(1 2 "" "s" "" .)"}), R"(1 2 "" "s" "" .)");
  EXPECT_EQ(ParseAndBuild("SOA", {"a b. serial 2 3 4 5"}), "a b. 0 2 3 4 5");
  // The trailing space matters: it ends the second part and leaves an empty third one, the
  // fingerprint. Without it the next row has two parts and fails.
  EXPECT_EQ(ParseAndBuild("SSHFP", {"1 2 "}), "1 2 ");
  EXPECT_EQ(ParseAndBuild("SSHFP", {"1 2"}), R"(SSHFP record data "1 2" has too few parts)");
  EXPECT_EQ(ParseAndBuild("AFSDB", {"1 a.", "2"}), R"(AFSDB record data "2" has too few parts)");
  // Too few parts are no error here, and the 1 is not kept: the record is built from 0 and two
  // missing texts, which leaves just their separating spaces.
  EXPECT_EQ(ParseAndBuild("SVCB", {"1"}), "0  ");
}

// For A the order does not matter but repeats do, so a, a, b is not a, b, b. MX does keep the
// order, while a final dot makes no difference there. Two AAAA texts that are no addresses are not
// equal just because neither can be parsed.
TEST(RecordTypes, TargetsAreComparedAsMultisetsUnderTheTypesRule) {
  const struct {
    std::string type;
    Rdata stored;
    Rdata configured;
    bool same;
  } cases[] = {
      {"A", {"a", "b"}, {"b", "a"}, true},
      {"A", {"a", "a", "b"}, {"a", "b", "b"}, false},
      {"MX", {"a.", "b"}, {"a", "b."}, true},
      {"MX", {"a", "b"}, {"b", "a"}, false},
      {"CNAME", {"x.y."}, {"X.Y"}, false},
      {"AAAA", {"::ffff:102:304"}, {"1.2.3.4"}, true},
      {"AAAA", {"junk"}, {"other junk"}, false},
      {"CAA", {R"(0 issue "a")"}, {"0 issue a"}, true},
      {"TXT", {R"("say \"hi\" now")"}, {R"(say "hi" now)"}, true},
      {"TXT", {R"("a" "b")"}, {"ab"}, false},
      {"TXT", {"v=1"}, {R"("v=1")"}, true},
      {"TXT", {R"("a b")", R"("c")"}, {R"("c")", "a b"}, true},
      {"TXT", {"a b"}, {R"("a b")"}, false},
      {"TXT", {R"("\"a\"")"}, {R"("a")"}, false},
      {"TXT", {R"("a\\")"}, {"a"}, false},
      {"SPF", {R"("\"a\"")"}, {"a"}, false},
  };
  for (const auto& [type, stored, configured, same] : cases) {
    EXPECT_EQ(SameTargets(*FindRecordType(type)->targets, stored, configured), same) << type << " " << stored[0];
  }
}

// The types named in the descriptions come from the table, where MX's merge and CERT's two forms of one field hide.
TEST(RecordTypes, EachAttributeSaysWhichTypesUseIt) {
  const plugin::Block schema = getResourceDNSRecordSchema();
  for (const auto& [name, attribute] : schema.definition().members) {
    EXPECT_THAT(attribute.definition().description,
                testing::HasSubstr(name == "recordtype" ? "HTTPS" : "Record types: "))
        << name;
    EXPECT_THAT(attribute.definition().description, testing::Not(testing::HasSubstr("Record types: ."))) << name;
  }
  const struct {
    std::string attribute;
    std::string types;
  } cases[] = {
      {"target", "A, AAAA, CNAME, LOC, NS, PTR, SPF, TXT, AFSDB, MX, SRV, ORBISKCDN, CAA"},
      {"priority", "MX, SRV"},
      {"priority_increment", "MX"},
      {"type_value", "CERT"},
      {"certificate", "CERT, TLSA"},
      {"algorithm", "DNSKEY, DS, NSEC3, NSEC3PARAM, RRSIG, SSHFP, CERT"},
      {"serial", "SOA"},
      {"dns_name", "ORBISKTLC"},
      {"svc_params", "SVCB, HTTPS"},
      {"ttl", "all"},
      {"active", "none"},
  };
  for (const auto& [attribute, types] : cases) {
    // The leading words and the full stop fix the whole list and its order: for priority_increment
    // it must be MX alone. Find's result is dereferenced at once, so a row must name an attribute
    // the schema has.
    EXPECT_THAT(schema.definition().Find(attribute)->second.definition().description,
                testing::EndsWith(" Record types: " + types + "."))
        << attribute;
  }
}

}  // namespace
}  // namespace orbisk::dns_provider
