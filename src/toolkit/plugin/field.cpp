#include "toolkit/plugin/field.h"

#include <algorithm>
#include <span>

#include "base/text.h"
#include "base/validation.h"
#include "toolkit/plugin/definition.h"
#include "toolkit/plugin/resource_data.h"
#include "toolkit/value/set_element.h"

namespace orbisk::plugin {
namespace {

// The block of a list or set of blocks, or of an object.
const Block* NestedBlock(const Definition& attribute) {
  if (attribute.element && attribute.element->block) return &*attribute.element->block;
  return attribute.block ? &*attribute.block : nullptr;
}

const FieldBinding* BindingOf(const Definition& attribute, const std::type_info& type) {
  for (const auto& binding : attribute.fields) {
    if (binding->Serves(type)) return binding.get();
  }
  return nullptr;
}

const Definition& Member(const Block& block, std::string_view key) {
  const Block::Member* member = block.definition().Find(key);
  if (!member) throw std::logic_error(fmt::format("the schema has no attribute {}", key));
  return member->second.definition();
}

// A text with the prefix, which an empty one and one that has it already are without change. The prefix alone names
// nothing, and is empty.
tf::Value Prefixed(tf::Value value, std::string_view prefix) {
  if (prefix.empty() || value.kind() != tf::Value::Kind::kString) return value;
  if (value.String() == prefix) return tf::Value(std::string());
  const std::string& text = value.String();
  if (text.empty() || text.starts_with(prefix)) return value;
  return tf::Value(fmt::format("{}{}", prefix, text));
}

// A row's field, found at its offset in the record.
class MemberBinding final : public FieldBinding {
 public:
  MemberBinding(const std::type_info& record, size_t offset, const field::Codec& codec, FieldRules rules,
                const record::Type* (*table)())
      : FieldBinding(record, rules), offset_(offset), codec_(codec), table_(table) {}

  tf::Value Get(const void* record, const Block* block) const override {
    return Prefixed(codec_.get(static_cast<const char*>(record) + offset_, block), Prefix());
  }

  void Put(void* record, const tf::Value& value, const Block* block) const override {
    codec_.put(static_cast<char*>(record) + offset_, Prefixed(value, Prefix()), block);
  }

  bool ShownInText() const override {
    const record::Type* table = table_();
    return table && record::ShownInText(*table, offset_);
  }

  bool HasTable() const override { return table_() != nullptr; }

  std::vector<record::RuleSaid> Rules() const override {
    const record::Type* table = table_();
    return table ? record::RulesOf(*table, offset_) : std::vector<record::RuleSaid>();
  }

  bool ChecksInside() const override {
    const record::Type* table = table_();
    return table && record::ChecksGoInto(*table, offset_);
  }

  std::optional<record::FieldAt> Checked() const override {
    const record::Type* table = table_();
    return table ? record::FieldAtOffset(*table, offset_) : std::nullopt;
  }

 private:
  size_t offset_;
  const field::Codec& codec_;
  const record::Type* (*table_)();
};

// A value worked out from the record, which is never read back.
class DerivedBinding final : public FieldBinding {
 public:
  DerivedBinding(const std::type_info& record, void (*derive)(), field::Deriving call)
      : FieldBinding(record, {.way = Only::kToState}), derive_(derive), call_(call) {}

  tf::Value Get(const void* record, const Block*) const override { return call_(derive_, record); }
  void Put(void*, const tf::Value&, const Block*) const override {}

