/*
 * Drives the DNS record resource through Terraform against a simulated platform: configurations
 * are built as text, applied, and judged by the sets the platform then holds, the state and the
 * requests made. A table takes each writable type through create, change, import and destroy, and
 * the other tests cover single behaviours such as retries, shared MX sets, TXT quoting and failed
 * reads. The records share one owner name, so a set is told apart by its type.
 */
#include <fmt/format.h>

#include "core/front_ends.h"
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/dns/dns.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

using Rdata = std::vector<std::string>;

constexpr char kRecord[] = "orbisk_dns_record.it";
constexpr char kOwner[] = "www.example.com";
constexpr char kPuts[] = "PUT /**";

// The attributes are written as JSON members; of a name given twice the last counts.
std::string Record(std::string_view type, std::string_view attributes, std::string_view label = "it", int ttl = 300) {
  std::string lines;
  const json members = json::parse(fmt::format("{{{}}}", attributes));
  // A JSON value dumped this way is also a valid Terraform expression. A null leaves the attribute
  // unset, which is how the second MX and CERT steps drop one that the first step gave.
  for (const auto& [name, value] : members.items()) lines += fmt::format("{} = {}\n", name, value.dump());
  return fmt::format(R"(
    resource "orbisk_dns_record" "{}" {{
      zone       = "example.com"
      name       = "{}"
      recordtype = "{}"
      ttl        = {}
      {}
    }})",
                     label, kOwner, type, ttl, lines);
}

std::string ARecord(const Rdata& targets, int ttl = 300) {
  return Record("A", "\"target\": " + json(targets).dump(), "it", ttl);
}

class DnsRecord : public ProductTest {
 protected:
  DnsRecord() { dns.AddZone("example.com"); }

  Rdata Held(const std::string& type) { return dns.Rdata(kOwner, type); }

  Dns dns{sandbox};
};

struct Step {
  std::string attributes;
  Rdata rdata;  // What the platform then holds.
};

struct Story {
  std::string type;
  Step created;
  Step changed;  // Its attributes replace those of the same name.
};

