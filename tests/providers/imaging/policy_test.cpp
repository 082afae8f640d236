// orbisk_imaging_policy_image and orbisk_imaging_policy_video through Terraform, each fed by its data source: staging
// always, production while activated, and a document whose order or spacing changes planning nothing.
#include <algorithm>

#include "base/text.h"
#include "core/failed_read.h"
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/imaging/imaging.h"

namespace orbisk::test {
namespace {

using nlohmann::ordered_json;
using test::Fault;
using testing::HasSubstr;

struct Kind {
  std::string_view name;  // "image" or "video".
  std::string_view set;
  std::string_view policy;  // The data source's block.
};

// A variable's "&" is written escaped in the document, and sent so.
constexpr Kind kImage{"image", "ps-1", R"(
    hosts                = ["b.example.com", "a.example.com"]
    rollout_duration     = "3600"
    serve_stale_duration = "0"
    transformations {
      if_dimension {
        dimension = "width"
        value     = "300"
        default {
          composite {
            x_position = "10"
            image {
              text_image {
                text_var = "caption"
                fill     = "#ffffff"
              }
            }
          }
        }
      }
    }
    transformations {
      region_of_interest_crop {
        width  = "200"
        height = "100"
        region_of_interest {
          union_shape {
            shapes {
              circle_shape {
                radius = "3"
                center {
                  x = "1"
                  y = "2"
                }
              }
            }
            shapes {
              point_shape {
                x = "0x1p-2"
                y = "5"
              }
            }
          }
        }
      }
    }
    post_breakpoint_transformations {
      composite {
        gravity = "SouthEast"
        image {
          url_image {
            url = "https://a.example.com/logo.png"
          }
        }
      }
    }
    variables {
      name          = "caption"
      type          = "string"
      default_value = "Tom & Jerry"
    })"};

constexpr Kind kVideo{"video", "ps-2", R"(
    breakpoints {
      widths = [1280, 640]
    }
    hosts            = ["b.example.com", "a.example.com"]
    rollout_duration = "3600"
    output {
      perceptual_quality        = "high"
      placeholder_video_url_var = "placeholder"
    }
    variables {
      name          = "placeholder"
      type          = "url"
      default_value = "https://a.example.com/wait.mp4?a=1&b=2"
    })"};

// `json` is an expression: FromData or Literal.
std::string Config(const Kind& kind, std::string_view json, bool production = false) {
  return fmt::format(R"(
    data "orbisk_imaging_policy_{0}" "it" {{
      policy {{{1}
      }}
    }}
    resource "orbisk_imaging_policy_{0}" "it" {{
      policy_id              = "banner"
      policyset_id           = "{2}"
      contract_id            = "C-1"
      activate_on_production = {3}
      json                   = {4}
    }})",
                     kind.name, kind.policy, kind.set, production, json);
}

std::string FromData(const Kind& kind) { return fmt::format("data.orbisk_imaging_policy_{}.it.json", kind.name); }

std::string Literal(std::string_view document) { return fmt::format("<<-EOT\n{}\nEOT\n", document); }

// As the platform is sent it: without spacing, and "<", ">" and "&" escaped.
std::string Compact(std::string_view document) {
  std::string compact;
  for (const char c : ordered_json::parse(document).dump()) {
    if (c == '<' || c == '>' || c == '&') {
      compact += fmt::format("\\u{:04x}", c);
    } else {
      compact += c;
    }
  }
  return compact;
}

// Members in the reverse order, at every depth.
ordered_json Reversed(const ordered_json& value) {
  if (value.is_array()) {
    ordered_json reversed = ordered_json::array();
    for (const ordered_json& element : value) reversed.push_back(Reversed(element));
    return reversed;
  }
  if (!value.is_object()) return value;
  std::vector<std::string> keys;
  for (const auto& [key, member] : value.items()) keys.push_back(key);
  ordered_json reversed = ordered_json::object();
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) reversed[*key] = Reversed(value[*key]);
  return reversed;
}

class ImagingPolicy : public ProductTest {
 protected:
  ImagingPolicy() {
    imaging.Sets["ps-1"] = {{"id", "ps-1"}, {"name", "n"}, {"region", "US"}, {"type", "IMAGE"}, {"contract", "C-1"}};
    imaging.Sets["ps-2"] = {{"id", "ps-2"}, {"name", "v"}, {"region", "US"}, {"type", "VIDEO"}, {"contract", "C-1"}};
  }

