/*
 * Reads an authorities set and two record sets through Terraform data sources, against a simulated
 * DNS platform. One configuration serves both tests: the first fills the platform and checks the
 * sorted, normalized values, and the second leaves the look-ups nothing to find and checks that
 * each error names its look-up.
 */
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/dns/dns.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;

constexpr char kLookUps[] = R"(
  data "orbisk_authorities_set" "it" { contract = "ctr_1-ABC" }
  data "orbisk_dns_record_set" "it" {
    count       = 2
    zone        = "example.com"
    host        = ["www.example.com", "none.example.com"][count.index]
    record_type = "AAAA"
  })";

class DnsDataSources : public ProductTest {
 protected:
  Dns dns{sandbox};
};

TEST_F(DnsDataSources, GiveSortedCanonicalData) {
  dns.AddZone("example.com");
  dns.Put("www.example.com", "AAAA", {"2001:db8::2", "::1"});
  dns.Put("other.example.com", "AAAA", {"::3"});
  ApplyOnly(kLookUps);
  EXPECT_THAT(State("data.orbisk_authorities_set.it"),
              HasMembers(R"({"id": "1-ABC", "authorities": ["ns1.orbisk.test.", "ns2.orbisk.test."]})"));
  // The address ending in 2 was put first, yet the one ending in 1 leads here, and both are
  // written out in full.
  EXPECT_THAT(State("data.orbisk_dns_record_set.it[0]"), HasMembers(R"({"id": "www.example.com", "rdata":
      ["0000:0000:0000:0000:0000:0000:0000:0001", "2001:0db8:0000:0000:0000:0000:0000:0002"]})"));
  // In a zone that exists, a host without a set gives an empty list and no error.
  EXPECT_THAT(State("data.orbisk_dns_record_set.it[1]"), HasMembers(R"({"id": "none.example.com", "rdata": []})"));
}

TEST_F(DnsDataSources, SayWhichLookUpFailed) {
  // The zone is not added in this test, so the record look-up fails without further setup.
  dns.NameServers.clear();
  EXPECT_THAT(PlanFails(kLookUps),
              AllOf(HasError("error looking up ns records for 1-ABC", HasSubstr("does not exist")),
                    HasError("Failed retrieving recordset: www.example.com", HasSubstr("does not exist"))));
}

}  // namespace
}  // namespace orbisk::test