std::vector<Story> EveryWritableType() {
  // The SOA serial is not configured: it starts at 1 and goes to 2 with the change. The first MX
  // step gets 10 and 20 from a priority and an increment of 10. SVCB without parameters ends in a
  // blank.
  return {
      {"A",
       {R"("target": ["10.0.0.2", "10.0.0.10"])", {"10.0.0.10", "10.0.0.2"}},
       {R"("target": ["10.0.0.3"])", {"10.0.0.3"}}},
      {"AAAA",
       {R"("target": ["2001:DB8::1"])", {"2001:0db8:0000:0000:0000:0000:0000:0001"}},
       {R"("target": ["::2"])", {"0000:0000:0000:0000:0000:0000:0000:0002"}}},
      {"CNAME", {R"("target": ["a.test"])", {"a.test."}}, {R"("target": ["b.test."])", {"b.test."}}},
      {"LOC",
       {R"("target": ["52 22 23.000 N 4 53 32.000 E -2m 0m 10000m 10m"])",
        {"52 22 23.000 N 4 53 32.000 E -2.00m 0.00m 10000.00m 10.00m"}},
       {R"("target": ["52 N 4 E 10m"])", {"52 N 4 E 10m"}}},
      {"NS", {R"("target": ["b.test", "a.test"])", {"a.test.", "b.test."}}, {R"("target": ["c.test"])", {"c.test."}}},
      {"PTR", {R"("target": ["a.test"])", {"a.test."}}, {R"("target": ["b.test"])", {"b.test."}}},
      {"SPF",
       {R"("target": ["v=spf1 -all"])", {R"("v=spf1 -all")"}},
       {R"("target": ["\"v=spf1 a\""])", {R"("v=spf1 a")"}}},
      {"TXT",
       {R"("target": ["two words", "abc"])", {R"("abc")", R"("two" "words")"}},
       {R"("target": ["v=DMARC1; p=reject"])", {R"("v=DMARC1; p=reject")"}}},
      {"AFSDB",
       {R"("subtype": 1, "target": ["b.test", "a.test"])", {"1 a.test.", "1 b.test."}},
       {R"("subtype": 2)", {"2 a.test.", "2 b.test."}}},
      {"DNSKEY",
       {R"("flags": 257, "protocol": 3, "algorithm": 13, "key": "AA BB")", {"257 3 13 AA BB"}},
       {R"("flags": 256)", {"256 3 13 AA BB"}}},
      {"DS",
       {R"("keytag": 12345, "algorithm": 8, "digest_type": 2, "digest": "AB12")", {"12345 8 2 AB12"}},
       {R"("digest": "CD 34")", {"12345 8 2 CD 34"}}},
      {"HINFO",
       {R"("hardware": "ARM", "software": "Linux")", {"ARM Linux"}},
       {R"("hardware": "Big Iron")", {R"("Big Iron" Linux)"}}},
      {"MX",
       {R"("priority": 10, "priority_increment": 10, "target": ["m2.test", "m1.test"])",
        {"10 m2.test.", "20 m1.test."}},
       {R"("priority": null, "priority_increment": null, "target": ["5 m3.test", "7 m1.test"])",
        {"5 m3.test.", "7 m1.test."}}},
      {"NAPTR",
       {R"("order": 1, "preference": 2, "flagsnaptr": "S", "service": "SIP", "regexp": "!a!b!", "replacement": "r.")",
        {R"(1 2 "S" "SIP" "!a!b!" r.)"}},
       {R"("regexp": "!a b!c!")", {R"(1 2 "S" "SIP" "!a b!c!" r.)"}}},
      {"NSEC3",
       {R"("algorithm": 1, "iterations": 10, "salt": "AB", "next_hashed_owner_name": "NEXT", "type_bitmaps": "A")",
        {"1 0 10 AB NEXT A"}},
       {R"("type_bitmaps": "A MX RRSIG")", {"1 0 10 AB NEXT A MX RRSIG"}}},
      {"NSEC3PARAM",
       {R"("algorithm": 1, "flags": 0, "iterations": 10, "salt": "AB")", {"1 0 10 AB"}},
       {R"("flags": 1)", {"1 1 10 AB"}}},
      {"RP",
       {R"("mailbox": "a.test", "txt": "t.test")", {"a.test. t.test."}},
       {R"("txt": "u.test.")", {"a.test. u.test."}}},
      {"RRSIG",
       {R"("type_covered": "A", "algorithm": 8, "labels": 3, "original_ttl": 60, "expiration": "2030",
           "inception": "2020", "keytag": 7, "signer": "s.test.", "signature": "AA")",
        {"A 8 3 60 2030 2020 7 s.test. AA"}},
       {R"("signature": "BB CC")", {"A 8 3 60 2030 2020 7 s.test. BB CC"}}},
      {"SRV",
       {R"("priority": 1, "weight": 2, "port": 443, "target": ["b.test", "a.test"])",
        {"1 2 443 a.test.", "1 2 443 b.test."}},
       {R"("priority": 0, "target": ["c.test"])", {"0 2 443 c.test."}}},
      {"SSHFP",
       {R"("algorithm": 4, "fingerprint_type": 2, "fingerprint": "AB")", {"4 2 AB"}},
       {R"("fingerprint": "CD EF")", {"4 2 CD EF"}}},
      {"SOA",
       {R"("name_server": "ns.", "email_address": "me.test", "refresh": 2, "retry": 3, "expiry": 4, "nxdomain_ttl": 5)",
        {"ns. me.test. 1 2 3 4 5"}},
       {R"("refresh": 9)", {"ns. me.test. 2 9 3 4 5"}}},
      {"ORBISKCDN", {R"("target": ["a.test"])", {"a.test"}}, {R"("target": ["b.test"])", {"b.test"}}},
      {"CAA",
       {R"("target": ["0 issue ca.test"])", {R"(0 issue "ca.test")"}},
       {R"("target": ["128 iodef \"x\""])", {R"(128 iodef "x")"}}},
      {"CERT",
       {R"("type_mnemonic": "PKIX", "keytag": 7, "algorithm": 8, "certificate": "AA")", {"PKIX 7 8 AA"}},
       {R"("type_mnemonic": null, "type_value": 3, "certificate": "BB CC")", {"3 7 8 BB CC"}}},
      {"TLSA",
       {R"("usage": 3, "selector": 1, "match_type": 2, "certificate": "AA")", {"3 1 2 AA"}},
       {R"("certificate": "BB CC")", {"3 1 2 BB CC"}}},
      {"SVCB",
       {R"("svc_priority": 1, "target_name": "s.test.", "svc_params": "port=53")", {"1 s.test. port=53"}},
       {R"("svc_priority": 0, "svc_params": null)", {"0 s.test. "}}},
      {"HTTPS",
       {R"("svc_priority": 1, "target_name": ".", "svc_params": "alpn=h2")", {"1 . alpn=h2"}},
       {R"("svc_params": "alpn=h3 port=8443")", {"1 . alpn=h3 port=8443"}}},
  };
}

