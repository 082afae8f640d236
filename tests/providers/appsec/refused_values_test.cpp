// A value that the create refuses before any request (a 0 or an empty text where the attribute needs one) is warned of
// at plan, at its own line, and refused at apply with the attribute named and nothing sent.
#include "tests/providers/appsec/protections_fixture.h"

namespace orbisk::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// One case of the parameterized test: a block that is in order but for one attribute, and the
// words expected about that attribute. The type is the full one, with its prefix.
struct Refused {
  std::string type;
  std::string attribute;
  std::string body;  // The block's body, the refused value among it.
  std::string why;   // What is wrong with it.

  // GoogleTest finds this through the argument's type and uses it to print the parameter. A
  // failure then names the case, such as orbisk_appsec_rule.rule_id, where a dump of the bytes
  // would tell nothing.
  friend void PrintTo(const Refused& it, std::ostream* out) { *out << it.type << "." << it.attribute; }
};

// These texts carry on a sentence. The plan puts "it" before them and the apply puts the
// attribute's name in backquotes, so one constant checks the wording of both.
constexpr char kZero[] = "is 0 here, and the apply takes only a value that is not zero";
constexpr char kEmpty[] = "is an empty text here, and the apply takes only a value that is not empty";
constexpr char kNoElement[] = "is empty here, and the apply takes only a value that is not empty";
// Of a value that only the create refuses, as its page says: an update sends none of it.
constexpr char kZeroAtCreate[] = "is 0 here, and the create takes only a value that is not zero";
constexpr char kEmptyAtCreate[] = "is an empty text here, and the create takes only a value that is not empty";

// The body with the attribute set to the value, each line of its own.
std::string With(std::string body, const std::string& attribute, const std::string& value) {
  // Finds the first place where the name is followed by a space and an equals sign. The body must
  // write it so, and no earlier attribute may end in the same name: "name" would hit
  // security_policy_name in kPolicyRename. A name that is absent makes replace throw
  // std::out_of_range.
  const size_t at = body.find(attribute + " =");
  const size_t end = body.find('\n', at);
  // Replaces up to the line's end but keeps the newline. With siem_id and 0, the line "siem_id =
  // 1" becomes "siem_id = 0" and its neighbours stay as they are. The body is a copy, so the
  // shared constant is not touched.
  return body.replace(at, end - at, attribute + " = " + value);
}

// This body and those after it hold values that draw no warning of their own, since the test
// counts exactly one. Each attribute has its own line, which With needs to replace it and the test
// needs to find it.
constexpr char kBypass[] = R"(
  config_id = 12345
  security_policy_id = "ab12_67890"
  bypass_network_list = ["1_A"]
)";
constexpr char kConfigurationRename[] = R"(
  config_id = 12345
  name = "better"
  description = "renamed"
)";
constexpr char kCustomDeny[] = R"(
  config_id = 12345
  custom_deny = jsonencode({ name = "deny", parameters = [] })
)";
constexpr char kCustomRule[] = R"(
  config_id = 12345
  custom_rule = jsonencode({ name = "a", tag = [], conditions = [] })
)";
// Serves two resource types, security_policy and security_policy_default_protections, which take
// the same three inputs.
constexpr char kPolicy[] = R"(
  config_id = 12345
  security_policy_name = "api"
  security_policy_prefix = "cd34"
)";
constexpr char kPolicyRename[] = R"(
  config_id = 12345
  security_policy_id = "ab12_67890"
  security_policy_name = "better"
)";
constexpr char kSelected[] = R"(
  config_id = 12345
  security_policy_id = "ab12_67890"
  protected_hosts = ["a.example.com"]
)";
// No config_id here: this resource makes the configuration, so its own inputs are the ones put to
// the test.
constexpr char kConfiguration[] = R"(
  name = "site"
  description = "the site's protection"
  contract_id = "C-1"
  group_id = 6
  host_names = ["www.example.com"]
)";
constexpr char kHostnames[] = R"(
  config_id = 12345
  hostnames = ["www.example.com"]
  mode = "APPEND"
)";
constexpr char kNotes[] = R"(
  config_id = 12345
  version_notes = "first"
)";
// Shared by rule and eval_rule, as the next body is by attack_group and eval_group.
constexpr char kRule[] = R"(
  config_id = 12345
  security_policy_id = "ab12_67890"
  rule_id = 950002
  rule_action = "alert"
)";
constexpr char kGroup[] = R"(
  config_id = 12345
  security_policy_id = "ab12_67890"
  attack_group = "SQL"
  attack_group_action = "deny"
)";
constexpr char kRatePolicyAction[] = R"(
  config_id = 12345
  security_policy_id = "ab12_67890"
  rate_policy_id = 1001
  ipv4_action = "deny"
  ipv6_action = "alert"
)";
constexpr char kReputationProfileAction[] = R"(
  config_id = 12345
  security_policy_id = "ab12_67890"
  reputation_profile_id = 2001
  action = "alert"
)";
constexpr char kMalwarePolicyAction[] = R"(
  config_id = 12345
  security_policy_id = "ab12_67890"
  malware_policy_id = 3001
  action = "deny"
  unscanned_action = "alert"
)";
// The list is a JSON text, so "[]" is a text of two characters and passes. The refused value is
// the empty text.
constexpr char kMalwarePolicyActions[] = R"(
  config_id = 12345
  security_policy_id = "ab12_67890"
  malware_policy_actions = "[]"
)";
constexpr char kSiem[] = R"(
  config_id = 12345
  enable_siem = true
  enable_for_all_policies = true
  enable_crawlgate_siem = false
  siem_id = 1
)";
constexpr char kConstraints[] = R"(
  config_id = 12345
  security_policy_id = "ab12_67890"
  action = "deny"
)";
constexpr char kLogging[] = R"(
  config_id = 12345
  logging = jsonencode({ allowSampling = true })
)";
constexpr char kActivation[] = R"(
  config_id = 12345
  version = 1
  notification_emails = ["security@example.com"]
)";

