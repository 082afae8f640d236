#include "apiclient/logpipe/connector.h"

#include "base/validation.h"

namespace orbisk::logpipe {

constinit const Pattern kHeaderNamePattern{R"(^[A-Za-z0-9_-]+$)"};

namespace {

constexpr std::string_view kBlank = "cannot be blank";
constexpr std::string_view kNotAChoice = "must be a valid value";

}  // namespace

void Connector::Set(const ConnectorMember& member, std::string text) {
  values_.push_back({.member = member, .text = std::move(text)});
}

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
    if (value.member.flag) {
      members.emplace_back(value.member.key, value.flag);
    } else if (!value.text.empty() || !value.member.omit_empty) {
      members.emplace_back(value.member.key, value.text);
    }
  }
  return members;
}

Status Connector::DecodeJson(const Json&) { return Error("a destination connector is never read back"); }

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
    case MemberRule::kBasicCredential: {
      const Value* authentication = Find(MemberRule::kAuthentication);
      return empty && authentication && authentication->text == kAuthenticationBasic ? kBlank : std::string_view();
    }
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
