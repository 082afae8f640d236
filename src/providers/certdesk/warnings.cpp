/*
 * Turns the free text of certificate warnings into stable ids and decides whether a caller's
 * accepted ids cover them. A table of text templates, built once and sorted by id, is compiled
 * into patterns on first use. ConvertWarnings cuts the text into separate warnings, matches each
 * against those patterns and fails if anything is left unexplained. CanApproveWarnings builds on
 * that result, so unknown text blocks approval just as an id that was not accepted does.
 */
#include "providers/certdesk/warnings.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "base/pattern.h"
#include "base/text.h"

namespace orbisk::certdesk_provider {
namespace {

struct Single {
  std::string_view id;
  std::string_view text;
};

// Those whose text is written out alone; the families follow from their rules.
constexpr Single kSingles[] = {
    {"CERTIFICATE_ADDED_TO_TRUST_CHAIN", "Certificate Added to the new Trust Chain: <issuerX500Principal>"},
    {"CERTIFICATE_ALREADY_LOADED",
     "There is a problem deploying the '<keyAlgorithm>' certificate.  Please contact your Orbisk support team to "
     "resolve the issue."},
    {"CERTIFICATE_DATA_EXCEEDS_MAXIMUM",
     "<dataType> contains <size> entries and that exceeds the maximum of <maximum>."},
    {"CERTIFICATE_EXPIRATION_DATE_BEYOND_RANGE",
     "This certificate is set to expire in [<certificateExpirationYears>] years, [<certificateExpirationMonths>] "
     "months. Orbisk recommends validity of 3 years or less."},
    {"CERTIFICATE_EXPIRATION_DATE_TOO_LATE",
     "This certificate is set to expire in [<certificateExpirationYears>] years, [<certificateExpirationMonths>] "
     "months. Orbisk recommends validity of [<maxCertificateExpirationYears>] years or less."},
    {"CERTIFICATE_HAS_NULL_ISSUER", "Certificate has a null issuer"},
    {"CERTIFICATE_KMI_DATA_EXPIRES_SOON",
     "The KMI entry for the new certificat will expire in <expiresInDays> day(s)."},
    {"CROSS_SIGNED_ROOT_IN_TRUST_CHAIN", "Crossed signed roots found in the trust chain.\n<trustChainData>"},
    {"CSR_VS_CERTIFICATE_KEY_MISMATCH",
     "'<keyAlgorithm>' certificate was not generated from the CSR that Orbisk generated."},
    {"CSR_VS_CERTIFICATE_SUBJECT_FIELD_CASE_MISMATCH",
     "Case mismatch for <subjectfield>. Expected(in CSR): <csrSubjectValue>, found(in '<keyAlgorithm>' "
     "certificate): <certificateSubjectValue>"},
    {"DNS_NAME_ISSUER_NOT_IN_CAA_RECORD",
     "DNS name <dnsName> allows CA issuers <caaIssuers>. Configured issuers are <issuers>"},
    {"INVALID_CSR",
     "There is a problem processing the CSR.  Please contact your Orbisk support team to resolve the issue."},
    {"NAMED_TRUST_CHAIN_MISMATCH",
     "Expected to find trust chain:\n    <expectedName>\n    <expectedDescription>\n  Instead found:\n    "
     "<actualName>\n    <actualDescription>"},
    {"RETRY_REQUIRED", "Action Retry Required"},
    {"TRUST_CHAIN_EXPIRED_BEFORE_EE",
     "End entity certificate [<endEntityCn>] with expiration [<endEntityNotAfter>] expires after the trust chain "
     "certificate #[<chainEntityCn>] that expires [<chainEntityNotAfter>]."},
    {"VALIDATION_EXCEPTION", "Validation exception: <exceptionMessage>."},
    {"X509_CERTIFICATE_INVALID_SIGNATURE", "Really shouldn't happen, x509Certificates with invalid signatures"},
};

// A warning with the same text as another, and the trust chain's data on the lines below.
struct Twin {
  std::string_view id;
  // Appended to id to name the longer form: TRUST_CHAIN_NULL_OR_EMPTY with _REPORT gives
  // TRUST_CHAIN_NULL_OR_EMPTY_REPORT.
  std::string_view suffix;
  std::string_view text;
};

constexpr Twin kTwins[] = {
    {"TRUST_CHAIN_INCLUDES_STANDARD_ROOT_CERTIFICATE", "_DETAILED",
     "The trust chain includes a standard root certificate. This is not a typical practice."},
    {"TRUST_CHAIN_INVALID", "_DETAILED", "This certificate trust chain is invalid because no trust chain was found."},
    {"TRUST_CHAIN_TERMINATES_WITH_NON_STANDARD_CERTIFICATE", "_DETAILED",
     "The trust chain terminates with a non-standard root certificate."},
    {"TRUST_CHAIN_NULL_OR_EMPTY", "_REPORT", "Trust chain is empty."},
};

// Adds 5 x 3 = 15 entries for the named fields, then three for a field known only from the text.
// For OU, one id is CSR_VS_CERTIFICATE_OU_FIELD_MISMATCH. The generic texts put brackets round the
// field and name the key algorithm, which keeps them apart from the first fifteen.
void AddFieldFamily(std::vector<KnownWarning>& table) {
  for (const std::string field : {"C", "L", "O", "OU", "ST"}) {
    const std::string id = "CSR_VS_CERTIFICATE_" + field + "_FIELD_";
    const std::string text = "Value for " + field + " differs between the CSR and the certificate: ";
    table.push_back({id + "ADDITIONAL_IN_CERTIFICATE", text + "missing vs [<certificateSubjectValue>]."});
    table.push_back({id + "MISMATCH", text + "[<csrSubjectValue>] vs [<certificateSubjectValue>]."});
    table.push_back({id + "MISSING_IN_CERTIFICATE", text + "[<csrSubjectValue>] vs missing."});
  }
  const std::string id = "CSR_VS_CERTIFICATE_SUBJECT_FIELD_MISMATCH";
  const std::string text = "Value for [<subjectfield>] differs between the CSR and the '<keyAlgorithm>' certificate: ";
  table.push_back({id, text + "[<csrSubjectValue>] vs [<certificateSubjectValue>]."});
  table.push_back({id + "_MISSING_IN_CERTIFICATE", text + "[<csrSubjectValue>] vs missing."});
  table.push_back({id + "_MISSING_IN_CSR", text + "missing vs [<certificateSubjectValue>]."});
}

std::vector<KnownWarning> BuildTable() {
  std::vector<KnownWarning> table;
  for (const auto& [id, text] : kSingles) table.push_back({std::string(id), std::string(text)});
  AddFieldFamily(table);
  for (const Twin& twin : kTwins) {
    table.push_back({std::string(twin.id), std::string(twin.text)});
    table.push_back({std::string(twin.id) + std::string(twin.suffix), std::string(twin.text) + "\n<trustChainData>"});
  }
  // Index 11 is INVALID_CSR, whose text serves here with "certificate" in place of "CSR". An entry
  // added or removed above it in kSingles shifts the index and gives this id another warning's
  // text.
  table.push_back({"INVALID_CERTIFICATE", ReplaceAll(kSingles[11].text, "CSR", "certificate")});
  // Matching takes the first hit, so this order also settles which id wins should several
  // templates fit the same text.
  std::ranges::sort(table, {}, &KnownWarning::id);
  return table;
}

constinit const Pattern kPlaceholder{"(<.+?>)"};

// The template's text taken literally, but for its placeholders. A placeholder of a template on one line stays on that
// line; one of a template on several lines may span lines.
std::string PatternOf(std::string_view text) {
  std::string escaped(text);
  // The backslash must come first, or the ones added for the other characters would be escaped
  // again. Only the characters listed lose their special meaning; a template with a plus sign, a
  // question mark or a bar would need them added here. Angle brackets stay as they are, since the
  // placeholders are found by them.
  for (const char* special : {"\\", "[", "]", ".", "(", ")"}) {
    escaped = ReplaceAll(escaped, special, std::string("\\") + special);
  }
  // Each placeholder needs at least one character, so an empty value does not match. "in
  // <expiresInDays> day(s)." becomes "in [^\n]+? day\(s\)\.", which accepts "in 12 day(s).".
  return kPlaceholder.ReplaceAll(escaped, text.contains('\n') ? "(?s:.+?)" : R"([^\n]+?)");
}

// The patterns of one warning: anchored to the whole text, anywhere in a line, and its first line anywhere.
struct Matcher {
  std::string id;
  std::string whole_source, anywhere_source, first_line_source;
  std::unique_ptr<Pattern> whole, anywhere, first_line;
};

const std::deque<Matcher>& Matchers() {
  static const auto* const matchers = [] {
    // A deque leaves its elements in place as it grows, so the source strings keep their addresses
    // while the patterns built from them exist. The object is never deleted and therefore stays
    // usable during static destruction.
    auto* made = new std::deque<Matcher>();
    for (const KnownWarning& warning : KnownWarnings()) {
      Matcher& it = made->emplace_back();
      it.id = warning.id;
      it.anywhere_source = PatternOf(warning.text);
      it.whole_source = "^" + it.anywhere_source + "$";
      // Cuts a template of several lines at its first real line break. With no break, find returns
      // npos and the whole pattern is kept.
      it.first_line_source = it.anywhere_source.substr(0, it.anywhere_source.find('\n'));
      it.whole = std::make_unique<Pattern>(it.whole_source);
      it.anywhere = std::make_unique<Pattern>(it.anywhere_source);
      it.first_line = std::make_unique<Pattern>(it.first_line_source);
    }
    return made;
  }();
  return *matchers;
}

// A warning starts at each line that begins a known one; the lines that begin none stay with the warning above.
std::vector<std::string> DivideWarnings(std::string_view text) {
  // For "Trust chain is empty.", "CN=A" and "Certificate has a null issuer" on three lines, the
  // result is two warnings, the first holding two lines. Joining with the same line break that
  // split the text keeps each warning's wording intact for the match that follows.
  std::vector<std::string> warnings;
  std::vector<std::string> gathered;
  const std::vector<std::string> lines = Split(text, "\n");
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool opens =
        std::ranges::any_of(Matchers(), [&](const Matcher& it) { return it.first_line->Matches(lines[i]); });
    // At the first line nothing has been gathered yet, and dividing there would put an empty
    // warning in front.
    if (opens && i > 0) {
      warnings.push_back(Join(gathered, "\n"));
      gathered.clear();
    }
    gathered.push_back(lines[i]);
  }
  warnings.push_back(Join(gathered, "\n"));
  return warnings;
}

struct Matched {
  std::vector<std::string> ids;
  std::vector<std::string> unmatched;
};

// A warning that ends in a line break is never matched whole, so that the break is left over and refused.
void MatchWarning(const std::string& warning, Matched& matched) {
  if (!warning.ends_with('\n')) {
    // The anchors separate the twins: "Trust chain is empty." alone fits the plain id, while the
    // same line followed by "CN=A" fits only the _REPORT one.
    for (const Matcher& it : Matchers()) {
      if (it.whole->Matches(warning)) return matched.ids.push_back(it.id);
    }
  }
  const size_t end_of_line = warning.find('\n');
  const std::string_view first_line = std::string_view(warning).substr(0, end_of_line);
  // Only the first line is searched, so templates of several lines cannot match here. The id is
  // recorded, yet an entry always goes to unmatched as well, even an empty one when there is no
  // second line. "Note: Certificate has a null issuer" thus yields an id and still makes
  // ConvertWarnings fail.
  for (const Matcher& it : Matchers()) {
    if (!it.anywhere->Matches(first_line)) continue;
    matched.ids.push_back(it.id);
    matched.unmatched.push_back(end_of_line == std::string::npos ? "" : warning.substr(end_of_line + 1));
    return;
  }
  matched.unmatched.push_back(warning);
}

}  // namespace