TEST_F(DnsRecord, EveryTypeIsCreatedChangedImportedAndDestroyed) {
  const std::vector<Story> stories = EveryWritableType();
  std::string created, changed, imports;
  Actions imported;
  for (const auto& [type, first, second] : stories) {
    created += Record(type, first.attributes, type);
    // The second step's attributes come after the first's and win where a name repeats, so a step
    // need list just what changes.
    changed += Record(type, first.attributes + "," + second.attributes, type);
    imports += fmt::format("\nimport {{\nto = orbisk_dns_record.{0}\nid = \"example.com#{1}#{0}\"\n}}", type, kOwner);
    imported["orbisk_dns_record." + type] = "import";
  }

  Apply(created);
  for (const Story& story : stories) EXPECT_EQ(Held(story.type), story.created.rdata) << story.type;
  // The log lines come from particular rows of the table: the short LOC value is sent as written,
  // and m2.test., no longer a target, is taken out of the MX set.
  terraform.Env["TF_LOG"] = "debug";
  EXPECT_THAT(Apply(changed).Log,
              AllOf(HasSubstr("AAAA Suppress. baseval"), HasSubstr("coordinates string is too short"),
                    HasSubstr(R"(Bind TXT Data OUT: ["v=DMARC1; p=reject"])"),
                    HasSubstr("Removing m2.test. from rdataTarget [m2.test. m1.test.]")));
  terraform.Env.erase("TF_LOG");
  for (const Story& story : stories) EXPECT_EQ(Held(story.type), story.changed.rdata) << story.type;

  // Forgetting takes the records out of the state and leaves their sets on the platform, where the
  // imports then find them.
  for (const auto& [address, action] : imported) terraform.Forget(address);
  sandbox.ClearRequests();
  // With "import" as the planned action of every record, what was read matches the configuration;
  // a difference would be planned as an update.
  EXPECT_EQ(Apply(changed + imports).Planned, imported);
  EXPECT_THAT(sandbox.Writes(), IsEmpty());

  Destroy();
  for (const Story& story : stories) EXPECT_THAT(Held(story.type), IsEmpty()) << story.type;
}

TEST_F(DnsRecord, TheReadOnlyTypeIsRefusedOnCreateButCanBeImported) {
  const std::string config = Record("ORBISKTLC", "");
  EXPECT_THAT(ApplyFails(config), HasError("DNS record validation failure for recordset www.example.com",
                                           "ORBISKTLC is a READ ONLY record"));
  // The type cannot be created through Terraform, so the set is put straight on the platform, and
  // the import splits its data into two attributes.
  dns.Put(kOwner, "ORBISKTLC", {"DUAL edge.test."});
  Import(config, kRecord, "example.com#www.example.com#ORBISKTLC");
  EXPECT_THAT(State(kRecord), HasMembers(R"({"answer_type": "DUAL", "dns_name": "edge.test."})"));
}

TEST_F(DnsRecord, ReplacingOneTargetKeepsTheOthersAndReorderingIsNoChange) {
  dns.Put(kOwner, "A", {"10.9.9.9"});  // Creating takes this over.
  Apply(ARecord({"10.0.0.1", "10.0.0.2"}));
  EXPECT_THAT(State(kRecord), HasMembers(R"({"id": "example.com#www.example.com#A",
                                             "record_sha": "89f55d1b489448c2c7919e92f3a23da1735eafa5"})"));
  Apply(ARecord({"10.0.0.2", "10.0.0.3"}));
  EXPECT_THAT(Held("A"), ElementsAre("10.0.0.2", "10.0.0.3"));
  ExpectEmptyPlan(ARecord({"10.0.0.3", "10.0.0.2"}));
}

