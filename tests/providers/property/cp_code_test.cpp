/*
 * Runs Terraform against a sandboxed platform to pin down how the `orbisk_cp_code` resource
 * creates, adopts, renames, imports and forgets a CP code. A test seeds or bends the platform
 * through `codes`, applies what Code() builds, and then looks at the writes sent, the stored state
 * and the diagnostics. TakeWrites() empties the request log as it reads it, so a check on it
 * covers what went out since the log was last cleared.
 */
#include "tests/providers/property/fixture.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr char kCode[] = "orbisk_cp_code.it";
constexpr char kReadCode[] = "GET /propctl/v1/cpcodes/{id}";

// A test's own `more` takes the place of the product instead of adding to it: Code("www", "") has
// no `product_id`, which a create refuses and an update of an existing code accepts.
std::string Code(std::string_view name, std::string_view more = R"(product_id = "Sitecast")") {
  return fmt::format("resource \"orbisk_cp_code\" \"it\" {{\n name = \"{}\"\n {} {}\n }}", name, kScope, more);
}

std::string Immutable(std::string_view key) {
  return fmt::format("cp code attribute '{}' cannot be changed after creation (immutable)", key);
}

constexpr char kReplacement[] =
    "A replacement forgets this CP code before it makes the new one: none is ever deleted, so this one stays on the "
    "platform, but a create that fails leaves it out of the state. With `lifecycle { create_before_destroy = true }` "
    "in its block the new CP code comes first, and this one is kept if that fails. The replacement's plan shows this "
    "warning too, and its apply makes the change.";

std::string ConfigureOrReplace(std::string_view held) {
  return fmt::format(
      "Configure \"{}\", as the state holds it, or replace the CP code with `terraform apply -replace=<its "
      "address>`, which adopts the configured group's CP code of this name or makes one. A group belongs to one "
      "contract, so `contract_id` and `group_id` change together, and the account must hold both. {}",
      held, kReplacement);
}

std::string ConfigureOrRename(std::string_view held) {
  return fmt::format(
      "Configure \"{}\", as the state holds it. A CP code made for another product needs another name: give it one "
      "and replace the CP code with `terraform apply -replace=<its address>`, which makes the new CP code. {}",
      held, kReplacement);
}

class CPCode : public PropertyTest {
 protected:
  delivery::CPCodes& codes = platform.cp_codes;
};

TEST_F(CPCode, IsCreatedRenamedImportedAndOnlyForgotten) {
  Apply(Code("www"));
  EXPECT_THAT(TakeWrites(), ElementsAre("POST /cpcodes"));
  EXPECT_THAT(
      State(kCode),
      HasMembers(R"({"id": "1", "contract_id": "ctr_1-ABC", "group_id": "grp_10", "product_id": "prd_Sitecast"})"));

  // The platform answers the next three reads with the old name, so the update has to read on
  // until the new one shows.
  codes.RenameLag = 3;
  Apply(Code("shop"));  // The code has no time zone of its own.
  EXPECT_THAT(TakeWrites(), ElementsAre("PUT /meterbook/v1/cpcodes/1"));
  EXPECT_EQ(State(kCode)["name"], "shop");

  // Time-outs are the configuration's own: an import, which stores none, plans no change for them.
  Import(Code("shop", R"(product_id = "Sitecast"
                         timeouts { update = "45m" })"),
         kCode, "cpc_1,1-ABC,grp_10,ignored");
  EXPECT_EQ(State(kCode)["id"], "1");
  Destroy();
  EXPECT_THAT(TakeWrites(), IsEmpty());
}

TEST_F(CPCode, TheFirstOfTheNameInTheGroupIsAdoptedAndARenameKeepsItsSettings) {
  codes.Add("www", {"ctr_2-XYZ", "grp_20"});
  // `code` is read again after another Add(), so Add() must leave the codes it already holds where
  // they are. It has ID 2, as the code in the other group took 1.
  delivery::CPCode& code = codes.Add("www");
  code.Purgeable = false;
  code.TimeZone = "7";
  codes.Add("www");
  Apply(Code("www"));
  EXPECT_EQ(State(kCode)["id"], "2");
  EXPECT_THAT(TakeWrites(), IsEmpty());

  ApplyOnly(Code("shop"));
  // A rename that sent defaults for the other two settings would overwrite them here.
  EXPECT_EQ(std::tie(code.Name, code.Purgeable, code.TimeZone), std::make_tuple("shop", false, "7"));
}

TEST_F(CPCode, ACodeOfSeveralProductsKeepsTheOneConfigured) {
  // The configured product stands second here and first after the swap below, so it has to be
  // found by value and not by position.
  codes.Add("www").Products = {"prd_Filecast", "prd_Sitecast"};
  Apply(Code("www"));
  EXPECT_EQ(State(kCode)["product_id"], "prd_Sitecast");
  codes.At("1").Products = {"prd_Sitecast", "prd_Filecast"};
  ExpectEmptyPlan(Code("www"));
  codes.At("1").Products = {"prd_Streamcast"};  // Which no update could undo.
  // The refresh stores the new product first, because ExpectRefusedByTheApply() compares the state
  // from before its runs with the state after them.
  ASSERT_TRUE(terraform.Apply({"-refresh-only"}).Succeeded());
  ExpectRefusedByTheApply(Code("www"), kCode, {{Immutable("product_id"), ConfigureOrRename("prd_Streamcast")}});
}