  size_t Writes(std::string_view network) const {
    return sandbox.Requests(fmt::format("PUT /imaging/v2/network/{}/**", network)).size();
  }

  void TellStory(const Kind& kind);

  Imaging imaging{sandbox};
};

void ImagingPolicy::TellStory(const Kind& kind) {
  const std::string address = fmt::format("orbisk_imaging_policy_{}.it", kind.name);
  Apply(Config(kind, FromData(kind)));
  const std::string document = State("data." + address)["json"];
  EXPECT_EQ(State(address)["json"], document);
  EXPECT_THAT(document, HasSubstr(R"(\u0026)"));
  ASSERT_EQ(Writes("staging"), 1);
  EXPECT_EQ(Writes("production"), 0);
  const test::Request sent = sandbox.Requests("PUT /**").back();
  EXPECT_EQ(sent.Target, "/imaging/v2/network/staging/policies/banner");
  EXPECT_EQ(sent.Header("Contract"), "C-1");
  EXPECT_EQ(sent.Header("Policy-Set"), kind.set);
  EXPECT_EQ(sent.Body, Compact(document));
  EXPECT_THAT(State(address), HasMembers(json{{"id", fmt::format("{}:banner", kind.set)}, {"version", 1}}));
  // Reordered, hosts and widths too, respaced, and with an empty list that the platform leaves out.
  ordered_json reordered = Reversed(ordered_json::parse(document));
  std::ranges::reverse(reordered["hosts"]);
  if (reordered.contains("breakpoints")) std::ranges::reverse(reordered["breakpoints"]["widths"]);
  reordered["variables"][0]["enumOptions"] = ordered_json::array();
  ExpectEmptyPlan(Config(kind, Literal(reordered.dump(4))));

  // A document that is no policy differs from every other, and the log says why.
  terraform.Env["TF_LOG"] = "error";
  terraform.Configure(Config(kind, Literal(R"({"hosts": "a.example.com"})")));
  const Outcome unreadable = terraform.Plan();
  terraform.Env.erase("TF_LOG");
  EXPECT_EQ(unreadable.Planned, (Actions{{address, "update"}}));
  EXPECT_THAT(unreadable.Log, AllOf(HasSubstr("[ERROR]"), HasSubstr("Unable to unmarshal 'new' JSON policy: "),
                                    HasSubstr("field hosts"), HasSubstr("Imaging=equalPolicy")));

  sandbox.ClearRequests();
  Apply(Config(kind, FromData(kind), true));
  EXPECT_EQ(Writes("staging"), 0);
  EXPECT_EQ(Writes("production"), 1);
  sandbox.ClearRequests();
  Apply(Config(kind, FromData(kind)));  // Production keeps what it has.
  EXPECT_TRUE(sandbox.Writes().empty());

  sandbox.Inject("PUT /imaging/v2/network/production/**", Fault::Status(500, "production is down"));
  const std::string changed = Config(kind, Literal(R"({"hosts": ["a.example.com"], "rolloutDuration": 3600})"), true);
  EXPECT_THAT(ApplyFails(changed), HasError("production is down"));
  EXPECT_EQ(Plan(changed), (Actions{{address, "update"}}));
  Apply(changed);

  // The platform never gives back the rollout duration, so an imported policy plans to set it.
  ImportOnly(changed, address, fmt::format("banner:{}:C-1", kind.set));
  EXPECT_EQ(State(address)["activate_on_production"], true);
  const std::tuple<std::string, std::string, std::string> on_production{"production", kind.set, "banner"};
  const json produced = imaging.Policies.at(on_production);
  imaging.Policies.erase(on_production);
  ImportOnly(changed, address, fmt::format("banner:{}:C-1", kind.set));
  EXPECT_EQ(State(address)["activate_on_production"], false);
  imaging.Policies[on_production] = produced;

  sandbox.ClearRequests();
  Destroy();
  EXPECT_TRUE(imaging.Policies.empty());
  EXPECT_EQ(sandbox.Requests("DELETE /**").size(), 2);
}

TEST_F(ImagingPolicy, OfImagesIsWrittenToStagingAndToProductionWhileActivated) { TellStory(kImage); }