TEST_F(DnsRecord, AConflictIsRetriedFiveTimes) {
  // One try and five retries make six writes, so six conflicts fail the create, while the five
  // below let the sixth try through.
  sandbox.Inject("POST /**", Fault::Status(409, "busy").Times(6));
  EXPECT_THAT(ApplyFails(ARecord({"10.0.0.1"})), HasError("Recordset create failure", HasSubstr("busy")));
  EXPECT_THAT(sandbox.Writes(), SizeIs(6));
  EXPECT_EQ(State(kRecord), nullptr);

  sandbox.Inject("POST /**", Fault::Status(409).Times(5));
  ApplyOnly(ARecord({"10.0.0.1"}));
  EXPECT_THAT(Held("A"), ElementsAre("10.0.0.1"));

  // AfterHandler lets the platform delete the set before it answers 409, so the retry finds
  // nothing, and that must count as success.
  sandbox.Inject("DELETE /**", Fault::Status(409).AfterHandler());  // The retry meets a 404.
  Destroy();
  EXPECT_THAT(sandbox.Requests("DELETE /**"), SizeIs(2));
}

TEST_F(DnsRecord, AWriteThatGotNoAnswerIsNotMadeAgain) {
  // Without an answer it is unknown whether the platform made the set, so a repeat could act
  // twice.
  sandbox.Inject("POST /**", Fault::Drop());
  EXPECT_THAT(ApplyFails(ARecord({"10.0.0.1"})),
              HasError("Recordset create failure", HasSubstr("CreateRecord request failed")));
  EXPECT_THAT(sandbox.Writes(), SizeIs(1));
}

