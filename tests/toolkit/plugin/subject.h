// Calls a plugin-style type as the server would, with values written as JSON. The text "?" stands for unknown.
#pragma once

#include <gmock/gmock.h>

#include "toolkit/plugin/resource.h"
#include "toolkit/server/json_decoder.h"

namespace orbisk {

class Meta {};

namespace tf {

// Sits in the namespace of Value because gtest finds PrintTo by argument-dependent lookup; nested
// values come back here through PrintToString.
inline void PrintTo(const Value& value, std::ostream* out) {
  if (value.IsNull() || value.IsUnknown()) *out << (value.IsNull() ? "null" : "?");
  *out << value.Text();
  for (const Value& element : value.Elements()) *out << '[' << testing::PrintToString(element) << ']';
  for (const auto& [name, member] : value.Members())
    *out << '{' << name << '=' << testing::PrintToString(member) << '}';
}

}  // namespace tf

namespace plugin {

using tf::Value;

// Converts the children first and then rebuilds the container, so ["a", "?"] becomes a known list
// whose second element is unknown, while a bare "?" becomes unknown as a whole.
inline Value WithUnknowns(const Value& value) {
  std::vector<Value> elements;
  for (const Value& element : value.Elements()) elements.push_back(WithUnknowns(element));
  std::vector<Value::Member> members;
  for (const auto& [name, member] : value.Members()) members.emplace_back(name, WithUnknowns(member));
  if (value.kind() == Value::Kind::kList) return Value::List(elements);
  if (value.kind() == Value::Kind::kSet) return Value::Set(elements);
  if (value.kind() == Value::Kind::kObject) return Value::Object(members);
  return value == "?" ? Value::Unknown() : value;
}

inline Value ValueUnder(const tf::Schema& schema, std::string_view json) {
  const Result<Json> parsed = Json::Parse(json);
  const tf::Type type{.kind = tf::Type::Kind::kObject, .object = schema.block};
  // A parse error is carried into the same result as a fitting error, so the one check below
  // panics on either. The marker "?" is still plain text here and must survive the fit to its
  // attribute's type.
  const Result<Value> value = parsed.ok() ? tf::FitStoredState(*parsed, type) : parsed.error();
  if (!value.ok()) Panic(value.error().Text());
  return WithUnknowns(*value);
}

// "summary" or "summary at path" for each.
inline std::vector<std::string> Described(const tf::Diagnostics& diagnostics) {
  std::vector<std::string> texts;
  for (const tf::Diagnostic& found : diagnostics.all()) {
    // A finding with an empty path gives the summary alone; otherwise the text reads like "refused
    // at each.k".
    texts.push_back(found.summary + (found.path.steps().empty() ? "" : " at " + found.path.Text()));
  }
  return texts;
}

// A callback that needs only its data.
template <class Body>
auto Doing(Body body) {
  // The data parameter is generic, so one body can serve callbacks that are handed different data
  // types.
  return [body](const Context&, auto& d, const Meta&) -> Status { return body(d); };
}

class Subject {
 public:
  // The lambda refers to the constructor's parameter, so it must not be called after the
  // constructor returns.
  explicit Subject(const Resource& resource) : type_(Register("thing", [&] { return resource; }).build()) {}

  const tf::ResourceType* operator->() const { return type_.get(); }
  Value operator()(std::string_view json) const { return ValueUnder(type_->schema(), json); }

  std::vector<std::string> Findings(std::string_view config) const {
    return Described(type_->Validate((*this)(config)));
  }

  tf::Outcome Plan(std::string_view prior, std::string_view config) const {
    // The config also fills the second place, where Apply puts the planned state; nothing from the
    // prior state is merged into it here.
    return type_->Plan(Context(), {(*this)(prior), (*this)(config), (*this)(config)}, Meta());
  }

  tf::Outcome Apply(std::string_view prior, std::string_view config) const {
    // Plans afresh from the same prior and config and takes only the state of that outcome.
    return type_->Apply(Context(), {(*this)(prior), Plan(prior, config).state, (*this)(config)}, Meta());
  }

 private:
  std::unique_ptr<const tf::ResourceType> type_;
};

}  // namespace plugin
}  // namespace orbisk
