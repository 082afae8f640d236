#include <fmt/format.h>

#include <algorithm>

#include "toolkit/plugin/definition.h"
#include "toolkit/plugin/refused.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::plugin {
namespace {

tf::Type TypeOf(const Definition& attribute) {
  using enum tf::Type::Kind;
  const auto element = attribute.element ? std::make_shared<const tf::Type>(TypeOf(*attribute.element)) : nullptr;
  switch (attribute.kind) {
    case Kind::kString:
      return {.kind = kString};
    case Kind::kInt:
    case Kind::kFloat:
      return {.kind = kNumber};
    case Kind::kBool:
      return {.kind = kBool};
    case Kind::kList:
      return {.kind = kList, .element = element};
    case Kind::kSet:
      return {.kind = kSet, .element = element};
    case Kind::kMap:
      return {.kind = kMap, .element = element};
    case Kind::kObject:
      break;
  }
  return {.kind = kObject, .object = attribute.block->definition().published};
}

std::shared_ptr<const tf::AcceptedValues> AcceptedOf(const std::vector<tf::Validator>& validators) {
  for (const tf::Validator& validator : validators) {
    if (auto accepted = tf::AcceptedBy(validator)) return accepted;
  }
  return nullptr;
}

// The values that the schema's own check accepts, which the page lists.
struct Listed {
  std::shared_ptr<const tf::AcceptedValues> values;
  bool of_elements = false;
};

// Whether the schema's own check takes no value that the choices leave out: the page has said them then.
bool AcceptedAlready(const Listed& listed, const record::RuleSaid& rule) {
  if (!listed.values || listed.values->ignore_case || listed.of_elements != rule.of_elements) return false;
  return std::ranges::all_of(listed.values->values, [&](const std::string& value) {
    return std::ranges::count(rule.choices, fmt::format("'{}'", value)) + std::ranges::count(rule.choices, value) > 0;
  });
}

using Bindings = std::vector<std::shared_ptr<const FieldBinding>>;

// What a getter refuses of a value of the attribute's kind that it finds none of (RefusesBlank).
record::RuleSaid BlankRefused(bool number) {
  const BlankWords words = BlankWordsOf(number);
  record::RuleSaid rule{.words = std::string(words.taken)};
  rule.asked = {.words = rule.words, .blank = record::Asked::Blank::kRefused, .blank_word = words.blank};
  return rule;
}

// What the callback's getter refuses of the value (RefusesBlank), and whether it is a number.
struct Getter {
  std::optional<Attribute::BlankRefusedBy> refuses;
  bool number = false;
  // Of a field read present that the callback reads after a request: what that request reads (FieldRules::read_first).
  std::string_view read_first;
  std::string_view prefix;  // Of that field (FieldRules::prefix).
};

// Where the value is checked only after a read, what that read reads.
void ReadFirst(tf::MemberPage::Asked& asked, std::string_view read_first) {
  asked.after_a_read = asked.after_a_read || !read_first.empty();
  if (asked.read_first.empty()) asked.read_first = std::string(read_first);
}

// What the platform's IDs of the value's kind begin with, where a row carries it into a record with it
// (FieldRules::prefix): the record holds the prefix alone as an empty value, and a check that refuses a blank one
// refuses it too.
std::string_view PrefixOf(const Bindings& bindings, const Getter& getter) {
  if (!getter.prefix.empty()) return getter.prefix;
  for (const auto& binding : bindings) {
    if (!binding->Prefix().empty()) return binding->Prefix();
  }
  return {};
}

// What the records of the rows that carry the value into them ask of it, and what the callback's getter refuses,
// joined into one phrase.
tf::MemberPage::Asked AskedOf(const Getter& getter, const Bindings& bindings, const Listed& listed) {
  tf::MemberPage::Asked asked;
  std::vector<record::RuleSaid> rules;
  if (getter.refuses) {
    rules.push_back(BlankRefused(getter.number));
    asked.by_create = *getter.refuses == Attribute::BlankRefusedBy::kCreate;
    ReadFirst(asked, getter.read_first);
  }
  bool by_create = true;  // Whether only records that the create alone sends ask what the rules say.
  for (const auto& binding : bindings) {
    for (record::RuleSaid& rule : binding->Rules()) {
      if (AcceptedAlready(listed, rule)) continue;
      // A blank value is never carried, and so never refused.
      if (binding->BlankIsUnset() && rule.asked.blank == record::Asked::Blank::kRefused) continue;
      if (rule.words.empty()) asked.unsaid = true;
      ReadFirst(asked, binding->ReadFirst());
      by_create = by_create && binding->CheckedByCreate();
      if (rule.asked.condition.empty()) rule.asked.condition = std::string(binding->MadeWhere());
      rules.push_back(std::move(rule));
    }
  }
  if (!getter.refuses && !rules.empty()) asked.by_create = by_create;
  const bool refuses_blank = std::ranges::any_of(
      rules, [](const record::RuleSaid& rule) { return rule.asked.blank == record::Asked::Blank::kRefused; });
  asked.taken = record::AskedOf(std::move(rules));
  if (const std::string_view prefix = PrefixOf(bindings, getter); refuses_blank && !prefix.empty()) {
    asked.taken += fmt::format(", and reads the prefix `{}` alone as empty", prefix);
  }
  return asked;
}

// Whether the records that the row's field holds go unchecked into the request: the record that holds them checks
// nothing inside them.
bool UncheckedInside(const Definition& attribute) {
  if (!attribute.block && !(attribute.element && attribute.element->block)) return false;
  bool holds = false;
  for (const auto& binding : attribute.fields) {
    if (!binding->ToRecord() || !binding->HasTable()) continue;
    if (binding->ChecksInside()) return false;
    holds = true;
  }
  return holds;
}

// Null, as for most members, unless the page has something to say.
std::shared_ptr<const tf::MemberPage> PageOf(const Definition& attribute) {
  tf::MemberPage page{.replaces = attribute.force_new, .note = attribute.page_note};
  page.accepted = AcceptedOf(attribute.validators);
  if (!page.accepted && attribute.element) {
    page.accepted = AcceptedOf(attribute.element->validators);
    page.accepted_of_elements = page.accepted != nullptr;
  }
  Bindings checked;
  if (!IsComputedOnly(attribute)) {  // Nobody sets a value that only the platform gives.
    std::ranges::copy_if(attribute.fields, std::back_inserter(checked),
                         [](const auto& binding) { return binding->ToRecord() && binding->HasTable(); });
  }
  page.unchecked_inside = UncheckedInside(attribute);
  Getter getter{.number = attribute.kind == Kind::kInt || attribute.kind == Kind::kFloat};
  if (const auto refusal = BlankRefusalOf(attribute)) {
    getter.refuses = refusal->by;
    for (const auto& binding : attribute.fields) {
      if (!binding->Present()) continue;
      if (getter.read_first.empty()) getter.read_first = binding->ReadFirst();
      if (getter.prefix.empty()) getter.prefix = binding->Prefix();
    }
  }
  const bool refuses_blank = getter.refuses.has_value();
  if (!page.replaces && !page.accepted && page.note.empty() && checked.empty() && !page.unchecked_inside &&
      !refuses_blank) {
    return nullptr;
  }
  if (!checked.empty() || refuses_blank) {
    page.asked = [getter, checked = std::move(checked), listed = Listed{page.accepted, page.accepted_of_elements}] {
      return AskedOf(getter, checked, listed);
    };
  }
  return std::make_shared<const tf::MemberPage>(std::move(page));
}

tf::MemberSchema PublishMember(const std::string& name, const Definition& attribute) {
  tf::MemberSchema member{.name = name,
                          .type = TypeOf(attribute),
                          .description = attribute.description,
                          .is_block = IsNestedBlock(attribute),
                          .deprecated = !attribute.deprecation.empty(),
                          .page = PageOf(attribute)};
  if (member.is_block) {
    member.min_items = attribute.required ? std::max<int64_t>(attribute.min_items, 1) : 0;
    member.max_items = attribute.max_items;
    return member;
  }
  // Terraform would insist on a required attribute even where the environment supplies it.
  member.required = attribute.required && attribute.default_variable.empty();
  member.optional = !member.required && !IsComputedOnly(attribute);
  member.computed = attribute.computed;
  member.sensitive = attribute.sensitive;
  return member;
}

}  // namespace

std::shared_ptr<const tf::BlockSchema> PublishMembers(const std::vector<Block::Member>& members) {
  auto block = std::make_shared<tf::BlockSchema>();
  block->members.reserve(members.size());
  for (const auto& [name, attribute] : members) block->members.push_back(PublishMember(name, attribute.definition()));
  return block;
}

tf::Schema Publish(const Block& block) { return {.block = block.definition().published}; }

}  // namespace orbisk::plugin