// The platform makes the set, so the state must name it.
TEST_F(DnsRecord, ACtrlCWhileTheSetIsMadeKeepsItInState) {
  // The delay keeps the POST open long enough for the interrupt, and AwaitRequests holds the
  // interrupt back until the POST has arrived. Without both, it could fall before or after the
  // moment under test.
  sandbox.Inject("POST /**", Fault::Delay(std::chrono::seconds(2)));
  terraform.Configure(ARecord({"10.0.0.1"}));
  BackgroundRun run = terraform.StartApply();
  sandbox.AwaitRequests("POST /**");
  run.Interrupt();
  EXPECT_THAT(run.Wait().Diagnostics, Each(Field(&Diagnostic::Summary, "execution halted")));  // Terraform's own.
  EXPECT_THAT(State(kRecord), HasMembers(R"({"id": "example.com#www.example.com#A", "target": ["10.0.0.1"]})"));
  // A tainted record would be replaced by the next apply, destroying a set that was made as
  // configured.
  EXPECT_FALSE(Tainted(kRecord));
  ExpectEmptyPlan(ARecord({"10.0.0.1"}));
  Destroy();
  EXPECT_THAT(Held("A"), IsEmpty());
}

TEST_F(DnsRecord, ARefusedUpdateIsPlannedAgain) {
  ApplyOnly(ARecord({"10.0.0.1"}));
  sandbox.Inject(kPuts, Fault::Status(400, "no such TTL"));
  const std::string longer = ARecord({"10.0.0.1"}, 900);  // A read does not refresh the TTL.
  EXPECT_THAT(ApplyFails(longer), HasError("no such TTL"));
  EXPECT_THAT(sandbox.Requests(kPuts), SizeIs(1));
  // The state still has the old TTL of 300 after the refusal. Had it taken 900, the plan would be
  // empty and the platform would stay at 300, as no read would correct it.
  EXPECT_EQ(Apply(longer).Planned, (Actions{{kRecord, "update"}}));
  EXPECT_EQ((dns.Zones["example.com"].Records[{kOwner, "A"}].Ttl), 900);
}

TEST_F(DnsRecord, AnSoaSerialFollowsThePlatforms) {
  const auto soa = [](int retry) {
    return Record("SOA", R"("name_server": "ns.", "email_address": "me.", "refresh": 1, "expiry": 1, "nxdomain_ttl": 1,
                            "retry": )" +
                             std::to_string(retry));
  };
  // This serial is larger than a signed 32-bit number can hold (2147483647), so it must not pass
  // through one.
  dns.Put(kOwner, "SOA", {"ns. me. 4000000000 9 9 9 9"});
  Apply(soa(1));
  EXPECT_THAT(Held("SOA"), ElementsAre("ns. me. 4000000001 1 1 1 1"));
  EXPECT_THAT(sandbox.Requests(kPuts), SizeIs(2));

  // The serial moves on the platform, from 4000000001 to 4000000007, without Terraform. The update
  // has to count on from there, to 4000000008, and not from the number in the state.
  dns.Put(kOwner, "SOA", {"ns. me. 4000000007 1 1 1 1"});
  Apply(soa(2));
  EXPECT_THAT(sandbox.Requests(kPuts), SizeIs(3));
  EXPECT_EQ(State(kRecord)["serial"], 4000000008);
}

TEST_F(DnsRecord, MxKeepsTheEntriesOfOthersWhenItsPrioritiesChange) {
  // With an increment of 5, a priority of 10 gives 10 and 15, and one of 20 gives 20 and 25.
  const auto mx = [](int priority) {
    return Record("MX",
                  fmt::format(R"("priority": {}, "priority_increment": 5, "target": ["a.test", "b.test"])", priority));
  };
  dns.Put(kOwner, "MX", {"1 other.test.", "2 other.test."});
  Apply(mx(10));
  EXPECT_THAT(State(kRecord)["id"].get<std::string>(), StartsWith("example.com-www.example.com-MX-"));
  Apply(mx(20));
  EXPECT_THAT(Held("MX"), ElementsAre("20 a.test.", "25 b.test.", "1 other.test.", "2 other.test."));

  // The two entries of other.test. are gone while the record's own stay, and the plan stops at
  // that. Below, a.test. has 21 against a planned 20, which is refused rather than overwritten.
  dns.Put(kOwner, "MX", {"20 a.test.", "25 b.test."});
  EXPECT_THAT(PlanFails(mx(20)), HasError("Recordset [www.example.com MX]: Remote has diverged from TF Config."));
  dns.Put(kOwner, "MX", {"21 a.test.", "25 b.test."});
  EXPECT_THAT(PlanFails(mx(20)), HasError("Recordset bind failure", HasSubstr("MX Record Priority Mismatch")));
}

TEST_F(DnsRecord, DestroyingAnMxRecordTakesOnlyItsOwnEntriesOutOfTheSet) {
  const std::string first = Record("MX", R"("priority": 10, "target": ["a.test"])");
  // Both resources write into the one MX set of the name, so dropping "backup" must edit the set
  // with a PUT and leave "10 a.test." in it. The conflict injected below makes that PUT run a
  // second time.
  Apply(first + Record("MX", R"("target": ["20 b.test"])", "backup"));
  sandbox.Inject(kPuts, Fault::Status(409));
  Apply(first);
  EXPECT_THAT(Held("MX"), ElementsAre("10 a.test."));

  // The set gets a foreign entry and another TTL. The destroy has to leave both: it takes out its
  // own entry and keeps 900 instead of the 300 configured.
  dns.Put(kOwner, "MX", {"1 other.test.", "10 a.test."}, 900);
  Destroy();
  EXPECT_THAT(Held("MX"), ElementsAre("1 other.test."));
  EXPECT_EQ((dns.Zones["example.com"].Records[{kOwner, "MX"}].Ttl), 900);
}

TEST_F(DnsRecord, AWrittenUpdateIsRememberedThoughItsReadFails) {
  const std::string changed = Record("MX", R"("priority": 20, "target": ["a.test"])", "it", 900);
  ApplyOnly(Record("MX", R"("priority": 10, "target": ["a.test"])"));
  // The fifth GET, the read after the write, is thus the one that fails.
  sandbox.Inject("GET /**", Fault::Status(502).Skip(4));  // The refresh and the update look the set up twice each.
  EXPECT_THAT(ApplyFails(changed), HasError("Recordset bind failure"));
  EXPECT_THAT(Held("MX"), ElementsAre("20 a.test."));
  // The plan is empty only if the failed apply stored the new values: a read would not bring the
  // TTL of 900 into the state.
  ExpectEmptyPlan(changed);
}

// Unquoted, the blank splits the text into two strings; quoted, it is one. The two configurations
// differ in their quotes alone, yet the plan must not treat them as equal.
TEST_F(DnsRecord, QuotesThatChangeTxtDataArePublished) {
  ApplyOnly(Record("TXT", R"("target": ["v=spf1 -all"])"));
  EXPECT_THAT(Held("TXT"), ElementsAre(R"("v=spf1" "-all")"));
  Apply(Record("TXT", R"("target": ["\"v=spf1 -all\""])"));
  EXPECT_THAT(Held("TXT"), ElementsAre(R"("v=spf1 -all")"));
}

// In the first target the semicolons directly follow a word and are kept, and the inner quotes are
// escaped. In the second a semicolon stands apart after a quoted string, and the text from there
// on is dropped.
TEST_F(DnsRecord, ASemicolonAfterAWordIsDataEvenBesideQuotes) {
  const std::string config =
      Record("TXT", R"("target": ["v=DMARC1; p=reject; rua=\"mailto:d@example.com\"", "\"kept\" ; dropped"])");
  Apply(config);
  EXPECT_THAT(Held("TXT"), ElementsAre(R"("kept")", R"("v=DMARC1; p=reject; rua=\"mailto:d@example.com\"")"));
  dns.Put(kOwner, "TXT", {R"("kept")", R"("v=DMARC1")"});  // As a policy cut off at its first semicolon.
  EXPECT_EQ(Plan(config), (Actions{{kRecord, "update"}}));
}

// A txt of "." is the root name and must not be taken as missing. The regexp is two quote
// characters, which stand for an empty string, and the order left out becomes 0.
TEST_F(DnsRecord, TheRootAndTheEmptyStringAreValues) {
  Apply(Record("RP", R"("mailbox": "me.test", "txt": ".")") +
        Record("NAPTR",
               R"("preference": 2, "flagsnaptr": "S", "service": "SIP", "regexp": "\"\"", "replacement": "r.")",
               "naptr"));
  EXPECT_THAT(Held("RP"), ElementsAre("me.test. ."));
  EXPECT_THAT(Held("NAPTR"), ElementsAre(R"(0 2 "S" "SIP" "" r.)"));
}

