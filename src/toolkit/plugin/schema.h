// Plugin-style schemas, one line for each attribute, which also names the record field that it pairs with
// (field.h):
//
//   {"zone", String().Required().Validate(IsNotBlank).Field(&ZoneCreate::Zone)},
//   {"masters", SetOf(String()).Optional().Field(&ZoneCreate::Masters)},
//   {"tsig_key", ListOf({{"name", String().Required()}}).Optional().MaxItems(1)},
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/plugin/field.h"
#include "toolkit/value/validators.h"
#include "toolkit/value/value.h"

namespace orbisk::plugin {

class ResourceView;

// One difference between the prior state and the wanted value. A value that is absent reads "".
struct Difference {
  std::string_view key;  // "rule.0.name", or "rule.#" for a count.
  std::string_view old_text;
  std::string_view new_text;
  const ResourceView& data;
};

// True keeps the prior value.
using Suppressor = std::function<bool(const Difference&)>;

// A value: each modifier gives a changed copy, so an attribute can be shared and varied.
class [[nodiscard]] Attribute {
 public:
  Attribute Required() const;
  Attribute Optional() const;
  Attribute Computed() const;
  Attribute ForceNew() const;
  // Only the changes for which `replaces` holds force a new object; the others are planned in place. It is asked of
  // a planned value not yet known too, which it may leave to the update to refuse once known.
  Attribute ForceNewIf(bool (*replaces)(const tf::Value& prior, const tf::Value& planned)) const;
  Attribute Sensitive() const;
  Attribute Default(tf::Value value) const;

  // For a computed text: a configured "" leaves the value to the provider, as null does.
  Attribute EmptyIsUnset() const;

  // The variable's value if it is set and not empty, else the fallback. It satisfies Required.
  Attribute EnvDefault(std::string variable, tf::Value fallback = {}) const;

  Attribute Description(std::string text) const;
  Attribute Deprecated(std::string message) const;
  Attribute MinItems(int64_t count) const;
  Attribute MaxItems(int64_t count) const;

  // Publishes a list or set of blocks as an attribute of object type.
  Attribute AsAttribute() const;

  // Each call adds one.
  Attribute Validate(tf::Validator validator) const;

  // Dotted keys from the top of the resource.
  Attribute ConflictsWith(std::vector<std::string> keys) const;
  Attribute ExactlyOneOf(std::vector<std::string> keys) const;
  Attribute AtLeastOneOf(std::vector<std::string> keys) const;
  Attribute RequiredWith(std::vector<std::string> keys) const;

  // The form in which a configured text is planned and stored.
  Attribute StateFunc(std::function<std::string(std::string_view)> normalise) const;

  Attribute Suppress(Suppressor suppressor) const;

  // What its reference page says of a change of it that a plan does not show, as where a suppressor hides a value
  // that takes effect with another change. It tells the whole of what a change does: the page does not add that a
  // change replaces the object. The page alone carries it.
  Attribute PageNote(std::string text) const;

  // Who refuses its value before any request where the callback's getter finds none of it (0, an empty text or
  // collection), as "value not found" (core/getters.h): for the page, which says that the apply, or the create alone,
  // takes only a value that is not zero, or not empty. A row whose field GetRecord reads present says it so too.
  // kApply: the create, and an update that changes it. kEveryUpdate: the create and every update, whatever it changes,
  // as where every update sends the whole record. kCreate: the create alone.
  enum class BlankRefusedBy : uint8_t { kApply, kCreate, kEveryUpdate };
  Attribute RefusesBlank(BlankRefusedBy by = BlankRefusedBy::kApply) const;

  // Set elements with equal results are the same element.
  Attribute HashBy(std::function<std::string(const tf::Value& element)> identity) const;

  // The record field that this attribute pairs with. Each call adds one, of another record.
  template <class Record, class T>
  Attribute Field(T Record::* field, Only way = Only::kBoth) const {
    return Field(field, FieldRules{.way = way});
  }
  template <class Record, class T>
  Attribute Field(T Record::* field, FieldRules rules) const {
    if (rules.skip_absent && (!field::IsOptional<T>::value || field::kIsOptionalRecord<T>)) SkipsOnlyOptionals();
    return Bound(
        field::BindMember(typeid(Record), field::OffsetOf(field), field::kCodec<T>, rules, &field::TableOf<Record>));
  }
  // A value worked out from the record, for the state only.
  template <class Record>
  Attribute Field(tf::Value (*derive)(const Record&)) const {
    return Bound(field::BindDerived(typeid(Record), reinterpret_cast<void (*)()>(derive), &field::Derive<Record>));
  }
  Attribute Bound(std::shared_ptr<const FieldBinding> binding) const;

  struct Definition;
  explicit Attribute(std::shared_ptr<Definition> definition);
  const Definition& definition() const { return *definition_; }

  // Out of line, so that a schema's rows do not each compile the release of a shared definition.
  Attribute(const Attribute& other);
  Attribute(Attribute&& other) noexcept;
  Attribute& operator=(const Attribute& other);
  Attribute& operator=(Attribute&& other) noexcept;
  ~Attribute();

 private:
  [[noreturn]] static void SkipsOnlyOptionals();

  std::shared_ptr<Definition> definition_;
};

// Named attributes. Immutable; copies share everything, so a shape that recurs is built once.
class Block {
 public:
  using Member = std::pair<std::string, Attribute>;

  Block();
  Block(std::initializer_list<Member> members);
  explicit Block(std::vector<Member> members);

  // This block with further attributes, which replace any of the same name.
  [[nodiscard]] Block With(const Block& more) const;

  struct Definition;
  const Definition& definition() const { return *definition_; }

 private:
  std::shared_ptr<const Definition> definition_;
};

// Who refuses a blank value of an attribute (0, an empty text or collection, or none) as "value not found"
// (core/getters.h): the row's RefusesBlank, or else GetRecord, of a field that it reads present. Where every such field
// keeps its current value while the plan leaves it zero (Keep), an update takes a blank value: only the create refuses
// it. `after_a_read` where the callback reads something before it builds the record.
struct BlankRefusal {
  Attribute::BlankRefusedBy by = Attribute::BlankRefusedBy::kApply;
  bool after_a_read = false;
};
std::optional<BlankRefusal> BlankRefusalOf(const Attribute::Definition& attribute);

// The attributes at the top of the block that refuse a blank value (BlankRefusalOf), in the order of their names.
std::vector<std::pair<std::string_view, BlankRefusal>> BlankRefusedRows(const Block& block);

Attribute String();
Attribute Int();
Attribute Float();
Attribute Bool();
Attribute ListOf(const Attribute& element);
Attribute SetOf(const Attribute& element);
Attribute MapOf(const Attribute& element);
Attribute ListOf(const Block& element);
Attribute SetOf(const Block& element);

}  // namespace orbisk::plugin