TEST_F(ImagingPolicy, OfVideosTellsTheSameStoryAndRefusesAnImage) {
  TellStory(kVideo);

  const std::string video = Config(kVideo, FromData(kVideo));
  sandbox.ClearRequests();
  EXPECT_THAT(ImportFails(video, "orbisk_imaging_policy_video.it", "banner:ps-1"),
              HasError("colon-separated list of policy ID, policy set ID and contract ID has to be supplied in "
                       "import: banner:ps-1"));
  EXPECT_TRUE(sandbox.Requests().empty());
  // Read as an image policy for the rollout duration, the document fails; as a video policy, it has no such member.
  Apply(Config(kVideo, Literal(R"({"hosts": ["a.example.com"], "transformations": 5})")));
  EXPECT_EQ(State("orbisk_imaging_policy_video.it")["json"], "{\n  \"hosts\": [\n    \"a.example.com\"\n  ]\n}");

  Apply(Config(kImage, FromData(kImage)));
  EXPECT_THAT(ImportFails(video, "orbisk_imaging_policy_video.it", "banner:ps-1:C-1"),
              HasError("policy is not of type video"));
}

TEST_F(ImagingPolicy, RefusesWhatIsNoDocumentAndLeavesAnAutomaticPolicyToItsSet) {
  const auto policy = [](std::string_view id, std::string_view json) {
    return fmt::format(R"(
      resource "orbisk_imaging_policy_image" "it" {{
        policy_id    = "{}"
        policyset_id = "ps-1"
        contract_id  = "C-1"
        json         = {}
      }})",
                       id, json);
  };
  EXPECT_THAT(PlanFails(policy("banner", R"("{")")), HasError(R"("json" contains an invalid JSON: )"));
  EXPECT_THAT(PlanOutcome(policy("banner", R"("")")).Diagnostics,
              HasWarning("The apply will refuse this value: json: cannot be blank", testing::_));
  EXPECT_THAT(ApplyFails(policy("banner", R"("")")),
              HasError("value not found: json",
                       "`json` is an empty text here, and the apply takes only a value that is not empty. It stopped "
                       "there, changing nothing."));
  // Of the missing IDs, the policy's is told of first.
  EXPECT_THAT(ApplyFails(ReplaceAll(policy("", Literal("{}")), R"("C-1")", R"("")")),
              HasError("value not found: policy_id"));
  // A document that the client refuses is told by its members' paths.
  EXPECT_THAT(ApplyFails(policy("banner", Literal(R"({"output": {"allowedFormats": ["png", "bmp"]}})"))),
              HasError("upsert policy: struct validation:\noutput.allowedFormats[1]: must be a valid value"));
  EXPECT_TRUE(sandbox.Writes().empty());

  // Production, which never held the policy, answers 404 to its delete.
  Apply(policy(".auto", Literal("{}")) + ReplaceAll(policy("banner", Literal("{}")), "\"it\"", "\"other\""));
  sandbox.ClearRequests();
  EXPECT_THAT(Destroy().Diagnostics,
              HasWarning("Media Policy Manager API does not support '.auto' policy deletion, it can be removed when "
                         "removing related policy set - resource will only be removed from state."));
  EXPECT_EQ(sandbox.Requests("DELETE /imaging/v2/network/{network}/policies/banner").size(), 2);
  EXPECT_TRUE(sandbox.Requests("DELETE /imaging/v2/network/{network}/policies/.auto").empty());
  EXPECT_EQ(imaging.Policies.size(), 1);
  EXPECT_TRUE(imaging.Policies.contains({"staging", "ps-1", ".auto"}));
}

