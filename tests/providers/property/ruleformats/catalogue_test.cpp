/*
 * Feeds rule catalogues to Registry::Load and compares what test::Outcome makes of the result:
 * "ok", or a message that names the file, the entry and the fault. Small helpers wrap a snippet of
 * options in a minimal catalogue, so that a table row holds just the part under test. The embedded
 * catalogue is loaded as well, and its tables of flattened paths and renamed members are checked.
 * The name conversions have a test of their own, since the clash checks rest on the keys they
 * give.
 */
#include <gmock/gmock.h>

#include "providers/property/ruleformats/names.h"
#include "providers/property/ruleformats/registry.h"
#include "tests/support/outcome.h"

namespace orbisk::ruleformats {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::StartsWith;

using Table = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// The text becomes the only file, under the name a.json that the expected messages repeat.
// Patterns are compiled during the load unless a test asks otherwise, so a broken one shows up in
// the outcome.
std::string Load(std::string_view text, Patterns patterns = Patterns::kCheckNow) {
  const CatalogueFile file{"a.json", text};
  return test::Outcome(Registry::Load({&file, 1}, patterns));
}

// The options go in as raw JSON members without outer braces. fmt halves doubled braces, so the
// eight that follow the placeholder close four objects: options, brew, behaviors and the root.
std::string Brew(std::string_view format, std::string_view options) {
  return fmt::format(R"({{"formats": ["{}"], "behaviors": {{"brew": {{"options": {{{}}}}}}}}})", format, options);
}

// The shape loop contains itself through its member "in", so only the limit on nesting ends it.
// With cup of that shape, cup and the first "in" are the two levels allowed, and the second "in"
// is refused.
std::string WithOptions(std::string_view options) {
  return fmt::format(
      R"({{"formats": ["v2001-01-01"], "shapes": {{"loop": {{"in": {{"kind": "object", "shape": "loop"}}}}}},
                          "behaviors": {{"brew": {{"options": {{{}}}}}}}}})",
      options);
}

// Whatever folder the build was given, this is the test that names a faulty file.
TEST(EmbeddedCatalogue, HasNoFault) {
  EXPECT_EQ(test::Outcome(Registry::Load(EmbeddedCatalogue(), Patterns::kCheckNow)), "ok");
}

TEST(EmbeddedCatalogue, OffersTheFiveFormatsWithTheirTables) {
  std::vector<std::string> versions;
  for (const RuleFormat& format : Registry::Embedded().RulesFormats()) {
    versions.push_back(format.version.Version());
    // A superset is enough here: a format may flatten further paths, but must not lose one of
    // these.
    EXPECT_THAT(format.catalogue->shouldFlatten,
                IsSupersetOf({"cpCode.value", "cpCode.value.cpCodeLimits", "failAction.cpCode", "matchCpCode.value",
                              "origin.customCertificates.issuerRDNs", "origin.customCertificates.subjectRDNs"}));
    // A property may have several certificates, so this path has to stay a list even with one
    // entry, while the subjectRDNs inside it becomes a single object.
    EXPECT_FALSE(format.catalogue->shouldFlatten.contains("origin.customCertificates"));
    // The left side is what ToLowerCamel gives for a key, the right side the published name. For
    // example, can_be_ca comes back as canBeCa and needs the table to become canBeCA.
    EXPECT_THAT(format.catalogue->nameMappings,
                IsSupersetOf(std::map<std::string, std::string>{{"allowHttpsDowngrade", "allowHTTPSDowngrade"},
                                                                {"canBeCa", "canBeCA"},
                                                                {"ou", "OU"},
                                                                {"subjectCn", "subjectCN"}}));
  }
  EXPECT_THAT(versions, ElementsAre("v2023-01-05", "v2023-05-30", "v2023-09-20", "v2023-10-30", "v2024-01-09"));
}