// Builds the parameters of the test below, one for each pair of type and attribute. A pair may
// appear once only, since the test's name is made of the two.
std::vector<Refused> Cases() {
  std::vector<Refused> cases;
  // Adds the common prefix to the type and puts the refused value in the body, so that a row names
  // just what differs.
  const auto add = [&](std::string type, const char* body, const std::string& attribute, const std::string& value,
                       const char* why) {
    cases.push_back({"orbisk_appsec_" + type, attribute, With(body, attribute, value), why});
  };
  // The values are Terraform source, not C++ values: 0 is a number, [] an empty list, and the raw
  // string of two quotation marks an empty text.
  add("bypass_network_lists", kBypass, "config_id", "0", kZero);
  add("bypass_network_lists", kBypass, "security_policy_id", R"("")", kEmpty);
  add("bypass_network_lists", kBypass, "bypass_network_list", "[]", kNoElement);
  add("configuration", kConfiguration, "name", R"("")", kEmpty);
  add("configuration", kConfiguration, "description", R"("")", kEmpty);
  // One resource can have both wordings: an empty name or description is refused by the apply, an
  // empty contract or a group of 0 by the create. The constant must follow the attribute, not the
  // resource.
  add("configuration", kConfiguration, "contract_id", R"("")", kEmptyAtCreate);
  add("configuration", kConfiguration, "group_id", "0", kZeroAtCreate);
  add("configuration", kConfiguration, "host_names", "[]", kNoElement);
  add("configuration_rename", kConfigurationRename, "config_id", "0", kZero);
  add("configuration_rename", kConfigurationRename, "name", R"("")", kEmptyAtCreate);
  add("configuration_rename", kConfigurationRename, "description", R"("")", kEmptyAtCreate);
  add("custom_deny", kCustomDeny, "config_id", "0", kZero);
  add("custom_rule", kCustomRule, "config_id", "0", kZero);
  add("custom_rule", kCustomRule, "custom_rule", R"("")", kEmptyAtCreate);
  // Both types get the same three rows from the same body, so a difference between them would fail
  // for one name and not for the other.
  for (const char* type : {"security_policy", "security_policy_default_protections"}) {
    add(type, kPolicy, "config_id", "0", kZero);
    add(type, kPolicy, "security_policy_name", R"("")", kEmpty);
    add(type, kPolicy, "security_policy_prefix", R"("")", kEmpty);
  }
  add("security_policy_rename", kPolicyRename, "config_id", "0", kZero);
  add("security_policy_rename", kPolicyRename, "security_policy_id", R"("")", kEmpty);
  add("security_policy_rename", kPolicyRename, "security_policy_name", R"("")", kEmptyAtCreate);
  add("selected_hostnames", kHostnames, "config_id", "0", kZero);
  add("selected_hostnames", kHostnames, "hostnames", "[]", kNoElement);
  add("vantel_selected_hostnames", kSelected, "config_id", "0", kZero);
  add("vantel_selected_hostnames", kSelected, "security_policy_id", R"("")", kEmpty);
  add("version_notes", kNotes, "config_id", "0", kZero);
  add("version_notes", kNotes, "version_notes", R"("")", kEmptyAtCreate);
  // The objects of the members of the families, which their creates read before they choose the version.
  for (const char* type : {"rule", "eval_rule"}) add(type, kRule, "rule_id", "0", kZero);
  for (const char* type : {"attack_group", "eval_group"}) add(type, kGroup, "attack_group", R"("")", kEmpty);
  add("rate_policy_action", kRatePolicyAction, "rate_policy_id", "0", kZero);
  add("reputation_profile_action", kReputationProfileAction, "reputation_profile_id", "0", kZero);
  add("malware_policy_action", kMalwarePolicyAction, "malware_policy_id", "0", kZero);
  add("malware_policy_actions", kMalwarePolicyActions, "malware_policy_actions", R"("")", kEmpty);
  // The configuration ID and the switches of this body stay valid, so the warning can come from
  // siem_id alone.
  add("siem_settings", kSiem, "siem_id", "0", kZeroAtCreate);
  add("api_request_constraints", kConstraints, "config_id", "0", kZero);
  add("api_request_constraints", kConstraints, "security_policy_id", R"("")", kEmpty);
  add("advanced_settings_logging", kLogging, "config_id", "0", kZero);
  add("activations", kActivation, "config_id", "0", kZero);
  add("activations", kActivation, "version", "0", kZero);
  return cases;
}