TEST_F(DnsRecord, AnEmptyHostNameIsRefusedAndNotMadeTheRoot) {
  // Host names of these types get a final dot, which would turn "" into ".", the root. One
  // attribute list serves all six.
  for (const std::string type : {"CNAME", "NS", "PTR", "AFSDB", "SRV", "MX"}) {
    const std::string config =
        Record(type, R"("subtype": 1, "priority": 1, "weight": 1, "port": 1, "target": ["a.test", ""])");
    EXPECT_THAT(ApplyFails(config),
                HasError("DNS record validation failure for recordset www.example.com",
                         R"(configuration argument target holds an empty host name: write "." for the root)"))
        << type;
  }
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  Apply(Record("CNAME", R"("target": ["."])"));
  EXPECT_THAT(Held("CNAME"), ElementsAre("."));
}

// 1 and PKIX name the same certificate type, so that answer is no change, while 3 is another type
// and is written.
TEST_F(DnsRecord, ACertTypeGivenAsANumberMayBeAnsweredWithItsMnemonic) {
  const auto cert = [](int type) {
    return Record("CERT", fmt::format(R"("type_value": {}, "certificate": "AA")", type));
  };
  ApplyOnly(cert(1));
  dns.Put(kOwner, "CERT", {"PKIX 0 0 AA"});
  ExpectEmptyPlan(cert(1));
  Apply(cert(3));
  EXPECT_THAT(Held("CERT"), ElementsAre("3 0 0 AA"));
}