 private:
  void (*derive_)();
  field::Deriving call_;
};

}  // namespace

namespace field {

ORBISK_FIELD_CODECS();

std::shared_ptr<const FieldBinding> BindMember(const std::type_info& record, size_t offset, const Codec& codec,
                                               FieldRules rules, const record::Type* (*table)()) {
  if (!rules.prefix.empty() && &codec != &kCodec<std::string> && &codec != &kCodec<std::optional<std::string>>)
    throw std::logic_error(fmt::format("the prefix {} is for a text, and the field is not one", rules.prefix));
  return std::make_shared<const MemberBinding>(record, offset, codec, rules, table);
}

std::shared_ptr<const FieldBinding> BindDerived(const std::type_info& record, void (*derive)(), Deriving call) {
  return std::make_shared<const DerivedBinding>(record, derive, call);
}

}  // namespace field

void PutFields(const Block& block, const tf::Value& object, const std::type_info& type, void* record) {
  for (const auto& [name, attribute] : block.definition().members) {
    const FieldBinding* binding = BindingOf(attribute.definition(), type);
    if (binding && binding->ToRecord()) binding->Put(record, object[name], NestedBlock(attribute.definition()));
  }
}

std::vector<tf::Value::Member> GetFields(const Block& block, const std::type_info& type, const void* record) {
  std::vector<tf::Value::Member> members;
  for (const auto& [name, attribute] : block.definition().members) {
    const FieldBinding* binding = BindingOf(attribute.definition(), type);
    if (binding && binding->ToState()) {
      members.emplace_back(name, binding->Get(record, NestedBlock(attribute.definition())));
    }
  }
  return members;
}

namespace {

void AddBoundRecords(const Block& block, std::vector<const std::type_info*>& out) {
  for (const auto& [name, attribute] : block.definition().members) {
    for (const auto& binding : attribute.definition().fields) {
      const auto same = [&](const std::type_info* seen) { return *seen == binding->Record(); };
      if (binding->ToRecord() && std::ranges::none_of(out, same)) out.push_back(&binding->Record());
    }
    if (const Block* nested = NestedBlock(attribute.definition())) AddBoundRecords(*nested, out);
  }
}

void AddBoundFields(const Block& block, std::vector<std::string>& out) {
  for (const auto& [name, attribute] : block.definition().members) {
    for (const auto& binding : attribute.definition().fields) {
      const std::optional<record::FieldAt> field = binding->ToRecord() ? binding->Checked() : std::nullopt;
      if (!field) continue;
      std::string named = fmt::format("{}.{}", record::NameOf(binding->Record()), field->member);
      if (std::ranges::find(out, named) == out.end()) out.push_back(std::move(named));
    }
    if (const Block* nested = NestedBlock(attribute.definition())) AddBoundFields(*nested, out);
  }
}

}  // namespace

std::vector<const std::type_info*> BoundRecords(const Block& block) {
  std::vector<const std::type_info*> records;
  AddBoundRecords(block, records);
  return records;
}

std::vector<std::string> BoundFields(const Block& block) {
  std::vector<std::string> fields;
  AddBoundFields(block, fields);
  return fields;
}

std::vector<std::string_view> PresentFields(const Block& block, const std::type_info& type) {
  std::vector<std::string_view> keys;
  for (const auto& [name, attribute] : block.definition().members) {
    const FieldBinding* binding = BindingOf(attribute.definition(), type);
    if (binding && binding->Present()) keys.push_back(name);
  }
  return keys;
}

namespace {

// The type of a field's value inside any optionals.
const record::Type& Held(const record::Type& type) {
  return type.kind == record::Kind::kOptional ? Held(type.element()) : type;
}

// Whether every value that the configuration sets in the block is known, but those of its nested blocks, which their
// own findings depend on. A block that the configuration leaves out holds nothing unknown.
bool Settled(const Block& block, const tf::Value& config) {
  if (config.IsUnknown()) return false;
  for (const auto& [name, attribute] : block.definition().members) {
    if (!NestedBlock(attribute.definition()) && !config[name].IsWhollyKnown()) return false;
  }
  return true;
}

// Whether a row of the block carries a field of the record into it.
bool Serves(const Block& block, const std::type_info& type) {
  return std::ranges::any_of(block.definition().members, [&](const auto& member) {
    const FieldBinding* binding = BindingOf(member.second.definition(), type);
    return binding && binding->ToRecord();
  });
}

class FindingWalk {
 public:
  // `into_held`: the findings of the records that a record holds are looked for too (IntoHeld).
  FindingWalk(std::vector<Finding>& out, bool into_held) : out_(out), into_held_(into_held) {}

  // `table` is the record's, where it is known.
  void Record(const Block& block, const std::type_info& type, const record::Type* table, const FieldErrors& errors,
              const tf::Value& config, const std::string& at) {
    // A check of the record may read any of its values; one of a nested block reads only that block's.
    const bool settled = Settled(block, config);
    if (settled && !errors.message.empty()) Found(at, errors);
    for (const auto& [name, finding] : errors.nested) {
      for (const auto& [attribute_name, attribute] : block.definition().members) {
        const FieldBinding* binding = BindingOf(attribute.definition(), type);
        const auto checked = binding && binding->ToRecord() ? binding->Checked() : std::nullopt;
        if (!checked || checked->name != name || (!settled && !NestedBlock(attribute.definition()))) continue;
        Attribute(attribute.definition(), Held(*checked->type), finding, config[attribute_name],
                  at.empty() ? attribute_name : fmt::format("{}.{}", at, attribute_name));
      }
    }
    if (into_held_ && table) IntoHeld(block, type, *table, errors, config, at);
  }