// The second base gives GetParam, which TEST_P needs; the first brings the sandbox with
// configuration 12345 and its policy.
class AppsecRefusedValue : public AppsecProtectionsTest, public testing::WithParamInterface<Refused> {
 protected:
  // Takes the type from the current parameter, so it works in a parameterized test alone. The
  // bodies begin and end with a newline, which keeps the braces off the attributes' lines.
  std::string Block(const std::string& body) const {
    return "resource \"" + GetParam().type + "\" \"it\" {" + body + "}\n";
  }
};

TEST_P(AppsecRefusedValue, IsWarnedOfAtItsLineAndRefusedBeforeAnyRequest) {
  const Refused& it = GetParam();
  const std::string config = Block(it.body);
  sandbox.ClearRequests();
  const Outcome plan = PlanOutcome(config);
  // The plan must pass and just warn. If it failed, the checks of its warning would mean little,
  // so the test stops here and prints the outcome.
  ASSERT_TRUE(plan.Succeeded()) << plan;
  EXPECT_THAT(plan.Diagnostics, HasWarning("The apply will refuse this value: " + it.attribute + ": it " + it.why,
                                           HasSubstr("changing nothing")));
  // One diagnostic in all: a value warned of twice, or a complaint about another attribute, fails
  // here.
  EXPECT_EQ(plan.Diagnostics.size(), 1) << plan;
  // Written as With writes it, with one space on each side of the equals sign. It is how the
  // expected source line is found in the configuration.
  const std::string line = it.attribute + " = ";
  EXPECT_THAT(plan.Diagnostics, HasWarningAt(HasSubstr(it.attribute), line));

  // Forgets what the plan asked, so that the last check is about the applies.
  sandbox.ClearRequests();
  EXPECT_THAT(ApplyFails(config),
              HasError("value not found: " + it.attribute,
                       "`" + it.attribute + "` " + it.why + ". It stopped there, changing nothing."));
  // A second apply of the same block must fail the same way, this time checked for its place. The
  // first refusal has thus left nothing behind that would change the answer.
  EXPECT_THAT(ApplyFails(config), HasErrorAt("value not found: " + it.attribute, line));
  // With no pattern this counts reads as well, for both applies: the value is refused before the
  // platform is asked anything.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

// The name drops the prefix and adds the attribute: orbisk_appsec_siem_settings with siem_id gives
// siem_settings_siem_id. GoogleTest takes only letters, digits and underscores here, and refuses
// two equal names.
INSTANTIATE_TEST_SUITE_P(EachRule, AppsecRefusedValue, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Refused>& it) {
                           return it.param.type.substr(std::string("orbisk_appsec_").size()) + "_" + it.param.attribute;
                         });