TEST_F(DnsRecord, ChangesOnThePlatformArePlannedAwayAndOtherSpellingsAreNot) {
  const auto config = [](int keytag) {
    return Record("HTTPS", R"("svc_priority": 1, "target_name": ".", "svc_params": "alpn=h2")") +
           Record("AAAA", R"("target": ["0::1"])", "aaaa") +
           Record("CERT", fmt::format(R"("type_mnemonic": "PKIX", "keytag": {}, "certificate": "AA")", keytag), "cert");
  };
  ApplyOnly(config(1));
  // Of the three edits on the platform one counts: HTTPS has lost its parameters. ::1 is the same
  // address as 0::1, and 1 is the number of PKIX.
  dns.Put(kOwner, "HTTPS", {"1 ."});
  dns.Put(kOwner, "AAAA", {"::1"});
  dns.Put(kOwner, "CERT", {"1 1 0 AA"});
  EXPECT_EQ(Plan(config(1)), (Actions{{kRecord, "update"}}));
  Apply(config(2));
  EXPECT_THAT(Held("CERT"), ElementsAre("PKIX 2 0 AA"));
}

// Three reads fail in turn: on a 502 page, on a set without data and on a missing record. Each
// gives its own error, and the state keeps the record, so it is not silently created again.
TEST_F(DnsRecord, AReadThatFailsKeepsTheRecordInState) {
  const std::string config = ARecord({"10.0.0.1"});
  ApplyOnly(config);
  sandbox.Inject("GET /**", Fault::Html(502));
  EXPECT_THAT(ApplyFails(config), HasError("Recordset read failure", HasSubstr("Something went wrong")));
  dns.Put(kOwner, "A", {});
  EXPECT_THAT(ApplyFails(config), HasError("Invalid RData Returned for Recordset example.com www.example.com A"));
  dns.Zones["example.com"].Records.clear();
  EXPECT_THAT(ApplyFails(config), HasError("Record not found", std::string(kGoneFromThePlatform)));
  EXPECT_NE(State(kRecord), nullptr);
}

TEST_F(DnsRecord, AnIdOfTheOlderFormKeepsItAndATtlOfZeroCanBeDestroyed) {
  const Rdata addresses = {"10.0.0.1", "10.0.0.2"};
  dns.Put(kOwner, "A", addresses, 0);
  // The seeded ID has no "#", and the read replaces it with the form that has dashes and a hash,
  // not with the "#" form that a newly created A record gets.
  terraform.Seed(kRecord, {{"id", "older"},
                           {"zone", "example.com"},
                           {"name", kOwner},
                           {"recordtype", "A"},
                           {"ttl", 0},
                           {"target", addresses}});
  ApplyOnly(ARecord(addresses, 0));
  EXPECT_EQ(State(kRecord)["id"], "example.com-www.example.com-A-89f55d1b489448c2c7919e92f3a23da1735eafa5");
  Destroy();
  EXPECT_THAT(Held("A"), IsEmpty());
}

TEST_F(DnsRecord, AnImportThatCannotWorkSaysWhy) {
  dns.Put(kOwner, "TXT", {});
  dns.Put(kOwner, "SRV", {"1 2 3"});
  // The IDs fail at different stages: two have the wrong number of parts, one names no set, one a
  // set without data, one an SRV value with three parts where four are needed, and one a name from
  // which no request can be built.
  const std::pair<std::string, std::string> cases[] = {
      {"example.com#www.example.com",
       "invalid ID for Zone Import: example.com#www.example.com: The ID should be of the form 'zone#name#type'."},
      {"example.com#www.example.com#A#x", "invalid ID for Zone Import: example.com#www.example.com#A#x: The ID should"},
      {"example.com#www.example.com#A", "record not found"},
      {"example.com#www.example.com#TXT", "has no data to import"},
      {"example.com#www.example.com#SRV", R"(SRV record data "1 2 3" has too few parts)"},
      {"example.com#..#A", "failed to create GetRecord request"},
  };
  for (const auto& [id, message] : cases)
    EXPECT_THAT(ImportFails(ARecord({"10.0.0.1"}), kRecord, id), HasError(message));
}

}  // namespace
}  // namespace orbisk::test
