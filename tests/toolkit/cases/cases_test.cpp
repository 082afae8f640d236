// Plays the cases of this folder through Terraform against the probe. README.md describes both.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "tests/support/terraform.h"

namespace orbisk::test {
namespace {

constexpr char kUnknown[] = "<unknown>";

// Lays Terraform's after_unknown over its after: {"a": 1} with {"id": true} gives {"a": 1, "id":
// "<unknown>"}. Anything but true, an object or an array leaves the value as it is.
json WithUnknowns(json value, const json& unknown) {
  if (unknown == true) return kUnknown;
  if (unknown.is_object()) {
    if (value.is_null()) value = json::object();
    for (const auto& [key, member] : unknown.items()) value[key] = WithUnknowns(value[key], member);
  } else if (unknown.is_array()) {
    for (size_t i = 0; i < unknown.size(); ++i) value[i] = WithUnknowns(value[i], unknown[i]);
  }
  return value;
}

// empty() holds for null, [] and {}, but not for an empty string, which therefore has its own
// comparison.
bool IsZero(const json& value) { return value.empty() || value == false || value == 0 || value == ""; }

// Drops what plugin-style code cannot tell apart: null from zero, a partly unknown list of texts from an unknown one.
json Pruned(json value) {
  if (!value.is_structured()) return value;
  if (value.is_array() && std::count(value.begin(), value.end(), kUnknown) > 0) return kUnknown;
  // Members are pruned before their parent is judged, so {"a": {"b": 0}} first becomes {"a": {}}
  // and then {}. Elements of an array are pruned but not removed, which keeps their positions.
  for (json& member : value) member = Pruned(member);
  if (value.is_object()) {
    std::erase_if(value.get_ref<json::object_t&>(), [](const auto& member) { return IsZero(member.second); });
  }
  return value;
}

json WithoutProse(json schema) {
  if (!schema.is_object()) return schema;
  schema.erase("description_kind");
  schema.erase("deprecation_message");
  for (json& member : schema) member = WithoutProse(member);
  return schema;
}

// A script's own message is compared by its text, any other by the configuration line that it points at.
std::string Described(const Diagnostic& diagnostic) {
  if (diagnostic.Summary.starts_with("probe: ")) return diagnostic.Severity + ": " + diagnostic.Summary;
  if (diagnostic.Code.empty()) return diagnostic.Severity + ": " + diagnostic.Summary + ": " + diagnostic.Detail;
  return diagnostic.Severity + " at " + diagnostic.Code;
}

std::string Joined(const json& texts, std::string_view separator) {
  std::string joined;
  for (size_t i = 0; i < texts.size(); ++i) joined.append(i ? separator : "").append(texts[i].get<std::string>());
  return joined;
}

// Plays one step of a case and gathers what can be seen of it in result_, under the keys that
// "expect" uses. A key is added only when there is something to report, so its absence is compared
// as well.
class Step {
 public:
  // address_ has to read definition_, not the parameter, which has been moved from by then. This
  // needs definition_ to stay declared before address_.
  Step(const Terraform& terraform, json definition, json step)
      : terraform_(terraform),
        definition_(std::move(definition)),
        step_(std::move(step)),
        address_(definition_.at("style") == "data" ? "data.probe_thing.it" : "probe_thing.it") {}

  // In the form of "expect".
  json Play() {
    SetUp();
    const std::string run = step_.value("run", "apply");
    if (run == "schema") return {{"schema", WithoutProse(terraform_.Schema()["resource_schemas"]["probe_thing"])}};
    // Destroying is a plan made with -destroy that is then applied. After a plan that failed there
    // is nothing to apply, and the result holds just what was noted until then.
    if (Plan(run == "destroy") && run != "plan") Apply();
    return result_;
  }

  // For the report of a failure.
  std::string TerraformsWords() const { return words_.str(); }

 private:
  void SetUp() {
    for (const char* callback : {"create", "read", "update", "delete", "import", "plan", "fetch"}) {
      // The step's callbacks replace those in this object's own copy, so the next step starts from
      // the case's definition again.
      if (step_.contains(callback)) definition_[callback] = step_[callback];
    }
    terraform_.Write("definition.json", definition_.dump());
    terraform_.Configure(Config());
    // Without "stored" the step continues from the state that the step before it left. With it
    // that state is thrown away whole, and the seeded resource is all that remains.
    if (!step_.contains("stored")) return;
    std::filesystem::remove(terraform_.Folder() / "terraform.tfstate");
    terraform_.Seed(address_, step_["stored"].at("attributes"), step_["stored"].value("version", 0));
  }

