// The destination of a stream in a create or update request. The eleven kinds of destination differ only in their
// members, so a Connector is one kind's members in their order, each with its value, and the kind's rules go with the
// members: whoever knows the kinds (the provider's table) builds the connectors.
//
// A connector is written as one JSON object, its destination type first, and checked by its members' rules; it is
// never read back, since the platform answers with the flat Destination of stream.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/pattern.h"
#include "base/record_type.h"
#include "base/result.h"
#include "base/validation.h"

namespace orbisk::logpipe {

// What a custom header's name must look like.
extern const Pattern kHeaderNamePattern;

inline constexpr std::string_view kAuthenticationBasic = "BASIC";
inline constexpr std::string_view kAuthenticationNone = "NONE";

// How the platform checks one member. Each failing member is filed under its name with one message.
enum class MemberRule : uint8_t {
  kNone,
  kRequired,         // "cannot be blank" when empty.
  kAuthentication,   // Required, then exactly "BASIC" or "NONE".
  kBasicCredential,  // Required while the authentication type is exactly "BASIC".
  kHeaderName,       // Required with a header value, and then of kHeaderNamePattern.
  kHeaderValue,      // Required with a header name.
};

// What the rule takes of a member's value, as a page says it, each check as data that joins with the others'
// (record::AskedOf). `named` gives the member that holds another rule, as the page names it ("`custom_header_value`"),
// for the condition of a rule that reads it.
std::vector<record::RuleSaid> RulesOf(MemberRule rule, const std::function<std::string(MemberRule)>& named);

struct ConnectorMember {
  std::string name;  // As findings name it: "SecretAccessKey".
  std::string key;   // As JSON names it: "secretAccessKey".
  MemberRule rule = MemberRule::kNone;
  bool omit_empty = false;  // An empty text is left out.
  bool flag = false;        // A truth value, where the others are texts.
};

class Connector {
 public:
  Connector() = default;
  // Of the kind whose destination type is `kind`, as SetDestinationType writes it.
  explicit Connector(std::string_view kind) : kind_(kind) {}

  // Empty until SetDestinationType, which the client calls before it checks and sends the connector.
  std::string DestinationType;

  void SetDestinationType() { DestinationType = kind_; }

  // Members are written in the order in which they are set.
  void Set(const ConnectorMember& member, std::string text);
  void Set(const ConnectorMember& member, bool flag);

  // The text of the member with that JSON key; empty when there is none.
  std::string Text(std::string_view key) const;

  Json EncodeJson() const;
  Status DecodeJson(const Json& json);
  Status CheckValue() const;

  // What CheckValue finds, each member's under its name.
  FieldErrors Findings() const;

 private:
  struct Value {
    ConnectorMember member;
    std::string text;
    bool flag = false;
  };

  const Value* Find(MemberRule rule) const;
  std::string_view Finding(const Value& value) const;

  std::string kind_;
  std::vector<Value> values_;
};

}  // namespace orbisk::logpipe
