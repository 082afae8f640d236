/*
 * Builds the definitions behind attributes and blocks, and answers questions about them. A
 * modifier copies the attribute's definition, changes the copy and wraps it in a new attribute.
 * When a block is made of attributes, its members are sorted and checked, and what follows from
 * them (features, zero value, published form) is worked out once and kept. The functions at the
 * end only read finished definitions, to tell who refuses a blank value, what counts as configured
 * and which default applies.
 */
#include "toolkit/plugin/schema.h"

#include <algorithm>
#include <stdexcept>

#include "base/os.h"
#include "base/text.h"
#include "toolkit/plugin/definition.h"
#include "toolkit/plugin/zero.h"

namespace orbisk::plugin {
namespace {

Attribute Make(Definition definition) { return Attribute(std::make_shared<Definition>(std::move(definition))); }

// The definition comes by value: it is the copy that gets changed. std::type_identity_t keeps the
// value out of deduction, so that Field follows from the member pointer alone and the argument
// converts to it.
template <class Field>
Attribute Changed(Definition definition, Field Definition::* field, std::type_identity_t<Field> value) {
  definition.*field = std::move(value);
  return Make(std::move(definition));
}

Attribute CollectionOf(Kind kind, const Attribute& element) {
  return Make({.kind = kind, .element = std::make_shared<const Definition>(element.definition())});
}

// Includes what lies beneath: a list of blocks with one computed member has kComputed, though the
// list itself is not computed. The recursion ends at a block, whose own features DefineBlock has
// already gathered.
unsigned FeaturesOf(const Definition& attribute) {
  unsigned features = 0;
  if (!attribute.default_value.IsNull() || !attribute.default_variable.empty()) features |= kDefaults;
  if (attribute.state_func) features |= kStateFuncs;
  if (attribute.hash) features |= kHashes;
  if (attribute.computed) features |= kComputed;
  if (attribute.suppressor) features |= kSuppressors;
  if (attribute.force_new) features |= kForceNew;
  if (attribute.element) features |= FeaturesOf(*attribute.element);
  if (attribute.block) features |= attribute.block->definition().features;
  return features;
}

// Of a name given twice the last counts.
std::vector<Block::Member> SortedByName(std::vector<Block::Member> members) {
  // Reversed, the last of a name comes first; the stable sort keeps it ahead of its namesakes, and
  // unique keeps the first of each run. So a=1, b, a=2 turns into a=2, b, a=1, then a=2, a=1, b,
  // and ends as a=2, b. Block::With relies on this.
  std::ranges::reverse(members);
  std::ranges::stable_sort(members, {}, &Block::Member::first);
  members.erase(std::ranges::unique(members, {}, &Block::Member::first).begin(), members.end());
  return members;
}

// A sensitive value is masked wherever a record that holds it is logged, by the record's own table: the field that a
// sensitive row pairs with must be declared Secret() there.
void CheckSecretsMasked(std::string_view name, const Definition& attribute) {
  // Only the attribute's own flag is looked at here. The members of a nested block went through
  // the same check when that block was defined.
  if (!attribute.sensitive) return;
  for (const auto& binding : attribute.fields) {
    if (binding->ShownInText()) {
      throw std::logic_error(
          fmt::format("{} is sensitive, but the record that it pairs with shows its field in logs: "
                      "declare the field Secret()",
                      name));
    }
  }
}

// Sorting comes first: the loop must see each name once, and Find needs the order. An error in a
// row is thrown from here, while the schema is being built.
std::shared_ptr<const Block::Definition> DefineBlock(std::vector<Block::Member> members) {
  Block::Definition block{.members = SortedByName(std::move(members))};
  std::vector<tf::Value::Member> zeros;
  zeros.reserve(block.members.size());
  for (const auto& [name, attribute] : block.members) {
    CheckSecretsMasked(name, attribute.definition());
    block.features |= FeaturesOf(attribute.definition());
    zeros.emplace_back(name, Zero(attribute.definition()));
  }
  block.zero = tf::Value::Object(std::move(zeros));
  block.published = PublishMembers(block.members);
  return std::make_shared<const Block::Definition>(std::move(block));
}

// Any other kind takes the text as it is.
Result<tf::Value> ParseAs(Kind kind, const std::string& text) {
  if (kind == Kind::kInt) return TRY(ParseInt(text));
  if (kind == Kind::kFloat) return TRY(ParseFloat(text));
  if (kind == Kind::kBool) return TRY(ParseBool(text));
  return text;
}

}  // namespace

Attribute::Attribute(std::shared_ptr<Definition> definition) : definition_(std::move(definition)) {}
// A copy shares the definition instead of cloning it. That holds only while nothing writes to a
// definition once an attribute has it, which is why modifiers work on a copy.
Attribute::Attribute(const Attribute& other) = default;
Attribute::Attribute(Attribute&& other) noexcept = default;
Attribute& Attribute::operator=(const Attribute& other) = default;
Attribute& Attribute::operator=(Attribute&& other) noexcept = default;
Attribute::~Attribute() = default;

Attribute Attribute::Required() const { return Changed(*definition_, &Definition::required, true); }
Attribute Attribute::Optional() const { return Changed(*definition_, &Definition::optional, true); }
Attribute Attribute::Computed() const { return Changed(*definition_, &Definition::computed, true); }
Attribute Attribute::EmptyIsUnset() const { return Changed(*definition_, &Definition::empty_is_unset, true); }
Attribute Attribute::ForceNew() const { return Changed(*definition_, &Definition::force_new, true); }
Attribute Attribute::ForceNewIf(bool (*replaces)(const tf::Value& prior, const tf::Value& planned)) const {
  Definition definition = *definition_;
  // Set along with the condition, so that FeaturesOf counts the attribute under kForceNew as it
  // does for a plain ForceNew.
  definition.force_new = true;
  definition.force_new_if = replaces;
  return Make(std::move(definition));
}
Attribute Attribute::Sensitive() const { return Changed(*definition_, &Definition::sensitive, true); }
Attribute Attribute::AsAttribute() const { return Changed(*definition_, &Definition::as_attribute, true); }
Attribute Attribute::MinItems(int64_t count) const { return Changed(*definition_, &Definition::min_items, count); }
Attribute Attribute::MaxItems(int64_t count) const { return Changed(*definition_, &Definition::max_items, count); }

Attribute Attribute::Default(tf::Value value) const {
  return Changed(*definition_, &Definition::default_value, std::move(value));
}

Attribute Attribute::EnvDefault(std::string variable, tf::Value fallback) const {
  // The fallback is stored as the ordinary default, which DefaultOf gives when the variable yields
  // nothing. A later call of Default therefore replaces the fallback and keeps the variable.
  return Changed(*definition_, &Definition::default_variable, std::move(variable)).Default(std::move(fallback));
}

Attribute Attribute::Description(std::string text) const {
  return Changed(*definition_, &Definition::description, std::move(text));
}

Attribute Attribute::Deprecated(std::string message) const {
  return Changed(*definition_, &Definition::deprecation, std::move(message));
}

Attribute Attribute::Validate(tf::Validator validator) const {
  Definition changed = *definition_;
  // Appends, where most modifiers replace: after two calls both validators stand, while a second
  // ConflictsWith leaves only its own keys.
  changed.validators.push_back(std::move(validator));
  return Make(std::move(changed));
}

Attribute Attribute::ConflictsWith(std::vector<std::string> keys) const {
  return Changed(*definition_, &Definition::conflicts_with, std::move(keys));
}

Attribute Attribute::ExactlyOneOf(std::vector<std::string> keys) const {
  return Changed(*definition_, &Definition::exactly_one_of, std::move(keys));
}

Attribute Attribute::AtLeastOneOf(std::vector<std::string> keys) const {
  return Changed(*definition_, &Definition::at_least_one_of, std::move(keys));
}

Attribute Attribute::RequiredWith(std::vector<std::string> keys) const {
  return Changed(*definition_, &Definition::required_with, std::move(keys));
}

Attribute Attribute::StateFunc(std::function<std::string(std::string_view)> normalise) const {
  return Changed(*definition_, &Definition::state_func, std::move(normalise));
}

Attribute Attribute::Suppress(Suppressor suppressor) const {
  return Changed(*definition_, &Definition::suppressor, std::move(suppressor));
}

Attribute Attribute::PageNote(std::string text) const {
  return Changed(*definition_, &Definition::page_note, std::move(text));
}

Attribute Attribute::RefusesBlank(BlankRefusedBy by) const {
  return Changed(*definition_, &Definition::blank_refused_by, std::optional<BlankRefusedBy>(by));
}

// Where this is set, matching in sets goes by its result alone, and computed members that an
// element leaves out get no special treatment.
Attribute Attribute::HashBy(std::function<std::string(const tf::Value&)> identity) const {
  return Changed(*definition_, &Definition::hash, std::move(identity));
}

Attribute Attribute::Bound(std::shared_ptr<const FieldBinding> binding) const {
  Definition changed = *definition_;
  changed.fields.push_back(std::move(binding));
  return Make(std::move(changed));
}

void Attribute::SkipsOnlyOptionals() {
  throw std::logic_error("only an optional value, not a block, can be absent, and so skipped when absent");
}

Block::Block() : Block(std::vector<Member>()) {}
Block::Block(std::initializer_list<Member> members) : Block(std::vector<Member>(members)) {}
Block::Block(std::vector<Member> members) : definition_(DefineBlock(std::move(members))) {}

Block Block::With(const Block& more) const {
  std::vector<Member> members = definition_->members;
  // The further members go last, because SortedByName keeps the last of a name: {a, b} with {b, c}
  // gives a, the second b, and c.
  members.insert(members.end(), more.definition_->members.begin(), more.definition_->members.end());
  return Block(std::move(members));
}

// Searches by halves, which needs the order that DefineBlock gives the members. Null for an
// unknown name; otherwise the pointer is into this definition and lasts no longer than it.
const Block::Member* Block::Definition::Find(std::string_view name) const {
  const auto found = std::ranges::lower_bound(members, name, std::less<>(), &Member::first);
  return found != members.end() && found->first == name ? &*found : nullptr;
}

// Nothing if the row names no refuser and none of its fields is read present. Without RefusesBlank
// the answer starts at kCreate, and one present field with Keep::kNever raises it to kApply for
// good: of two such fields, one that keeps its value and one that never does, the result is kApply
// in either order. With RefusesBlank its choice stands, and the fields add only `after_a_read`.
std::optional<BlankRefusal> BlankRefusalOf(const Definition& attribute) {
  std::optional<BlankRefusal> refusal;
  if (attribute.blank_refused_by) refusal = BlankRefusal{.by = *attribute.blank_refused_by};
  for (const auto& binding : attribute.fields) {
    if (!binding->Present()) continue;
    if (!refusal) refusal = BlankRefusal{.by = Attribute::BlankRefusedBy::kCreate};
    if (!attribute.blank_refused_by && binding->Keeps() == Keep::kNever)
      refusal->by = Attribute::BlankRefusedBy::kApply;
    refusal->after_a_read = refusal->after_a_read || binding->CheckedAfterRead();
  }
  return refusal;
}

// The names are views into the block's definition, so a copy of the block must outlive the result.
std::vector<std::pair<std::string_view, BlankRefusal>> BlankRefusedRows(const Block& block) {
  std::vector<std::pair<std::string_view, BlankRefusal>> rows;
  for (const auto& [name, attribute] : block.definition().members) {
    if (const auto refusal = BlankRefusalOf(attribute.definition())) rows.emplace_back(name, *refusal);
  }
  return rows;
}

Attribute String() { return Make({.kind = Kind::kString}); }
Attribute Int() { return Make({.kind = Kind::kInt}); }
Attribute Float() { return Make({.kind = Kind::kFloat}); }
Attribute Bool() { return Make({.kind = Kind::kBool}); }
Attribute ObjectOf(const Block& block) { return Make({.kind = Kind::kObject, .block = block}); }
Attribute ListOf(const Attribute& element) { return CollectionOf(Kind::kList, element); }
Attribute SetOf(const Attribute& element) { return CollectionOf(Kind::kSet, element); }
Attribute MapOf(const Attribute& element) { return CollectionOf(Kind::kMap, element); }
// A block becomes an element of object kind, so a list of blocks is a list whose element has a
// block. IsNestedBlock and IsConfigured recognise it by that.
Attribute ListOf(const Block& element) { return ListOf(ObjectOf(element)); }
Attribute SetOf(const Block& element) { return SetOf(ObjectOf(element)); }

// True if at least one of the given features occurs in the attribute or beneath it, so a caller
// can pass over a whole subtree that has none.
bool Uses(const Definition& attribute, unsigned features) { return (FeaturesOf(attribute) & features) != 0; }

bool IsComputedOnly(const Definition& attribute) {
  return attribute.computed && !attribute.optional && !attribute.required;
}

// Looks through one level of element only: a list of blocks is one, a list of lists of blocks is
// not.
bool IsNestedBlock(const Definition& attribute) {
  if (attribute.as_attribute || IsComputedOnly(attribute)) return false;
  return attribute.block || (attribute.element && attribute.element->block);
}

// Whether a value counts as given. An empty list of blocks does not, since it looks the same as
// writing no block at all; an empty list of strings does, and so does an empty list of blocks
// published as an attribute. An unknown value counts whatever its kind, because its size says
// nothing yet.
bool IsConfigured(const Definition& attribute, const tf::Value& value) {
  if (value.IsNull() || (attribute.empty_is_unset && value == "")) return false;
  const bool no_blocks = attribute.element && attribute.element->block && !attribute.as_attribute && value.Size() == 0;
  return value.IsUnknown() || !no_blocks;
}

// The environment is read at each call, not when the schema is built. A text that does not parse,
// such as "abc" for an Int, is an error that names the variable, and does not fall back to the
// default.
Result<tf::Value> DefaultOf(const Definition& attribute) {
  const std::string text = attribute.default_variable.empty() ? "" : os::GetEnv(attribute.default_variable);
  if (text.empty()) return attribute.default_value;
  return ParseAs(attribute.kind, text).Wrap("environment variable {}", attribute.default_variable);
}

}  // namespace orbisk::plugin