 private:
  // A request that wraps the record which the rows make: the findings filed under a field that holds such records,
  // and that no row carries itself, are named as if each record that it holds were refused itself.
  void IntoHeld(const Block& block, const std::type_info& type, const record::Type& table, const FieldErrors& errors,
                const tf::Value& config, const std::string& at) {
    for (const record::HeldRecord& held : record::HeldRecords(table)) {
      const std::type_info& inner = *held.record->identity;
      if (!Serves(block, inner) || (!held.name.empty() && Carried(block, type, held.name))) continue;
      if (held.name.empty()) {  // Embedded: filed as the holder's own, whose message is the holder's.
        Record(block, inner, held.record, {.nested = errors.nested}, config, at);
        continue;
      }
      const auto found = errors.nested.find(std::string(held.name));
      if (found == errors.nested.end()) continue;
      if (!held.list) {
        Record(block, inner, held.record, found->second, config, at);
        continue;
      }
      for (const auto& [index, element] : found->second.nested) Record(block, inner, held.record, element, config, at);
    }
  }

  // Whether a row of the block carries the field of the record that is filed under that name.
  static bool Carried(const Block& block, const std::type_info& type, std::string_view name) {
    return std::ranges::any_of(block.definition().members, [&](const auto& member) {
      const FieldBinding* binding = BindingOf(member.second.definition(), type);
      const auto checked = binding && binding->ToRecord() ? binding->Checked() : std::nullopt;
      return checked && checked->name == name;
    });
  }

  void Attribute(const Definition& attribute, const record::Type& held, const FieldErrors& errors,
                 const tf::Value& config, const std::string& at) {
    if (config.IsUnknown()) return;  // A list of blocks, such as a dynamic one, not yet known.
    const Block* nested = NestedBlock(attribute);
    const auto elements = config.Elements();  // None for null.
    if (nested && held.kind == record::Kind::kRecord) {
      Record(*nested, *held.identity, &held, errors, elements.empty() ? tf::Value() : elements.front(), at);
      return;
    }
    if (!errors.message.empty()) Found(at, errors);
    const bool of_records =
        nested && held.kind == record::Kind::kList && Held(held.element()).kind == record::Kind::kRecord;
    for (const auto& [index, finding] : errors.nested) {
      if (!of_records) {
        // A map's key as a configuration writes it.
        const std::string key = attribute.kind == Kind::kMap ? Quote(index) : index;
        if (!finding.empty()) Found(fmt::format("{}[{}]", at, key), finding);
        continue;
      }
      const auto position = ParseInt(index);
      const bool within = position.ok() && *position >= 0 && static_cast<size_t>(*position) < elements.size();
      const tf::Value& element_config = within ? elements[*position] : tf::Value();
      const record::Type& element_type = Held(held.element());
      if (!within || attribute.kind != Kind::kSet) {
        Record(*nested, *element_type.identity, &element_type, finding, element_config,
               fmt::format("{}[{}]", at, index));
        continue;
      }
      // An element of a set is named once its findings are known, by a member that none of them is of.
      const size_t first = out_.size();
      Record(*nested, *element_type.identity, &element_type, finding, element_config, std::string(kElement));
      NameElement(first, at, *nested, elements, static_cast<size_t>(*position));
    }
  }

  // What stands for an element of a set in the findings' attributes until it is named.
  static constexpr std::string_view kElement = "\x01";

  // Names the element in the findings from `first` on, which begin with kElement, leaving out of its name the members
  // that they are of.
  void NameElement(size_t first, const std::string& at, const Block& block, std::span<const tf::Value> elements,
                   size_t position) {
    std::vector<std::string_view> refused;
    for (size_t i = first; i < out_.size(); ++i) {
      const std::string_view rest = std::string_view(out_[i].attribute).substr(kElement.size());
      if (rest.starts_with('.')) refused.push_back(rest.substr(1, rest.find_first_of(".[", 1) - 1));
    }
    const std::string element = tf::ElementOfSet(at, *block.definition().published, elements, position, refused);
    for (size_t i = first; i < out_.size(); ++i) out_[i].attribute.replace(0, kElement.size(), element);
  }