TEST(Names, GoFromThePublishedFormToAKeyAndNearlyBack) {
  // A run of capitals is one word, and a plural s stays with it: makerIDsSeen gives
  // maker_ids_seen. Any other small letter takes the last capital into its own word, so potIDset
  // gives pot_i_dset. On the way back a letter after a digit is raised, which turns i18n into
  // i18N.
  for (const auto [published, key, back] : std::initializer_list<std::array<std::string_view, 3>>{
           {"matchOperator", "match_operator", "matchOperator"},
           {"enableIPAvoidance", "enable_ip_avoidance", "enableIpAvoidance"},
           {"subjectRDNs", "subject_rdns", "subjectRdns"},
           {"makerIDsSeen", "maker_ids_seen", "makerIdsSeen"},
           {"potIDset", "pot_i_dset", "potIDset"},
           {"enableES256", "enable_es256", "enableEs256"},
           {"segmentDurationHLS", "segment_duration_hls", "segmentDurationHls"},
           {"http2", "http2", "http2"},
           {"ipv6Only", "ipv6_only", "ipv6Only"},
           {"i18nCharset", "i18n_charset", "i18NCharset"},
           {"xRayOn", "x_ray_on", "xRayOn"},
           {"CN", "cn", "cn"},
           {"origin_settings", "origin_settings", "originSettings"},
       }) {
    EXPECT_EQ(ToSnakeCase(published), key);
    // The way back starts from the key, where the capitals are already lost, so it is compared
    // with a third column and not with the published name.
    EXPECT_EQ(ToLowerCamel(key), back);
  }
}