std::span<const KnownWarning> KnownWarnings() {
  // Built on the first call and never freed, so the returned span stays valid for the rest of the
  // process.
  static const auto* const table = new std::vector<KnownWarning>(BuildTable());
  return *table;
}

Result<std::vector<std::string>> ConvertWarnings(std::string_view text) {
  // No text means no warnings. DivideWarnings returns at least one entry even for empty input, and
  // that blank entry would be refused as unknown.
  if (text.empty()) return std::vector<std::string>();
  Matched matched;
  for (const std::string& warning : DivideWarnings(text)) MatchWarning(warning, matched);
  // One unexplained piece discards all the ids found, so a caller never gets a partial list.
  if (!matched.unmatched.empty()) {
    return Errorf("received warning(s) does not match any known warning: '{}'", Join(matched.unmatched, "', '"));
  }
  return std::move(matched.ids);
}

Status CanApproveWarnings(std::span<const std::string> accepted, std::string_view text) {
  std::vector<std::string> refused;
  // A failed conversion returns from here with its own error, before any id is compared. Otherwise
  // all ids missing from accepted are gathered, so that one error names them together; accepted
  // ids that do not occur in the text have no effect.
  for (const std::string& id : TRY(ConvertWarnings(text))) {
    if (std::ranges::find(accepted, id) == accepted.end()) refused.push_back(Quote(id));
  }
  if (refused.empty()) return {};
  return Error(fmt::format("{}: {}", ErrWarningsCannotBeApproved, Join(refused, ", ")), {ErrWarningsCannotBeApproved});
}

}  // namespace orbisk::certdesk_provider
