// The notes of a configuration version, through Terraform.
#include "tests/providers/appsec/policies_fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Every test starts with one configuration already on the service, so the 12345 in the Terraform
// text has something to resolve to.
class AppsecVersionNotes : public AppsecPoliciesTest {
 protected:
  // The text goes between the HCL quotes unescaped, so a note holding a quote or a backslash would
  // change the configuration itself. The doubled braces are fmt's way to print single ones.
  static std::string Notes(const std::string& notes) {
    return fmt::format(R"(
      resource "orbisk_appsec_version_notes" "it" {{
        config_id     = 12345
        version_notes = "{}"
      }})",
                       notes);
  }

  void SetUp() override { appsec.Add("site"); }
};

TEST_F(AppsecVersionNotes, AreWrittenToTheVersionThatMayBeEditedAndShownAsATable) {
  Apply(Notes("March release"));
  EXPECT_THAT(Writes(), ElementsAre("PUT /appsec/v1/configs/12345/versions/1/version-notes"));
  EXPECT_EQ(policies.Notes(kFirst, 1), "March release");
  const json state = State("orbisk_appsec_version_notes.it");
  EXPECT_EQ(state["id"], "12345");
  EXPECT_THAT(state["output_text"].get<std::string>(), HasSubstr("| versionNotesDS |"));
  EXPECT_THAT(state["output_text"].get<std::string>(), HasSubstr("| March release  |"));

  // An update may empty them; a live version gets a clone.
  appsec.MakeActive(kFirst, 1, "PRODUCTION");
  // With version 1 live, the empty text lands on version 2 and version 1 keeps "March release".
  Apply(Notes(""));
  EXPECT_EQ(policies.Notes(kFirst, 2), "");
  EXPECT_EQ(policies.Notes(kFirst, 1), "March release");

  // Clearing first leaves just what the destroy sends, which is no write: the notes outlive the
  // resource.
  sandbox.ClearRequests();
  Destroy();
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

TEST_F(AppsecVersionNotes, AreImportedByConfiguration) {
  policies.Notes(kFirst, 1);
  appsec.Version(kFirst, 1)["notes"] = "made elsewhere";
  Import(Notes("made elsewhere"), "orbisk_appsec_version_notes.it", "12345");
  // Terraform refuses to import over an address it already manages, so the first import has to
  // leave the state.
  terraform.Forget("orbisk_appsec_version_notes.it");
  EXPECT_THAT(ImportFails(Notes("x"), "orbisk_appsec_version_notes.it", "abc"),
              HasError(R"(parsing "abc": invalid syntax)"));
  // Refused before a live version is cloned for them.
  appsec.MakeActive(kFirst, 1, "STAGING");
  EXPECT_THAT(ApplyFails(Notes("")), HasError("value not found: version_notes"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

}  // namespace
}  // namespace orbisk::test
