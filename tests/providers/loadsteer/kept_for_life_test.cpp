// What an object of a domain keeps for life, its domain and its name, as Terraform tells it: a new one is warned of at
// its line and refused there before any write, and each way out that the words give works as they say.
#include <fmt/format.h>

#include "tests/support/product/fixture.h"
#include "tests/support/product/matchers.h"
#include "tests/support/sandbox/loadsteer/loadsteer.h"

namespace orbisk::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

struct Row {
  std::string config;  // With {label}, {domain} and {name}.
  std::string key;     // The attribute changed: "domain" or "name".
  std::string word;    // Of the summary.
  std::string noun;    // Of the way out.
  std::string line;    // The changed attribute's source text, before the value.

  friend void PrintTo(const Row& row, std::ostream* out) { *out << row.word << " " << row.key; }
};

constexpr char kDatacenter[] = R"(
    resource "orbisk_loadsteer_datacenter" "{label}" {{
      domain   = "{domain}"
      nickname = "{name}"
    }})";

constexpr char kProperty[] = R"(
    resource "orbisk_loadsteer_property" "{label}" {{
      domain                 = "{domain}"
      name                   = "{name}"
      type                   = "weighted"
      score_aggregation_type = "median"
      handout_limit          = 8
      handout_mode           = "normal"
      traffic_target {{
        datacenter_id = 3131
        enabled       = true
        weight        = 100
        servers       = ["192.0.2.1"]
      }}
    }})";

constexpr char kResource[] = R"(
    resource "orbisk_loadsteer_resource" "{label}" {{
      domain           = "{domain}"
      name             = "{name}"
      type             = "XML load object via HTTP"
      aggregation_type = "latest"
    }})";

constexpr char kAsMap[] = R"(
    resource "orbisk_loadsteer_asmap" "{label}" {{
      domain             = "{domain}"
      name               = "{name}"
      default_datacenter = [{{ datacenter_id = 5400, nickname = "default" }}]
    }})";

constexpr char kCidrMap[] = R"(
    resource "orbisk_loadsteer_cidrmap" "{label}" {{
      domain = "{domain}"
      name   = "{name}"
      default_datacenter {{
        datacenter_id = 5400
        nickname      = "default"
      }}
    }})";

constexpr char kGeoMap[] = R"(
    resource "orbisk_loadsteer_geomap" "{label}" {{
      domain             = "{domain}"
      name               = "{name}"
      default_datacenter = [{{ datacenter_id = 5400, nickname = "default" }}]
    }})";

const Row kRows[] = {
    {kDatacenter, "domain", "datacenter", "datacenter", "domain   = "},
    {kProperty, "domain", "property", "property", "domain                 = "},
    {kResource, "domain", "resource", "resource", "domain           = "},
    {kResource, "name", "resource", "resource", "name             = "},
    {kAsMap, "domain", "asMap", "map", "domain             = "},
    {kAsMap, "name", "asMap", "map", "name               = "},
    {kCidrMap, "domain", "cidrMap", "map", "domain = "},
    {kCidrMap, "name", "cidrMap", "map", "name   = "},
    {kGeoMap, "domain", "geoMap", "map", "domain             = "},
    {kGeoMap, "name", "geoMap", "map", "name               = "},
};

class LoadsteerKeptForLife : public ProductTest, public testing::WithParamInterface<Row> {
 protected:
  LoadsteerKeptForLife() {
    for (Loadsteer::Domain* domain : {&shop, &other}) {
      for (const int id : {3131, 3132}) domain->Datacenters[id] = {{"datacenterId", id}, {"nickname", "dc"}};
    }
  }

  std::string Config(std::string_view label, std::string_view domain, std::string_view name) const {
    return fmt::format(fmt::runtime(GetParam().config), fmt::arg("label", label), fmt::arg("domain", domain),
                       fmt::arg("name", name));
  }
  // The object as it is, and with the row's attribute changed.
  std::string Kept(std::string_view label = "it") const { return Config(label, "shop.example", "east"); }
  std::string Changed(std::string_view label = "it") const {
    return GetParam().key == "domain" ? Config(label, "other.example", "east") : Config(label, "shop.example", "west");
  }
  std::string Type() const {
    const std::string& config = GetParam().config;
    const size_t begin = config.find('"') + 1;
    return config.substr(begin, config.find('"', begin) - begin);
  }
  std::string NewValue() const { return GetParam().key == "domain" ? "other.example" : "west"; }
  std::string HeldValue() const { return GetParam().key == "domain" ? "shop.example" : "east"; }

  Loadsteer loadsteer{sandbox};
  Loadsteer::Domain& shop = loadsteer.AddDomain("shop.example");
  Loadsteer::Domain& other = loadsteer.AddDomain("other.example");
};

TEST_P(LoadsteerKeptForLife, ANewValueIsWarnedOfAndRefusedAtItsLineAndEachWayOutWorks) {
  const Row& row = GetParam();
  Apply(Kept());
  const std::string summary = fmt::format("once the {} is created, updating its {} is not allowed", row.word, row.key);
  const std::string line = fmt::format("{}\"{}\"", row.line, NewValue());
  const std::string other = row.key == "domain" ? "in another domain" : "of another name";
  const std::string way_out = fmt::format(
      "Set `{0}` back to \"{1}\", as the state holds it, to keep this {2}. A {2} {3} is another {2}: declare it in a "
      "block of its own.",
      row.key, HeldValue(), row.noun, other);

  const Outcome planned = PlanOutcome(Changed());
  ASSERT_TRUE(planned.Succeeded()) << planned;
  EXPECT_THAT(planned.Diagnostics, SizeIs(1)) << planned;
  EXPECT_THAT(planned.Diagnostics, HasWarningAt("The apply will refuse this change: " + summary, line));
  EXPECT_THAT(planned.Diagnostics, HasWarning("The apply will refuse this change: " + summary, way_out));

  sandbox.ClearRequests();
  const Diagnostics refused = ApplyFails(Changed());
  EXPECT_THAT(refused, HasErrorAt(summary, line));
  EXPECT_THAT(refused, HasError(summary, way_out));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());

  // Set back, the object is as it was; the other one, in a block of its own, is made beside it.
  ExpectEmptyPlan(Kept());
  const Outcome both = Apply(Kept() + Changed("second"));
  EXPECT_THAT(both.Diagnostics, IsEmpty()) << both;
  // With the old block taken out, the old object goes and the other stays.
  EXPECT_EQ(Plan(Changed("second")), (Actions{{fmt::format("{}.it", Type()), "delete"}}));
  Apply(Changed("second"));
  ExpectEmptyPlan(Changed("second"));
}

INSTANTIATE_TEST_SUITE_P(Objects, LoadsteerKeptForLife, testing::ValuesIn(kRows));

}  // namespace
}  // namespace orbisk::test