  std::string Config() const {
    std::string config = step_.value("beside", "") + "\n" + (definition_.at("style") == "data" ? "data" : "resource") +
                         " \"probe_thing\" \"it\" {\n" + Joined(step_.value("config", json::array()), "\n") + "\n}\n";
    if (!step_.contains("import_id")) return config;
    return config + "import {\n  to = probe_thing.it\n  id = " + step_.at("import_id").dump() + "\n}\n";
  }

  bool Plan(bool destroy) {
    // The plan is saved because Changes reads it and Apply carries out this very file instead of
    // planning anew.
    const Outcome outcome = terraform_.Plan({"-out=plan", destroy ? "-destroy=true" : "-destroy=false"});
    NoteDiagnostics(outcome);
    NoteLooks(/*planning=*/true);
    if (outcome.Succeeded()) NoteChange(terraform_.Changes("plan")[address_]);
    return outcome.Succeeded();
  }

  void Apply() {
    NoteDiagnostics(terraform_.Apply({"plan"}));
    NoteLooks(/*planning=*/false);
    result_["state"] = Tidied(terraform_.State(address_));
    if (terraform_.Instance(address_)["status"] == "tainted") result_["tainted"] = true;
  }

  void NoteChange(const json& change) {
    if (change.is_null()) return;
    // A replacement has two actions, and their order is kept: ["delete", "create"] becomes
    // "delete+create".
    const std::string action = Joined(change.at("actions"), "+");
    result_["action"] = action;
    if (action == "no-op" || action == "delete") return;
    result_["planned"] = Tidied(WithUnknowns(change.at("after"), change.at("after_unknown")));
  }

  void NoteDiagnostics(const Outcome& outcome) {
    words_ << outcome;
    std::set<std::string> found;
    for (const Diagnostic& diagnostic : outcome.Diagnostics) found.insert(Described(diagnostic));
    for (const std::string& text : found) {
      // Apply can repeat what the plan already said, so a text is reported once per step. The
      // local set also sorts the texts of one command, which makes the result independent of the
      // order in which Terraform gives them.
      if (diagnostics_.insert(text).second) result_["diagnostics"].push_back(text);
    }
  }

  // How often Terraform or the toolkit plans is not part of the contract: only the first look counts.
  void NoteLooks(bool planning) {
    std::istringstream lines(ReadText(terraform_.Folder() / "probe.log"));
    // The log is emptied after reading, so that the looks during the apply are not mixed with
    // those of the plan.
    terraform_.Write("probe.log", "");
    std::set<json> asked;
    for (std::string line; std::getline(lines, line);) {
      const json look = json::parse(line);
      // A look counts as a repeat if all but its last element is the same: after ["plan", "x", 1],
      // ["plan", "x", 2] is dropped. During an apply all "plan" looks are dropped, while those of
      // other callbacks are kept in full.
      if (look.at(0) == "plan" && !(planning && asked.insert(json(look.begin(), look.end() - 1)).second)) continue;
      result_["seen"].push_back(look);
    }
  }

  json Tidied(const json& value) const {
    return step_.value("exact", false) || definition_.at("style") == "framework" ? value : Pruned(value);
  }

  const Terraform& terraform_;
  json definition_;
  json step_;
  const std::string address_;
  json result_ = json::object();
  std::set<std::string> diagnostics_;
  std::ostringstream words_;
};

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(CASES)) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem());
  }
  // A directory is listed in no particular order, and sorting keeps the order of the tests stable.
  std::ranges::sort(names);
  return names;
}

std::string TestName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  // GoogleTest allows just letters, digits and underscores in these names. Two files that differ
  // only in - and _ would therefore clash.
  std::ranges::replace(name, '-', '_');
  return name;
}

class Case : public testing::TestWithParam<std::string> {};

TEST_P(Case, Plays) {
  const json given = json::parse(ReadText(std::filesystem::path(CASES) / (GetParam() + ".json")));
  // One workspace serves all the steps of a case, so state passes from step to step. The two
  // variables tell the probe where Step writes the definition and reads the log.
  Terraform terraform("test/probe", PROBE);
  terraform.Env["PROBE_DEFINITION"] = terraform.Folder() / "definition.json";
  terraform.Env["PROBE_LOG"] = terraform.Folder() / "probe.log";
  int number = 0;
  for (const json& described : given.at("steps")) {
    SCOPED_TRACE("step " + std::to_string(++number));
    Step step(terraform, given.at("definition"), described);
    const json result = step.Play();
    // Later steps build on the state of this one, so a difference ends the case here.
    ASSERT_EQ(result, described.at("expect"))
        << "To make the result right: " << json::diff(result, described["expect"]) << "\n"
        << step.TerraformsWords();
  }
}

INSTANTIATE_TEST_SUITE_P(Toolkit, Case, testing::ValuesIn(CaseNames()), TestName);

}  // namespace
}  // namespace orbisk::test