// A policy that names no policy, set or contract is warned of at plan, of either kind, and refused by the apply before
// any request, in the getter's words and a detail that says what is wrong with the value written.
TEST_F(ImagingPolicy, AnEmptyIdentifierIsWarnedOfAndRefusedBeforeAnyRequest) {
  for (const Kind& kind : {kImage, kVideo}) {
    for (const std::string_view key : {"policy_id", "policyset_id", "contract_id"}) {
      SCOPED_TRACE(fmt::format("{} {}", kind.name, key));
      const std::string written = Config(kind, Literal("{}"));
      const size_t value = written.find('"', written.find(key)) + 1;  // The value written, emptied.
      const std::string config = written.substr(0, value) + written.substr(written.find('"', value));
      const Outcome planned = PlanOutcome(config);
      EXPECT_THAT(planned.Diagnostics,
                  HasWarning(fmt::format("The apply will refuse this value: {}: cannot be blank", key), testing::_));
      EXPECT_EQ(planned.Diagnostics.size(), 1) << planned;
      EXPECT_THAT(planned.Diagnostics,
                  HasWarningAt(HasSubstr("The apply will refuse this value"), std::string(key) + " "));
      const Diagnostics refused = ApplyFails(config);
      EXPECT_THAT(refused, HasErrorAt(HasSubstr("value not found"), std::string(key) + " "));
      EXPECT_THAT(refused,
                  HasError(fmt::format("value not found: {}", key),
                           fmt::format("`{}` is an empty text here, and the apply takes only a value that is not "
                                       "empty. It stopped there, changing nothing.",
                                       key)));
    }
  }
  EXPECT_TRUE(sandbox.Requests().empty());
}

// A video policy is never written into a set of images, nor an image policy into a set of videos: the create reads
// the set first. A replacement whose create is refused, so or by the platform, leaves what its words say: with
// `create_before_destroy` the old policy stays, on the platform and in the state; without it the old one is gone, and
// the next apply makes the policy again. Either way the next plan and destroy run.
TEST_F(ImagingPolicy, AReplacementWhoseCreateIsRefusedLeavesNoPolicyOfTheWrongKind) {
  constexpr char kFirst[] = "\n    lifecycle {\n      create_before_destroy = true\n    }\n  }";
  const auto with = [&](std::string config, bool made_first) {
    if (made_first) config.replace(config.rfind('}'), 1, kFirst);
    return config;
  };
  const struct {
    const Kind& kind;
    std::string_view set, id;  // Where the replacement goes.
    bool refused_by_platform;
    std::string refusal;
  } cases[] = {
      {kVideo, "ps-1", "banner", false, "policy set ps-1 is of type IMAGE: a video policy cannot be written into it"},
      {kImage, "ps-2", "banner", false, "policy set ps-2 is of type VIDEO: an image policy cannot be written into it"},
      {kVideo, "ps-2", "poster", true, "not today"},
  };
  for (const auto& c : cases) {
    for (const bool made_first : {false, true}) {
      SCOPED_TRACE(fmt::format("{} into {}{}", c.kind.name, c.set, made_first ? ", create_before_destroy" : ""));
      const std::string address = fmt::format("orbisk_imaging_policy_{}.it", c.kind.name);
      const std::string before = with(Config(c.kind, Literal("{}")), made_first);
      Apply(before);
      std::string moved = ReplaceAll(before, fmt::format("\"{}\"", c.kind.set), fmt::format("\"{}\"", c.set));
      moved = ReplaceAll(moved, "\"banner\"", fmt::format("\"{}\"", c.id));
      // The plan reads no set: it says what the replacement risks where the set is another.
      const Outcome planned = PlanOutcome(moved);
      EXPECT_EQ(planned.Planned, (Actions{{address, "replace"}}));
      const std::string warned = fmt::format(R"(The apply will refuse the new policy if policy set "{}" is not of )"
                                             R"(type "{}")",
                                             c.set, ToUpper(c.kind.name));
      if (c.set != c.kind.set) {
        EXPECT_THAT(planned.Diagnostics, HasWarningAt(warned, fmt::format("policyset_id           = \"{}\"", c.set)));
        EXPECT_THAT(planned.Diagnostics,
                    HasWarning(warned, testing::AllOf(HasSubstr("`lifecycle { create_before_destroy = true }`"),
                                                      HasSubstr("until `policyset_id` names its set again"))));
      } else {
        EXPECT_THAT(planned.Diagnostics, testing::IsEmpty());
      }
      if (c.refused_by_platform) sandbox.Inject("PUT /imaging/v2/network/staging/**", Fault::Status(403, "not today"));
      sandbox.ClearRequests();
      const Diagnostics refused = ApplyFails(moved);
      EXPECT_THAT(refused, HasError(HasSubstr(c.refusal), testing::_));
      if (!c.refused_by_platform) {
        EXPECT_THAT(refused, HasErrorAt(HasSubstr(c.refusal), "policyset_id"));
      }
      EXPECT_EQ(sandbox.Requests(fmt::format("PUT /imaging/v2/network/**")).size(), c.refused_by_platform ? 1 : 0);
      for (const auto& [key, policy] : imaging.Policies) {
        EXPECT_NE(std::get<1>(key) + ":" + std::get<2>(key), fmt::format("{}:{}", c.set, c.id));
      }
      const bool kept = imaging.Policies.contains({"staging", std::string(c.kind.set), "banner"});
      EXPECT_EQ(kept, made_first);
      EXPECT_EQ(State(address).is_null(), !made_first);
      if (made_first) {
        EXPECT_FALSE(Tainted(address));
      }
      EXPECT_EQ(Plan(moved), (Actions{{address, made_first ? "replace" : "create"}}));
      EXPECT_TRUE(Destroy().Succeeded());
      EXPECT_EQ(imaging.Policies.contains({"staging", std::string(c.kind.set), "banner"}), false);
      EXPECT_TRUE(State(address).is_null());
    }
  }
}

