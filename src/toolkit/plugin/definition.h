// What an Attribute and a Block are made of, for the plugin style's own use, and the two ways to walk a value by them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/plugin/schema.h"
#include "toolkit/value/schema.h"

namespace orbisk::plugin {

// A resource and each element of a list of blocks are attributes too, of the kind kObject.
struct Attribute::Definition {
  enum class Kind : uint8_t { kString, kInt, kFloat, kBool, kList, kSet, kMap, kObject };

  Kind kind = Kind::kString;
  bool required = false;
  bool optional = false;
  bool computed = false;
  bool empty_is_unset = false;
  bool force_new = false;
  // Of force_new: which changes replace, `planned` being unknown where the plan does not yet know it.
  bool (*force_new_if)(const tf::Value& prior, const tf::Value& planned) = nullptr;
  bool sensitive = false;
  bool as_attribute = false;
  int64_t min_items = 0;
  int64_t max_items = 0;
  std::shared_ptr<const Definition> element;  // Of a list, set or map.
  std::optional<Block> block;                 // Of an object.
  tf::Value default_value;
  std::string default_variable;
  std::string description;
  std::string deprecation;
  std::string page_note;
  std::optional<BlankRefusedBy> blank_refused_by;  // Of RefusesBlank.
  std::vector<tf::Validator> validators;
  std::vector<std::string> conflicts_with;
  std::vector<std::string> exactly_one_of;
  std::vector<std::string> at_least_one_of;
  std::vector<std::string> required_with;
  std::function<std::string(std::string_view)> state_func;
  Suppressor suppressor;
  std::function<std::string(const tf::Value&)> hash;
  std::vector<std::shared_ptr<const FieldBinding>> fields;
};

using Definition = Attribute::Definition;
using Kind = Definition::Kind;

// What is declared somewhere in a schema, so that a walk can leave out the parts where it has nothing to do.
enum Feature : uint8_t {
  kDefaults = 1 << 0,
  kStateFuncs = 1 << 1,
  kHashes = 1 << 2,
  kComputed = 1 << 3,
  kSuppressors = 1 << 4,
  kForceNew = 1 << 5,
};

struct Block::Definition {
  std::vector<Member> members;  // Sorted by name.
  unsigned features = 0;
  tf::Value zero;
  std::shared_ptr<const tf::BlockSchema> published;

  const Member* Find(std::string_view name) const;
};

// The block as the type of one object.
Attribute ObjectOf(const Block& block);

// Whether the attribute, or anything beneath it, has one of the features.
bool Uses(const Definition& attribute, unsigned features);

bool IsComputedOnly(const Definition& attribute);

// Whether it is published as a nested block, which a configuration cannot set to null.
bool IsNestedBlock(const Definition& attribute);

// Whether a configuration gives it a value, known or not. An empty list of blocks is no value.
bool IsConfigured(const Definition& attribute, const tf::Value& value);

// Null without a default. Fails when the environment's text is not of the attribute's type.
Result<tf::Value> DefaultOf(const Definition& attribute);

std::shared_ptr<const tf::BlockSchema> PublishMembers(const std::vector<Block::Member>& members);

// Calls visit(member, its value) for each member that the object's block declares.
template <class Visit>
void ForEachMember(const Definition& attribute, const tf::Value& object, Visit visit) {
  const std::vector<Block::Member>& declared = attribute.block->definition().members;
  const auto given = object.Members();
  for (size_t i = 0; i < declared.size(); ++i) {
    const bool in_step = i < given.size() && given[i].first == declared[i].first;
    visit(declared[i], in_step ? given[i].second : object[declared[i].first]);
  }
}

// The object of change(member, its value) for each declared member.
template <class Change>
tf::Value MapMembers(const Definition& attribute, const tf::Value& object, Change change) {
  std::vector<tf::Value::Member> members;
  members.reserve(attribute.block->definition().members.size());
  ForEachMember(attribute, object, [&](const Block::Member& member, const tf::Value& value) {
    members.emplace_back(member.first, change(member, value));
  });
  return tf::Value::Object(std::move(members));
}

// The list, set or map of change(element, its position or key).
template <class Change>
tf::Value MapElements(const Definition& attribute, const tf::Value& collection, Change change) {
  if (attribute.kind == Kind::kMap) {
    std::vector<tf::Value::Member> entries;
    for (const auto& [key, value] : collection.Members()) entries.emplace_back(key, change(value, key));
    return tf::Value::Object(std::move(entries));
  }
  std::vector<tf::Value> elements;
  elements.reserve(collection.Size());
  for (const tf::Value& element : collection.Elements()) elements.push_back(change(element, elements.size()));
  return attribute.kind == Kind::kSet ? tf::Value::Set(std::move(elements)) : tf::Value::List(std::move(elements));
}

}  // namespace orbisk::plugin