  // A finding with words, or else the text of those beneath it.
  void Found(const std::string& at, const FieldErrors& finding) {
    const std::string& words = !finding.warned.empty() ? finding.warned : finding.message;
    out_.push_back({.attribute = at, .message = words.empty() ? finding.Text() : words, .paired = finding.paired});
  }

  std::vector<Finding>& out_;
  bool into_held_;
};

}  // namespace

namespace {

std::vector<Finding> FindingsIn(const Block& block, const std::type_info& type, const record::Type* table,
                                const FieldErrors& errors, const tf::Value& config) {
  std::vector<Finding> findings;
  FindingWalk(findings, table != nullptr).Record(block, type, table, errors, config, "");
  // A pair's refusal is told at the member that it refuses.
  if (std::ranges::any_of(findings, [](const Finding& finding) { return !finding.paired; })) {
    std::erase_if(findings, [](const Finding& finding) { return finding.paired; });
  }
  return findings;
}

}  // namespace

std::vector<Finding> FindingsAt(const Block& block, const std::type_info& type, const FieldErrors& errors,
                                const tf::Value& config) {
  return FindingsIn(block, type, nullptr, errors, config);
}

Error NamingRefusedValues(const Block& block, const Error& error, const tf::Value& values, CheckedBy checked_by) {
  const auto* refused = error.As<RefusedFields>();
  if (!refused || !error.Attribute().empty()) return error;
  std::vector<std::pair<std::string, std::string>> named;
  for (Finding& finding : FindingsIn(block, *refused->record, refused->table, refused->findings, values)) {
    if (!finding.attribute.empty()) named.emplace_back(std::move(finding.attribute), std::move(finding.message));
  }
  return RefusalNaming(error, named, checked_by);
}

tf::Value ObjectFromFields(const Block& block, const std::type_info& type, const void* record) {
  return tf::Value::Object(GetFields(block, type, record));
}

Status ResourceData::SetFields(const std::type_info& type, const void* record) {
  for (const auto& [name, attribute] : Declared().definition().members) {
    const FieldBinding* binding = BindingOf(attribute.definition(), type);
    if (!binding || !binding->ToState()) continue;
    const tf::Value value = binding->Get(record, NestedBlock(attribute.definition()));
    if (!(value.IsNull() && binding->SkipsAbsent())) TRY(Set(name, value));
  }
  return {};
}

Status ResourceData::SetFieldLists(std::string_view key, const std::type_info& type, size_t count,
                                   const std::function<const void*(size_t)>& element) {
  const Block* block = NestedBlock(Member(Declared(), key));
  if (!block) return Errorf("{} is not a list of blocks", key);
  std::vector<tf::Value> objects;
  objects.reserve(count);
  for (size_t i = 0; i < count; ++i) objects.push_back(ObjectFromFields(*block, type, element(i)));
  return Set(key, tf::Value::List(std::move(objects)));
}

void ResourceView::PutOverFields(const std::type_info& type, const void* current, void* wanted) const {
  const Block& declared = Declared();
  const tf::Value object = Get("");
  for (const auto& [name, attribute] : declared.definition().members) {
    const FieldBinding* binding = BindingOf(attribute.definition(), type);
    if (!binding || !binding->ToRecord()) continue;
    const Block* block = NestedBlock(attribute.definition());
    binding->Put(wanted, object[name], block);
    const Keep keep = binding->Keeps();
    if (keep == Keep::kNever || !binding->Get(wanted, block).IsZero()) continue;
    if (keep == Keep::kZero || !HasChange(name)) binding->Put(wanted, binding->Get(current, block), block);
  }
}

std::vector<std::string_view> ResourceView::ChangedFieldsOf(const std::type_info& type) const {
  std::vector<std::string_view> keys;
  for (const auto& [name, attribute] : Declared().definition().members) {
    if (BindingOf(attribute.definition(), type) && HasChange(name)) keys.push_back(name);
  }
  return keys;
}

void ResourceView::KeepUnplannedFields(const std::type_info& type, const void* current, void* wanted,
                                       std::initializer_list<std::string_view> keys) const {
  for (std::string_view key : keys) {
    const Definition& attribute = Member(Declared(), key);
    const FieldBinding* binding = BindingOf(attribute, type);
    if (!binding) throw std::logic_error(fmt::format("{} names no field of the record", key));
    const Block* block = NestedBlock(attribute);
    if (binding->Get(wanted, block).IsZero() && !HasChange(key))
      binding->Put(wanted, binding->Get(current, block), block);
  }
}

}  // namespace orbisk::plugin