TEST(Catalogue, AFaultyOptionIsNamedWithItsEntryAndFile) {
  for (const auto& [option, fault] : Table{
           {R"("kind": "text")", R"(unknown kind "text")"},
           {R"("kind": "string", "shape": "loop")", "only objects have a shape or options"},
           {R"("kind": "object")", "an object has either a shape or options"},
           {R"("kind": "objects", "shape": "lop")", R"(unknown shape "lop")"},
           {R"("kind": "object", "shape": "loop")", "option in: option in: objects nest at most two deep"},
           {R"("kind": "object", "shape": "loop", "secret": true)", "Terraform cannot mask a block"},
           {R"("kind": "string", "exportOnly": true, "description": "d")", "exportOnly stands for a description"},
           {R"("kind": "string", "enum": ["A"], "pattern": "A")", "an option has at most one check"},
           {R"("kind": "string", "enum": [])", "the enum is empty"},
           {R"("kind": "string", "enum": [true])", "true is neither a text nor an integer"},
           {R"("kind": "integer", "enum": ["1"])", R"("1" is not an integer)"},
           {R"("kind": "integer", "minimum": 1)", "minimum and maximum go together"},
           {R"("kind": "integer", "minimum": 1, "maximum": 0)", "the minimum is above the maximum"},
           {R"("kind": "strings", "pattern": "A")", "this check does not apply to the kind strings"},
           {R"("kind": "string", "orPattern": "A")", "orPattern needs a pattern"},
           {R"("kind": "integer", "enum": [1], "orEmpty": true)", "orEmpty needs a string with a check"},
           {R"("kind": "string", "pattern": "(A")", "invalid pattern"},
           {R"("kind": "string", "pattern": "A", "orPattern": "A{2000,1500}")", "invalid pattern"},
       }) {
    // StartsWith pins the file, the behavior and the option in front of the fault, and leaves room
    // for details after it, such as what is wrong with a pattern.
    EXPECT_THAT(Load(WithOptions(fmt::format(R"("cup": {{{}}})", option))),
                StartsWith(fmt::format("rule catalogue a.json: behavior brew: option cup: {}", fault)));
  }
}

TEST(Catalogue, RefusesNamesThatClashAndMembersThatItDoesNotKnow) {
  // Names can clash in either direction. ipv6Only and ipv_6only have different keys, ipv6_only and
  // ipv_6only, but both keys turn back into ipv6Only. BREW fails because its key is the name of
  // the behavior around it, and template_uuid is taken although no other option here uses it.
  for (const auto& [options, fault] : Table{
           {R"("templateUuid": {"kind": "string"})", "option templateUuid: the key template_uuid is taken"},
           {R"("BREW": {"kind": "string"})", "option BREW: the key brew also stands for brew"},
           {R"("ipv6Only": {"kind": "string"}, "ipv_6only": {"kind": "string"})",
            "option ipv_6only: the key ipv_6only also stands for ipv6Only"},
           {R"("a.b": {"kind": "string"})", R"("a.b" cannot be a key)"},
           {R"("cup": {"secert": true})", R"(behaviors.brew.options.cup: the key "secert" is unknown)"},
           {R"("cup": {"Kind": "string"})", R"(behaviors.brew.options.cup: the key "Kind" is unknown)"},
           {R"("cup": {"kind": "string", "kind": "integer"})",
            R"(behaviors.brew.options.cup: the key "kind" is repeated)"},
       }) {
    EXPECT_THAT(Load(WithOptions(options)), HasSubstr(fault));
  }
  EXPECT_THAT(Load(R"({"formats": ["v2001-01-01"], "behaviors": {"brew": {"description": "d", "deprecated": true}}})"),
              HasSubstr("behavior brew: deprecated stands for a description"));
  EXPECT_THAT(Load(R"({"formats": ["v2001-01-01"], "shapes": {"cup": {"lid": {"kind": "lid"}}}})"),
              HasSubstr(R"(a.json: the shape "cup" is used nowhere)"));
  EXPECT_THAT(Load("{}"), HasSubstr("names no format"));
  EXPECT_THAT(Load(R"({"formats": ["latest"]})"), HasSubstr("not a frozen format"));
  EXPECT_THAT(Load(R"({"formats": ["v2001-01-01", "v2001-01-01"]})"), HasSubstr("named twice"));
}

TEST(Catalogue, RefusesAPathThatABehaviorAndACriterionWouldConvertDifferently) {
  // Both options get the same path, brew.cup. Paths in the conversion tables do not say whether
  // they start at a behavior or a criterion, so one path can have only one treatment.
  const auto load = [](const std::string& behavior, const std::string& criterion) {
    return Load(R"({"formats": ["v2001-01-01"], "behaviors": {"brew": {"options": {"cup": )" + behavior +
                R"(}}}, "criteria": {"brew": {"options": {"cup": )" + criterion + "}}}}");
  };
  const std::string text = R"({"kind": "string"})";
  const auto refused = HasSubstr("criterion brew: option cup: it cannot be told from the behavior's option");
  // Different kinds alone are no clash: a string and an integer may share a path. An object beside
  // a string may not, and neither may a plain string beside one whose enum mixes texts and
  // integers.
  EXPECT_EQ(load(text, R"({"kind": "integer", "enum": [1]})"), "ok");
  EXPECT_THAT(load(R"({"kind": "object", "options": {"lid": {"kind": "boolean"}}})", text), refused);
  EXPECT_THAT(load(text, R"({"kind": "string", "enum": ["NONE", 1]})"), refused);
}

// Its formats would mask a secret in some of their rule trees and not in others.
TEST(Catalogue, RefusesFilesThatDisagreeOnASecret) {
  const auto load = [](std::string_view first, std::string_view second) {
    // The texts are named variables because the files are made from them and must still find them
    // when Load reads them; temporaries would be gone by then.
    const std::string texts[] = {Brew("v2001-01-01", first), Brew("v2002-02-02", second)};
    const CatalogueFile files[] = {{"old.json", texts[0]}, {"new.json", texts[1]}};
    return test::Outcome(Registry::Load(files, Patterns::kCheckNow));
  };
  const std::string secret = R"("key": {"kind": "string", "secret": true})";
  const std::string plain = R"("key": {"kind": "string"})";
  const std::string nested = R"("pot": {"kind": "object", "options": {)" + secret + "}}";
  EXPECT_EQ(load(secret, secret), "ok");
  // One object or a list of objects makes no difference, as long as the key inside is secret in
  // both files.
  EXPECT_EQ(load(nested, R"("pot": {"kind": "objects", "options": {)" + secret + "}}"), "ok");
  // Whichever file has the secret, the message blames the later one and names the earlier one as
  // the other side.
  EXPECT_THAT(load(secret, plain), HasSubstr("rule catalogue new.json: behavior brew: option key: it is secret in "
                                             "old.json"));
  EXPECT_THAT(load(plain, secret), HasSubstr("new.json: behavior brew: option key: it is not secret in old.json"));
  EXPECT_THAT(load(nested, R"("pot": {"kind": "object", "options": {)" + plain + "}}"),
              HasSubstr("new.json: behavior brew: option pot: option key: it is secret in old.json"));
}

TEST(Catalogue, LoadingForUseCompilesNoPattern) {
  // The lone parenthesis is no valid pattern, so "ok" proves that it was not compiled. Loading
  // this way therefore reports no broken pattern; that takes a load with kCheckNow.
  EXPECT_EQ(Load(Brew("v2001-01-01", R"("cup": {"kind": "string", "pattern": "("})"), Patterns::kCompileOnFirstUse),
            "ok");
}

}  // namespace
}  // namespace orbisk::ruleformats
