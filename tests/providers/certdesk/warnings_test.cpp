// The matching of received warnings to the known ones, called directly: a table of texts is no story for Terraform.
#include "providers/certdesk/warnings.h"

#include <gmock/gmock.h>

#include "base/pattern.h"
#include "base/text.h"
#include "tests/support/outcome.h"

namespace orbisk::certdesk_provider {
namespace {

using test::Outcome;
using testing::ElementsAre;
using testing::IsEmpty;

// Three lines long, so a template that ends in the chain's data turns into a text of several
// lines, and its match has to run past line breaks.
constexpr char kCertificateLines[] = "-----BEGIN CERTIFICATE-----\nMIIBszCCAVmgAwIBAgIU\n-----END CERTIFICATE-----";

// The template with each placeholder filled in; certificate lines for the trust chain's data.
std::string Filled(const std::string& text) {
  // The chain's data goes in first: the general pattern below matches <trustChainData> as well and
  // would turn it into x1. The certificate lines hold no angle brackets, so the second pass leaves
  // them alone.
  const std::string lines = ReplaceAll(text, "<trustChainData>", kCertificateLines);
  // Neither a bracket nor a line break may stand inside a match, so each placeholder is filled
  // apart: "[<csrSubjectValue>] vs missing." becomes "[x1] vs missing."
  static constinit const Pattern kPlaceholder{"<[^<>\n]+>"};
  return kPlaceholder.ReplaceAll(lines, "x1");
}

// A failed conversion is recorded with its error; the empty vector returned then gives the
// caller's matcher something to compare, where reading the result would not be allowed.
std::vector<std::string> Ids(std::string_view text) {
  const auto ids = ConvertWarnings(text);
  EXPECT_TRUE(ids.ok()) << Outcome(ids);
  return ids.ok() ? *ids : std::vector<std::string>();
}

TEST(Warnings, KnowFortyFourByTheirIdentifiers) {
  ASSERT_EQ(KnownWarnings().size(), 44);
  EXPECT_TRUE(std::ranges::is_sorted(KnownWarnings(), {}, &KnownWarning::id));
  const auto find = [](std::string_view id) { return std::ranges::find(KnownWarnings(), id, &KnownWarning::id)->text; };
  EXPECT_EQ(find("CSR_VS_CERTIFICATE_OU_FIELD_MISSING_IN_CERTIFICATE"),
            "Value for OU differs between the CSR and the certificate: [<csrSubjectValue>] vs missing.");
  EXPECT_EQ(find("TRUST_CHAIN_INVALID_DETAILED"),
            "This certificate trust chain is invalid because no trust chain was found.\n<trustChainData>");
  EXPECT_EQ(find("INVALID_CERTIFICATE"),
            "There is a problem processing the certificate.  Please contact your Orbisk support team to resolve the "
            "issue.");
}

TEST(Warnings, EachFilledInGivesItsOwnIdentifier) {
  for (const KnownWarning& warning : KnownWarnings()) {
    SCOPED_TRACE(warning.id);
    const std::string text = Filled(warning.text);
    EXPECT_THAT(Ids(text), ElementsAre(warning.id));
    // With a one-line warning in front, the match has to start at the second line, and the
    // identifiers come in the order of the text.
    EXPECT_THAT(Ids("Certificate has a null issuer\n" + text), ElementsAre("CERTIFICATE_HAS_NULL_ISSUER", warning.id));
    // A warning received twice is reported twice; nothing is merged.
    EXPECT_THAT(Ids(text + "\n" + text), ElementsAre(warning.id, warning.id));
    // Chain data may be any lines, so a template that ends in it takes in an unknown line below.
    // After other templates such a line is refused, as the next test shows.
    if (warning.text.ends_with("<trustChainData>")) {
      EXPECT_THAT(Ids(text + "\nan unknown line below"), ElementsAre(warning.id));
    }
  }
}

TEST(Warnings, TellEdgeCases) {
  EXPECT_THAT(Ids("Trust chain is empty."), ElementsAre("TRUST_CHAIN_NULL_OR_EMPTY"));
  // The same first line names another warning once certificate lines follow it, so the first line
  // alone does not decide.
  EXPECT_THAT(Ids(std::string("Trust chain is empty.\n") + kCertificateLines),
              ElementsAre("TRUST_CHAIN_NULL_OR_EMPTY_REPORT"));
  EXPECT_THAT(Ids("Expected to find trust chain:\n    ISRG\n    Root X1\n    2015\n  Instead found:\n    DST\n    "
                  "Root X3"),
              ElementsAre("NAMED_TRUST_CHAIN_MISMATCH"));

  struct Refused {
    std::string text;
    std::string error;
  };
  // The error quotes just the line that could not be placed: in the first case 'Something else',
  // without the known warning below it. A line break or space after a known warning is enough to
  // be refused.
  const std::vector<Refused> refused = {
      {"Something else\nCertificate has a null issuer", "'Something else'"},
      {"Trust chain is empty.\n", "''"},
      {"Trust chain is empty. ", "''"},
      {"Certificate Added to the new Trust Chain: CN=x\n", "''"},
      {"Certificate has a null issuer\nan unknown line", "'an unknown line'"},
      {"Validation exception: it broke.\nan unknown line.", "'an unknown line.'"},
      {"Certificate Added to the new Trust Chain: CN=x\nan unknown line", "'an unknown line'"},
      {"DNS name a allows CA issuers b. Configured issuers are c\nan unknown line", "'an unknown line'"},
      {"x1 contains 2 entries and that exceeds the maximum of 1.\nan unknown line.", "'an unknown line.'"},
  };
  for (const Refused& it : refused) {
    EXPECT_EQ(Outcome(ConvertWarnings(it.text)), "received warning(s) does not match any known warning: " + it.error)
        << it.text;
  }
}

TEST(Warnings, ApproveOnlyWhatIsAccepted) {
  const std::vector<std::string> none;
  // An accepted identifier that no known warning has does no harm: it simply matches nothing.
  const std::vector<std::string> one = {"CERTIFICATE_HAS_NULL_ISSUER", "NOT_A_WARNING"};
  EXPECT_EQ(Outcome(CanApproveWarnings(none, "")), "ok");
  EXPECT_EQ(Outcome(CanApproveWarnings(one, "Certificate has a null issuer")), "ok");
  const Status refused =
      CanApproveWarnings(one, "Action Retry Required\nCertificate has a null issuer\nAction Retry Required");
  // Each occurrence that was not accepted is named, so the retry warning stands twice, while the
  // accepted one between them is left out.
  EXPECT_EQ(Outcome(refused), R"(warnings cannot be approved: "RETRY_REQUIRED", "RETRY_REQUIRED")");
  EXPECT_TRUE(refused.Is(ErrWarningsCannotBeApproved));
  EXPECT_THAT(Outcome(CanApproveWarnings(one, "An unknown warning")),
              testing::StartsWith("received warning(s) does not match any known warning"));
}

}  // namespace
}  // namespace orbisk::certdesk_provider