// A policy that the state holds but the platform has of the other kind fails every read, and so every plan and
// destroy: the read's words say how to get past it, and each way works as it says.
TEST_F(ImagingPolicy, APolicyOfTheOtherKindIsReadWithItsWayOut) {
  const std::string address = "orbisk_imaging_policy_video.it";
  const std::string config = Config(kVideo, Literal("{}"));
  for (const bool removed : {true, false}) {
    SCOPED_TRACE(removed ? "destroyed" : "forgotten");
    Apply(config);
    imaging.Policies.at({"staging", "ps-2", "banner"})["video"] = false;
    EXPECT_THAT(
        PlanFails(config),
        HasError("policy is not of type video",
                 fmt::format(R"(Policy "banner" of policy set "ps-2" is not a video policy, and this resource cannot )"
                             R"(manage it. A video policy needs a policy set of type "VIDEO" in `policyset_id`.)"
                             "\n\n{}",
                             kUnmanageable)));
    const Outcome followed = removed ? terraform.Apply({"-destroy", "-target=" + address, "-refresh=false"})
                                     : terraform.Run({"state", "rm", address});
    ASSERT_TRUE(followed.Succeeded()) << followed;
    EXPECT_TRUE(State(address).is_null());
    EXPECT_EQ(imaging.Policies.contains({"staging", "ps-2", "banner"}), !removed);
    imaging.Policies.clear();
    EXPECT_EQ(Plan(config), (Actions{{address, "create"}}));
  }
}