TEST_F(CPCode, ARenameThatDoesNotShowInTimeIsAWarning) {
  // Room for reads at 0, 60 and 120 seconds but not at 180: of the ten stale reads three are used,
  // which leaves the seven checked below.
  const std::string hurried = R"(timeouts { update = "150s" })";
  ApplyOnly(Code("www"));
  TakeWrites();
  ApplyOnly(Code("www", hurried));
  EXPECT_THAT(TakeWrites(), IsEmpty());

  codes.RenameLag = 10;
  EXPECT_THAT(ApplyOnly(Code("shop", hurried)).Diagnostics,
              AllOf(HasWarning("cp code update timeout"), HasWarning("the change is still ongoing on the server")));
  EXPECT_EQ(codes.At("1").StaleReads, 7);  // Read at once, and after one and two minutes.
  EXPECT_EQ(State(kCode)["name"], "shop");
}

TEST_F(CPCode, CtrlCEndsTheWaitForARename) {
  ApplyOnly(Code("www"));
  sandbox.ClearRequests();
  sandbox.Inject(kReadCode, Fault::Stall().Skip(1));  // The first read is the refresh.
  terraform.Configure(Code("shop"));
  BackgroundRun run = terraform.StartApply();
  // By now the refresh has been answered and the update's own read hangs, so the interrupt falls
  // into the wait for the rename.
  sandbox.AwaitRequests(kReadCode, 2);
  run.Interrupt();
  EXPECT_THAT(run.Wait().Diagnostics, HasError("operation cancelled while waiting for CPCode update"));
}

// With the change still in the configuration, a replacement makes it, and a destroy goes on.
TEST_F(CPCode, OnlyTheNameCanChange) {
  ApplyOnly(Code("www"));
  const std::string moved = R"(resource "orbisk_cp_code" "it" {
                                 name        = "shop"
                                 contract_id = "2-XYZ"
                                 group_id    = "grp_20"
                                 product_id  = "Filecast"
                               })";
  ExpectRefusedByTheApply(moved, kCode,
                          {{Immutable("contract_id"), ConfigureOrReplace("ctr_1-ABC")},
                           {Immutable("group_id"), ConfigureOrReplace("grp_10")},
                           {Immutable("product_id"), ConfigureOrRename("prd_Sitecast")}});
  EXPECT_EQ(codes.At("1").Name, "www");

  terraform.Configure(moved);
  const Outcome replaced = terraform.Apply({"-replace=orbisk_cp_code.it"});
  ASSERT_TRUE(replaced.Succeeded()) << replaced;
  EXPECT_THAT(TakeWrites(), ElementsAre("POST /cpcodes"));
  EXPECT_THAT(State(kCode), HasMembers(R"({"id": "2", "name": "shop", "contract_id": "ctr_2-XYZ",
                                           "group_id": "grp_20", "product_id": "prd_Filecast"})"));
  ExpectEmptyPlan(moved);
  terraform.Configure(Code("www"));
  Destroy();
  EXPECT_THAT(TakeWrites(), IsEmpty());
  // Both codes outlive the resource: the replacement forgot 1 and the destroy forgot 2.
  EXPECT_THAT(codes.All, SizeIs(2));
}

TEST_F(CPCode, FailuresAreToldAndLoseNothing) {
  EXPECT_THAT(ApplyFails(Code("www", "")), HasError("`product_id` must be specified for creation"));
  sandbox.Inject("GET /propctl/v1/cpcodes", Fault::Status(404));
  EXPECT_THAT(ApplyFails(Code("www")), HasError("looking up CP Code by name: fetching CP Codes: API error"));
  EXPECT_THAT(TakeWrites(), IsEmpty());

  // This read follows the POST, so the code exists and the resource is tainted. The next apply
  // replaces it by adopting that code through its name, which keeps the count at one.
  sandbox.Inject(kReadCode, Fault::Html(500));
  EXPECT_THAT(ApplyFails(Code("www")), HasError("Failed to unmarshal error body. PROPCTL API failed."));
  EXPECT_TRUE(Tainted(kCode));
  ApplyOnly(Code("www"));
  EXPECT_THAT(codes.All, SizeIs(1));

  sandbox.Inject("PUT /meterbook/**", Fault::Status(403));
  EXPECT_THAT(ApplyFails(Code("shop")), HasError("updating CP Code: API error"));
  EXPECT_EQ(State(kCode)["name"], "www");

  codes.At("1").Products.clear();
  EXPECT_THAT(PlanFails(Code("www")), HasError("Couldn't find product id on the CP Code"));
  // A code missing from the platform is an error and not a reason to drop it from the state.
  codes.All.clear();
  EXPECT_THAT(ApplyFails(Code("www")), HasError("fetching CP Code: API error"));
  EXPECT_EQ(State(kCode)["id"], "1");
}

TEST_F(CPCode, AnImportNeedsThreeIDsAndAProduct) {
  codes.Add("www").Products.clear();
  // The cases fail at ever later steps: the count of parts, the empty first part, and the read of
  // a code without products.
  const std::pair<std::string, std::string> cases[] = {
      {"1,1-ABC", "comma-separated list of CP code ID, contract ID and group ID has to be supplied in import: 1,1-ABC"},
      {",1-ABC,10", "CP Code is a mandatory parameter"},
      {"1,1-ABC,10", "could not find product id on the CP Code"},
  };
  for (const auto& [id, error] : cases) EXPECT_THAT(ImportFails(Code("www"), kCode, id), HasError(error));
}

TEST_F(CPCode, TheTimeOutsOfVersionZeroBecomeAList) {
  codes.Add("www");
  // Here `timeouts` is one object, as version 0 stored it. An upgrade that lost the 45 minutes
  // would show up as a planned change.
  terraform.Seed(kCode, json::parse(R"({"id": "1", "name": "www", "contract_id": "ctr_1-ABC", "group_id": "grp_10",
                                        "product_id": "prd_Sitecast", "timeouts": {"update": "45m"}})"));
  ExpectEmptyPlan(Code("www", R"(timeouts { update = "45m" })"));
}

}  // namespace
}  // namespace orbisk::test