// The members of the families read their configuration, policy and object before they choose the version, which
// clones a live one: a 0 or an empty input is warned of at plan, at its line, and refused at apply, writing nothing.
TEST_F(AppsecProtectionsTest, AFamilyMemberWarnsOfAnEmptyInputAndRefusesItBeforeItChoosesTheVersion) {
  // The cases cover the three inputs read before the version is chosen: an empty policy twice, a
  // configuration of 0, and an object of 0. The other values of each block are filled in, so one
  // warning is expected.
  const struct {
    std::string type;
    std::string body;
    std::string attribute;
  } cases[] = {
      {"ip_geo", R"(config_id = 12345
        security_policy_id = ""
        mode = "block"
        ip_network_lists = ["1_A"])",
       "security_policy_id"},
      {"waf_mode", R"(config_id = 12345
        security_policy_id = ""
        mode = "ZRS")",
       "security_policy_id"},
      {"rate_protection", R"(config_id = 0
        security_policy_id = "ab12_67890"
        enabled = true)",
       "config_id"},
      {"custom_rule_action", R"(config_id = 12345
        security_policy_id = "ab12_67890"
        custom_rule_id = 0
        custom_rule_action = "deny")",
       "custom_rule_id"},
  };
  for (const auto& it : cases) {
    SCOPED_TRACE(it.type);
    // The versions are ordered by number, so the last entry is the latest. It is made live so that
    // choosing a version would have to clone it, and a refusal that came too late would show as a
    // POST.
    appsec.MakeActive(kFirst, appsec.Configurations.at(kFirst).versions.rbegin()->first, "STAGING");
    const std::string config = "resource \"orbisk_appsec_" + it.type + "\" \"it\" {\n" + it.body + "\n}\n";
    const Outcome plan = PlanOutcome(config);
    ASSERT_TRUE(plan.Succeeded()) << plan;
    EXPECT_EQ(plan.Diagnostics.size(), 1) << plan;
    EXPECT_THAT(plan.Diagnostics,
                HasWarningAt(HasSubstr("The apply will refuse this value: " + it.attribute), it.attribute + " = "));
    sandbox.ClearRequests();
    EXPECT_THAT(ApplyFails(config), HasErrorAt("value not found: " + it.attribute, it.attribute + " = "));
    // Reads are let through here. What must not happen is a write, and the clone would be one.
    EXPECT_THAT(Writes(), IsEmpty());
  }
}

// The reputation switch's create goes on with a 0 configuration or an empty policy, which the client's checks then
// refuse in its words, before any request, even where the latest version is live and would be cloned: the plan warns
// of each, and the apply refuses it, at its line.
TEST_F(AppsecProtectionsTest, TheReputationSwitchWarnsOfAZeroConfigurationOrAnEmptyPolicy) {
  // Two texts are needed because the plan and the apply differ: "wrong" is the plan's wording,
  // "refusal" the client's.
  struct Case {
    std::string place, attribute, wrong, refusal;
  };
  // Each case has one bad input beside a good one, so that the refusal can be laid to a single
  // line.
  const Case cases[] = {
      {"config_id = 0\n    security_policy_id = \"ab12_67890\"", "config_id", kZeroAtCreate,
       "ConfigID: cannot be blank"},
      {"config_id = " + std::to_string(kFirst) + "\n    security_policy_id = \"\"", "security_policy_id",
       kEmptyAtCreate, "struct validation: PolicyID: cannot be blank"},
  };
  for (const Case& it : cases) {
    SCOPED_TRACE(it.attribute);
    appsec.MakeActive(kFirst, appsec.Configurations.at(kFirst).versions.rbegin()->first, "STAGING");
    const std::string config =
        "resource \"orbisk_appsec_reputation_protection\" \"it\" {\n    " + it.place + "\n    enabled = true\n}\n";
    const Outcome plan = PlanOutcome(config);
    ASSERT_TRUE(plan.Succeeded()) << plan;
    EXPECT_EQ(plan.Diagnostics.size(), 1) << plan;
    EXPECT_THAT(plan.Diagnostics,
                HasWarningAt(HasSubstr("The apply will refuse this value: " + it.attribute + ": it " + it.wrong),
                             it.attribute + " = "));
    sandbox.ClearRequests();
    // The client names its own field, such as ConfigID, yet the error must point to the line of
    // config_id, where the user can mend it.
    EXPECT_THAT(ApplyFails(config), HasErrorAt(HasSubstr(it.refusal), it.attribute + " = "));
    // Stricter than counting writes: even with a live latest version, nothing is read or cloned
    // before the refusal.
    EXPECT_THAT(sandbox.Requests(), IsEmpty());
  }
}

}  // namespace
}  // namespace orbisk::test
