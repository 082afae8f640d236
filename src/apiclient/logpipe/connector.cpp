/*
 * Holds a stream's destination as an ordered list of members and turns it into JSON or into
 * findings. Set appends the members, SetDestinationType fills in the type, and then CheckValue and
 * EncodeJson read both. Finding decides whether one member passes, looking up another member
 * through Find where a rule depends on it. RulesOf tells the same rules as data for a page, so a
 * change to one of the two switches has to be made in the other as well.
 */
#include "apiclient/logpipe/connector.h"

#include <fmt/format.h>

#include "base/validation.h"

namespace orbisk::logpipe {

// The extern declaration in the header gives this constant external linkage, and constinit has it
// ready before any dynamic initialization that might use it.
constinit const Pattern kHeaderNamePattern{R"(^[A-Za-z0-9_-]+$)"};

namespace {

constexpr std::string_view kBlank = "cannot be blank";
constexpr std::string_view kNotAChoice = "must be a valid value";

// Members of a braced list are initialized in order, so Alone reads asked before the move empties
// it.
record::RuleSaid Said(record::Asked asked) { return {.words = record::Alone(asked), .asked = std::move(asked)}; }

// What the checks of Finding that give kBlank take, under the condition where there is one.
record::RuleSaid NotBlank(std::string condition = "") {
  return Said({.words = "not empty", .blank = record::Asked::Blank::kRefused, .condition = std::move(condition)});
}

}  // namespace

// The words of the checks of Finding.
std::vector<record::RuleSaid> RulesOf(MemberRule rule, const std::function<std::string(MemberRule)>& named) {
  switch (rule) {
    case MemberRule::kNone:
      return {};
    case MemberRule::kRequired:
      return {NotBlank()};
    case MemberRule::kAuthentication:
      return {NotBlank(),
              Said({.words = fmt::format("one of `{}` or `{}`", kAuthenticationBasic, kAuthenticationNone)})};
    case MemberRule::kBasicCredential:
      return {NotBlank(fmt::format("{} is `{}`", named(MemberRule::kAuthentication), kAuthenticationBasic))};
    case MemberRule::kHeaderName:
      return {Said({.words = fmt::format("matching the pattern `{}` (letters, digits, underscores and hyphens)",
                                         kHeaderNamePattern.Source()),
                    .blank = record::Asked::Blank::kPasses}),
              NotBlank(fmt::format("{} is set", named(MemberRule::kHeaderValue)))};
    case MemberRule::kHeaderValue:
      return {NotBlank(fmt::format("{} is set", named(MemberRule::kHeaderName)))};
  }
  return {};
}

// Appends and replaces nothing, so each key is to be set once: Text would go on giving the first
// value of a repeated key.
void Connector::Set(const ConnectorMember& member, std::string text) {
  values_.push_back({.member = member, .text = std::move(text)});
}

// The member's own flag must be true here, since EncodeJson goes by it when it picks flag or text.
// The text stays empty, so such a member needs kNone: kRequired would always find it blank. A bare
// string literal also lands in this overload, because pointer to bool beats the conversion to
// std::string.
void Connector::Set(const ConnectorMember& member, bool flag) { values_.push_back({.member = member, .flag = flag}); }

std::string Connector::Text(std::string_view key) const {
  for (const Value& value : values_) {
    if (value.member.key == key) return value.text;
  }
  return "";
}

Json Connector::EncodeJson() const {
  Json::Object members = {{"destinationType", DestinationType}};
  for (const Value& value : values_) {
    // A flag is written even when false; omit_empty matters for texts alone.
    if (value.member.flag) {
      members.emplace_back(value.member.key, value.flag);
    } else if (!value.text.empty() || !value.member.omit_empty) {
      members.emplace_back(value.member.key, value.text);
    }
  }
  return members;
}

Status Connector::DecodeJson(const Json&) { return Error("a destination connector is never read back"); }

// Gives the first member with that rule, so a rule that others read belongs to one member of a
// kind. The pointer goes into values_ and may dangle after another Set.
const Connector::Value* Connector::Find(MemberRule rule) const {
  for (const Value& value : values_) {
    if (value.member.rule == rule) return &value;
  }
  return nullptr;
}

// The message for one member, or nothing when it passes.
std::string_view Connector::Finding(const Value& value) const {
  const auto other_is_set = [this](MemberRule rule) {
    const Value* other = Find(rule);
    return other && !other->text.empty();
  };
  const bool empty = value.text.empty();
  switch (value.member.rule) {
    case MemberRule::kNone:
      return {};
    case MemberRule::kRequired:
      return empty ? kBlank : std::string_view();
    case MemberRule::kAuthentication:
      if (empty) return kBlank;
      return value.text == kAuthenticationBasic || value.text == kAuthenticationNone ? std::string_view() : kNotAChoice;
    // The comparison is exact: with "basic" the credential passes empty, and the authentication
    // member itself is reported as no valid choice.
    case MemberRule::kBasicCredential: {
      const Value* authentication = Find(MemberRule::kAuthentication);
      return empty && authentication && authentication->text == kAuthenticationBasic ? kBlank : std::string_view();
    }
    // Name and value need each other, and both may be empty. The name "X Id" with an empty value
    // gives two findings: a bad format for the name and a blank value.
    case MemberRule::kHeaderName:
      if (empty) return other_is_set(MemberRule::kHeaderValue) ? kBlank : std::string_view();
      return kHeaderNamePattern.Matches(value.text) ? std::string_view() : "must be in a valid format";
    case MemberRule::kHeaderValue:
      return empty && other_is_set(MemberRule::kHeaderName) ? kBlank : std::string_view();
  }
  return {};
}

// Every member is checked, whatever the others give.
Status Connector::CheckValue() const { return JoinValidationErrors(Findings()); }

FieldErrors Connector::Findings() const {
  FieldErrors findings;
  // A default-constructed Connector has an empty kind_, so it ends up here even after
  // SetDestinationType.
  if (DestinationType.empty()) {
    findings.nested["DestinationType"].message = kBlank;
  } else if (DestinationType != kind_) {
    findings.nested["DestinationType"].message = kNotAChoice;
  }
  for (const Value& value : values_) {
    const std::string_view finding = Finding(value);
    if (!finding.empty()) findings.nested[std::string(value.member.name)].message = finding;
  }
  return findings;
}

}  // namespace orbisk::logpipe