// What the client refuses of a document or a set, warned of at plan by attribute, a document's member by its path; the
// apply refuses it before any request, and a destroy passes.
TEST_F(ImagingPolicy, ValuesThatTheClientRefusesAreWarnedOfAtPlan) {
  const auto policy = [](std::string_view kind, std::string_view json) {
    return fmt::format(R"(
      resource "orbisk_imaging_policy_{}" "it" {{
        policy_id    = "banner"
        policyset_id = "ps-1"
        contract_id  = "C-1"
        json         = {}
      }})",
                       kind, json);
  };
  const auto set = [](std::string_view region) {
    return fmt::format(R"(
      resource "orbisk_imaging_policy_set" "it" {{
        contract_id = "C-1"
        name        = "images"
        region      = "{}"
        type        = "IMAGE"
      }})",
                       region);
  };
  const struct {
    std::string config;
    std::vector<std::string> warnings;
    std::string refusal;
  } cases[] = {
      {policy("image", Literal(R"({"rolloutDuration": 60, "output": {"allowedFormats": ["png", "bmp"]}})")),
       {"json: output.allowedFormats[1]: must be a valid value", "json: rolloutDuration: must be no less than 3600"},
       "upsert policy: struct validation:\noutput.allowedFormats[1]: must be a valid value\nrolloutDuration: must be "
       "no less than 3600"},
      {policy("image", Literal(R"({"variables": [{"name": "v", "type": "number"}]})")),
       {"json: variables[0].defaultValue: cannot be blank"},
       "variables[0].defaultValue: cannot be blank"},
      {policy("video", Literal(R"({"output": {"videoAdaptiveQuality": "fast"}})")),
       {"json: output.videoAdaptiveQuality: must be a valid value"},
       "output.videoAdaptiveQuality: must be a valid value"},
      {set("EU"),
       {"region: value 'EU' is invalid. Must be one of: 'US', 'EMEA', 'ASIA', 'AUSTRALIA', 'JAPAN', 'CHINA'"},
       "value 'EU' is invalid. Must be one of: 'US', 'EMEA', 'ASIA', 'AUSTRALIA', 'JAPAN', 'CHINA'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    const Outcome planned = PlanOutcome(c.config);
    for (const std::string& warning : c.warnings) {
      EXPECT_THAT(planned.Diagnostics, HasWarning("The apply will refuse this value: " + warning));
    }
    EXPECT_EQ(planned.Diagnostics.size(), c.warnings.size());
    // The refusal names each value as the warning does, at the first one's line.
    const std::string first = c.warnings[0];
    const Diagnostics refused = ApplyFails(c.config);
    EXPECT_THAT(refused, HasError(HasSubstr(c.refusal), HasSubstr(first)));
    EXPECT_THAT(refused, HasErrorAt(HasSubstr(c.refusal), first.substr(0, first.find(':')) + " "));
  }
  EXPECT_TRUE(sandbox.Writes().empty());

  // A change of what exists is warned of too, and a destroy passes with it in the configuration; a value taken, or
  // known only at apply, is not warned of.
  const std::string taken = policy("image", Literal(R"({"rolloutDuration": 3600})"));
  EXPECT_TRUE(PlanOutcome(taken).Diagnostics.empty());
  Apply(taken);
  const std::string refused = policy("image", Literal(R"({"rolloutDuration": 3599})"));
  EXPECT_THAT(PlanOutcome(refused).Diagnostics,
              HasWarning("The apply will refuse this value: json: rolloutDuration: must be no less than 3600"));
  sandbox.ClearRequests();
  EXPECT_THAT(ApplyFails(refused), HasError("rolloutDuration: must be no less than 3600"));
  EXPECT_TRUE(sandbox.Writes().empty());
  Destroy();
  EXPECT_TRUE(State("orbisk_imaging_policy_image.it").is_null());

  // A refused document that the state holds with its members in another order is not sent by an update that leaves it
  // as it is, and its plan warns of nothing; one that changes it is sent, and warned of.
  Apply(taken);
  constexpr char kPolicy[] = "orbisk_imaging_policy_image.it";
  json held = State(kPolicy);
  held["json"] = R"({"rolloutDuration": 3599, "output": {"allowedFormats": ["png"]}})";
  terraform.Seed(kPolicy, held, terraform.Instance(kPolicy)["schema_version"].get<int>());
  const struct {
    std::string document;
    bool sent;
  } kHeld[] = {{R"({"output": {"allowedFormats": ["png"]}, "rolloutDuration": 3599})", false},
               {R"({"output": {"allowedFormats": ["jpeg"]}, "rolloutDuration": 3599})", true}};
  for (const auto& [document, sent] : kHeld) {
    SCOPED_TRACE(document);
    terraform.Configure(policy("image", Literal(document)));
    const Outcome planned = terraform.Plan({"-refresh=false"});
    ASSERT_TRUE(planned.Succeeded()) << planned;
    const Actions update = sent ? Actions{{kPolicy, "update"}} : Actions{};
    EXPECT_EQ(planned.Planned, update);
    if (sent) {
      EXPECT_THAT(
          planned.Diagnostics,
          AllOf(HasWarning("The apply will refuse this value: json: rolloutDuration: must be no less than 3600"),
                testing::SizeIs(1)));
    } else {
      EXPECT_THAT(planned.Diagnostics, testing::IsEmpty());
    }
  }
  Destroy();

  Apply(set("US"));
  EXPECT_THAT(PlanOutcome(set("asia")).Diagnostics,
              HasWarning("The apply will refuse this value: region: value 'asia' is invalid"));
  sandbox.ClearRequests();
  EXPECT_THAT(ApplyFails(set("asia")), HasError("value 'asia' is invalid"));
  EXPECT_TRUE(sandbox.Writes().empty());
  Destroy();
  EXPECT_TRUE(State("orbisk_imaging_policy_set.it").is_null());

  const std::string later = R"(
    resource "terraform_data" "late" {
      input = 60
    }
    )" + policy("image", R"(jsonencode({rolloutDuration = terraform_data.late.output}))");
  EXPECT_TRUE(PlanOutcome(later).Diagnostics.empty());
}

}  // namespace
}  // namespace orbisk::test
