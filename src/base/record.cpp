/*
 * Builds the layout of a record from its declared fields, and answers questions about values and
 * rules through such descriptions. MakeLayout lifts the members of embedded records into the outer
 * one, settles which member owns each key and then indexes the keys. Equality and emptiness are
 * decided by a type's kind, going down through items and fields. The functions on rules walk the
 * same declarations without any value, and differ in which fields they enter.
 */
#include "base/record.h"

#include <cxxabi.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>

#include "base/record_layout.h"

namespace orbisk::record {
namespace {

// An embedded record's members are lifted with their offsets added and one level more of depth: a
// member at offset 8, depth 0, in a record embedded at 16 ends up at 24, depth 1. The inner layout
// has dropped its own hidden members already. A field with no key that is not embedded gives no
// member.
void AddMembers(const Field::Definition& field, std::vector<Layout::Member>& members) {
  if (!field.embedded) {
    if (!field.key.empty()) members.push_back({&field, field.offset, 0});
    return;
  }
  for (const auto& inner : field.type->layout().members) {
    members.push_back({inner.field, field.offset + inner.offset, inner.depth + 1});
  }
}

// Of members with one key, the least deeply embedded travels.
bool IsHidden(const Layout::Member& member, const std::vector<Layout::Member>& all) {
  // The member meets itself in the list and counts as one, so a clash shows as 2 or more. It is
  // judged only after the loop, when no shallower member has turned up: two members with one key
  // at depth 1 are both hidden, without a panic, by a third at depth 0.
  int rivals = 0;
  for (const auto& other : all) {
    if (other.field->key != member.field->key) continue;
    if (other.depth < member.depth) return true;
    rivals += other.depth == member.depth;
  }
  if (rivals > 1) member.field->Misused("another field has the same key");
  return false;
}

void IndexByKey(Layout& layout) {
  // The slots hold indexes as uint16_t, and kFree marks an empty slot, so no index may reach that
  // value.
  if (layout.members.size() >= Layout::kFree) Panic("a record has too many fields");
  // The size is a power of two above twice the number of members: 3 members get 8 slots, and 4 get
  // 16. So the mask below can wrap the index round, and a free slot is always left to end the
  // probing.
  layout.by_key.assign(std::bit_ceil(2 * layout.members.size() + 1), Layout::kFree);
  for (size_t i = 0; i < layout.members.size(); ++i) {
    // On a collision the next slot is tried, so a look-up has to probe in the same order. Keys are
    // unique by now, as IsHidden has left one member for each.
    size_t slot = layout.SlotOf(layout.members[i].field->key);
    while (layout.by_key[slot] != Layout::kFree) slot = (slot + 1) & (layout.by_key.size() - 1);
    layout.by_key[slot] = static_cast<uint16_t>(i);
  }
}

// The identities are compared first, since both addresses are then read as a's type.
bool Equal(Ref a, Ref b) { return *a.type->identity == *b.type->identity && Equal(*a.type, a.address, b.address); }

// Only a map's items are gathered, for their keys.
bool EqualItems(Ref a, Ref b) {
  const Type& type = *a.type;
  const size_t size = type.size(a.address);
  // Needed before the loop below, which uses a's size to index into b as well.
  if (size != type.size(b.address)) return false;
  if (type.items) {
    const auto same = [](const Item& x, const Item& y) { return x.key == y.key && Equal(x.value, y.value); };
    return std::ranges::equal(ItemsOf(a), ItemsOf(b), same);
  }
  for (size_t i = 0; i < size; ++i) {
    if (!Equal(type.item(a.address, i), type.item(b.address, i))) return false;
  }
  return true;
}

// Goes over the declared fields and not the members, so that fields without a key and those hidden
// by another count too. An embedded record is compared as one field.
bool EqualFields(const Layout& layout, const void* a, const void* b) {
  return std::ranges::all_of(layout.fields, [&](const Field& field) {
    return Equal(*field.definition().type, field.definition().In(a).address, field.definition().In(b).address);
  });
}

// A value that cannot be encoded equals nothing, not even itself.
bool EqualEncodings(Ref a, Ref b) {
  const auto first = ToJson(a);
  const auto second = ToJson(b);
  return first.ok() && second.ok() && *first == *second;
}

// A time, like a record, has no empty form to leave out.
bool IsOmitted(Ref value) { return value.type->kind != Kind::kTime && IsZero(value); }

// Looks inside a holder that may be absent, where IsOmitted only asks whether it is empty: one
// that holds 0 is kept by OmitEmpty and left out by OmitBlank.
bool IsOmittedBlank(Ref value) {
  const auto inner = Unwrap(value);
  return !inner || IsOmitted(*inner);
}

// The type's own == decides, so a NaN is unequal to itself, and 0.0 equals -0.0.
template <class T>
bool EqualAs(const void* a, const void* b) {
  return internal::As<T>(a) == internal::As<T>(b);
}

}  // namespace

// The definition is shared by the copies of a Field, so the setters below act on all of them, and
// the pointers to it that a layout's members hold stay good when a Field is copied. Both name and
// member start as the given name; ReportAs later changes only the first.
Field::Field(std::string_view name, size_t offset, const Type& (*type)(), std::string_view key)
    : definition_(std::make_shared<Definition>(Definition{.name = std::string(name),
                                                          .member = std::string(name),
                                                          .offset = offset,
                                                          .type = &type(),
                                                          .key = std::string(key),
                                                          .checked_type = &type()})) {}

// OmitEmpty and OmitBlank set the same function, so the later call wins.
Field& Field::OmitEmpty() {
  definition_->omit = IsOmitted;
  return *this;
}

Field& Field::OmitBlank() {
  definition_->omit = IsOmittedBlank;
  return *this;
}

Field& Field::NullWhenEmpty() {
  definition_->null_when_empty = true;
  return *this;
}

Field& Field::Secret() {
  definition_->secret = true;
  return *this;
}

// The first field declared at the offset decides. Only the record's own fields are searched, not
// those within an embedded one, and an offset without a field is not shown.
bool ShownInText(const Type& record, size_t offset) {
  if (record.kind != Kind::kRecord) return false;
  for (const Field& field : record.layout().fields) {
    const Field::Definition& definition = field.definition();
    if (definition.offset == offset) return !definition.secret && (!definition.key.empty() || definition.embedded);
  }
  return false;
}

// A field whose type has checks does not count by that alone: it needs rules of its own or must be
// embedded. Past the elements only embedded records are followed, and as a record cannot contain
// itself by value, the recursion ends.
bool HasChecks(const Type& type) {
  if (type.check) return true;
  if (type.element) return HasChecks(type.element());
  if (type.kind != Kind::kRecord) return false;
  return std::ranges::any_of(type.layout().fields, [](const Field& declared) {
    const Field::Definition& field = declared.definition();
    return !field.rules.empty() || (field.embedded && HasChecks(*field.type));
  });
}

std::string NameOf(const std::type_info& type) {
  int status = 0;
  // The demangled name is allocated with malloc, so free has to release it. When demangling fails,
  // the raw name is returned.
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string NameOf(const Type& type) { return type.identity ? NameOf(*type.identity) : "?"; }

std::vector<RuleSaid> RulesOf(const Type& record, size_t offset) {
  std::vector<RuleSaid> said;
  if (record.kind != Kind::kRecord) return said;
  for (const Field& field : record.layout().fields) {
    if (field.definition().offset != offset) continue;
    // An Each rule turns those after it towards the elements, so order matters: a test, an Each
    // and another test give of_elements false for the first test and true for the second.
    bool of_elements = false;
    for (const Rule& rule : field.definition().rules) {
      if (rule.role == Rule::Role::kEach) of_elements = true;
      // A test whose words are set but empty is left out; one without any words set is described
      // by a default Asked.
      if (rule.role != Rule::Role::kTest || (rule.says && rule.says->words.empty())) continue;
      const Asked asked = rule.says.value_or(Asked());
      said.push_back({.words = Alone(asked), .asked = asked, .of_elements = of_elements, .choices = rule.choices});
    }
  }
  return said;
}

namespace {

// The type inside any optionals and lists, the path gaining "[]" for each list.
const Type& Inside(const Type& type, std::string& path) {
  // A pointer, since a reference could not be moved on to the next type. Starting from "tags", an
  // optional list of lists gives "tags[][]".
  const Type* at = &type;
  while (at->kind == Kind::kOptional || at->kind == Kind::kList) {
    if (at->kind == Kind::kList) path += "[]";
    at = &at->element();
  }
  return *at;
}

// Whether the checks go into the value's own fields: unless a Nested() says when, they do.
bool GoesInto(const std::vector<Rule>& rules) {
  // The first Nested() decides. If it has a condition the answer here is no, as the condition is
  // not evaluated.
  const auto nested = std::ranges::find(rules, Rule::Role::kNested, &Rule::role);
  return nested == rules.end() || !nested->condition;
}

void AddDocumentRules(const Type& record, const std::string& prefix, std::vector<const Type*>& open,
                      std::vector<MemberRules>& out) {
  // Holds the records on the way down to this one, not all that were seen: a record used by two
  // fields is described under both paths, and only a cycle is cut.
  if (std::ranges::find(open, &record) != open.end()) return;  // A record that holds itself says it once.
  open.push_back(&record);
  for (const Field& declared : record.layout().fields) {
    const Field::Definition& field = declared.definition();
    // The prefix stays the same, as the members of an embedded record travel among the outer
    // record's own. An embedded field that has rules is treated below like any other, with a path
    // of its own.
    if (field.rules.empty() && field.embedded) AddDocumentRules(*field.type, prefix, open, out);
    if (field.rules.empty()) continue;
    const std::string& name = field.key.empty() ? field.name : field.key;
    // With the prefix "user" and the key "tags" the path is "user.tags". If that is a list of
    // records, inner_path becomes "user.tags[]", and a member "id" inside is "user.tags[].id".
    MemberRules member{.path = prefix.empty() ? name : prefix + "." + name, .rules = RulesOf(record, field.offset)};
    std::string inner_path = member.path;
    const Type& inner = Inside(*field.type, inner_path);
    member.type = &inner;
    member.hooked = inner.check != nullptr;
    const bool goes_into = inner.kind == Kind::kRecord && GoesInto(field.rules);
    // Added before going inside, so that a member comes ahead of those it holds. One with nothing
    // to say is not listed, but may still be entered.
    if (!member.rules.empty() || member.hooked) out.push_back(std::move(member));
    if (goes_into) AddDocumentRules(inner, inner_path, open, out);
  }
  open.pop_back();
}

}  // namespace

bool ChecksGoInto(const Type& record, size_t offset) {
  if (record.kind != Kind::kRecord) return false;
  for (const Field& declared : record.layout().fields) {
    const Field::Definition& field = declared.definition();
    if (field.offset != offset) continue;
    // Without rules, only an embedded record is entered.
    if (field.rules.empty()) return field.embedded;
    return GoesInto(field.rules);
  }
  return false;
}

namespace {

void AddRecordsChecked(const Type& type, std::vector<const Type*>& out) {
  // Optionals, lists and other holders are passed through until a type without elements is
  // reached.
  if (type.element) return AddRecordsChecked(type.element(), out);
  if (type.kind != Kind::kRecord || std::ranges::find(out, &type) != out.end()) return;
  // Here out is also the list of records seen. Adding the record before its fields are visited
  // ends the recursion for one that holds itself, and puts it ahead of the records inside it.
  out.push_back(&type);
  for (const Field& declared : type.layout().fields) {
    const Field::Definition& field = declared.definition();
    if (field.embedded || (!field.rules.empty() && GoesInto(field.rules))) AddRecordsChecked(*field.type, out);
  }
}

}  // namespace

std::vector<const Type*> RecordsChecked(const Type& type) {
  std::vector<const Type*> records;
  AddRecordsChecked(type, records);
  return records;
}

std::vector<std::string_view> CheckedMembers(const Type& record) {
  std::vector<std::string_view> members;
  if (record.kind != Kind::kRecord) return members;
  for (const Field& declared : record.layout().fields) {
    const Field::Definition& field = declared.definition();
    // Rules other than tests are not enough by themselves: then the type inside the optionals and
    // lists must have a check of its own. The path that Inside extends is not used.
    const bool tested =
        std::ranges::any_of(field.rules, [](const Rule& rule) { return rule.role == Rule::Role::kTest; });
    std::string path;
    if (tested || (!field.rules.empty() && Inside(*field.type, path).check)) members.push_back(field.member);
  }
  return members;
}

std::vector<MemberRules> DocumentRulesOf(const Type& record) {
  std::vector<MemberRules> out;
  std::vector<const Type*> open;
  if (record.kind == Kind::kRecord) AddDocumentRules(record, "", open, out);
  return out;
}

// A type, if given, is compared by address, so it must be the very description that the field was
// declared with. A null type accepts the first field at the offset.
std::optional<FieldAt> FieldAtOffset(const Type& record, size_t offset, const Type* type) {
  if (record.kind != Kind::kRecord) return std::nullopt;
  for (const Field& field : record.layout().fields) {
    const Field::Definition& definition = field.definition();
    if (definition.offset == offset && (!type || definition.type == type))
      return FieldAt{.name = definition.name, .member = definition.member, .type = definition.type};
  }
  return std::nullopt;
}

namespace {

// Unlike Inside, this stops at a list, so that HeldRecords can tell a record from a list of them.
const Type& InsideOptionals(const Type& type) {
  return type.kind == Kind::kOptional ? InsideOptionals(type.element()) : type;
}

}  // namespace

std::vector<HeldRecord> HeldRecords(const Type& record) {
  std::vector<HeldRecord> held;
  if (record.kind != Kind::kRecord) return held;
  for (const Field& field : record.layout().fields) {
    const Field::Definition& definition = field.definition();
    if (definition.rules.empty()) {
      // An embedded record without rules is reported with no name.
      if (definition.embedded) held.push_back({.record = definition.type});
      continue;  // Unchecked.
    }
    const Type& inside = InsideOptionals(*definition.type);
    if (inside.kind == Kind::kRecord) held.push_back({.name = definition.name, .record = &inside});
    if (inside.kind != Kind::kList) continue;
    // Only one level of list is opened: an optional list of optional records is reported with list
    // set, but a list of lists is not reported.
    const Type& element = InsideOptionals(inside.element());
    if (element.kind == Kind::kRecord) held.push_back({.name = definition.name, .record = &element, .list = true});
  }
  return held;
}

Field& Field::Embedded() {
  // AddMembers asks an embedded type for its layout, which only a record has.
  if (definition_->type->kind != Kind::kRecord) definition_->Misused("only a record can be embedded");
  definition_->embedded = true;
  return *this;
}

// Changes the name used in reports and in panics; member keeps the one given to the constructor,
// which CheckedMembers returns.
Field& Field::ReportAs(std::string_view name) {
  definition_->name = name;
  return *this;
}

void Field::Definition::Misused(std::string_view how) const { Panic(fmt::format("record field {}: {}", name, how)); }

std::shared_ptr<const Layout> internal::MakeLayout(const std::type_info& record, std::vector<Field> (*declare)()) {
  // The layout takes the fields first, as its members point to their definitions and rely on it to
  // keep them alive.
  const auto layout = std::make_shared<Layout>(Layout{.fields = declare()});
  std::vector<Layout::Member> all;
  for (const Field& field : layout->fields) {
    for (const std::type_info* argument : field.definition().record_arguments) {
      // The functions given to these rules take a record as their argument, and one of another
      // type would be handed the wrong object.
      if (*argument != record) field.definition().Misused("CheckWith and When must take the enclosing record");
    }
    AddMembers(field.definition(), all);
  }
  // Runs once all members are gathered, since a shallower one with the same key may be declared
  // later.
  for (const auto& member : all) {
    if (!IsHidden(member, all)) layout->members.push_back(member);
  }
  // Comes last, because the index stores positions in members, which must not change afterwards.
  IndexByKey(*layout);
  return layout;
}

// Goes through as many nested holders as there are, and gives nothing as soon as one is empty. A
// JSON null inside counts as absent too.
std::optional<Ref> Unwrap(Ref value) {
  while (MayBeAbsent(*value.type)) {
    if (value.type->size(value.address) == 0) return std::nullopt;
    value = value.type->item(value.address, 0);
  }
  if (value.type->kind == Kind::kJson && value.As<Json>().IsNull()) return std::nullopt;
  return value;
}

std::vector<Item> ItemsOf(Ref holder) {
  const Type& type = *holder.type;
  const size_t size = type.size(holder.address);
  std::vector<Item> items;
  items.reserve(size);
  // Types with an items function fill in the keys with it. For the others the loop below adds the
  // items by position with empty keys: a list of 3 gives items 0, 1 and 2.
  if (type.items) type.items(holder.address, items);
  while (items.size() < size) items.push_back({{}, type.item(holder.address, items.size())});
  return items;
}

// A record is never zero, nor is an opaque type without a function that tells. The kinds left to
// the default are zero when they hold no items, so an optional that holds 0 is not zero; IsBlank
// looks inside it.
bool IsZero(Ref value) {
  switch (value.type->kind) {
    case Kind::kBool:
      return !value.As<bool>();
    case Kind::kInteger:
      return value.type->load(value.address) == 0;
    case Kind::kFloat:
      return value.As<float>() == 0;
    case Kind::kDouble:
      return value.As<double>() == 0;
    case Kind::kString:
      return value.As<std::string>().empty();
    case Kind::kTime:
      return value.As<Time>() == Time();
    case Kind::kJson:
      return value.As<Json>().IsNull();
    case Kind::kRawJson:
      return value.As<RawJson>().text.empty();
    case Kind::kRecord:
      return false;
    case Kind::kOpaque:
      return value.type->is_zero && value.type->is_zero(value.address);
    default:
      return value.type->size(value.address) == 0;
  }
}

// A time equal to Time() is blank here, although IsOmittedBlank would keep it.
bool IsBlank(Ref value) {
  const auto inner = Unwrap(value);
  return !inner || IsZero(*inner);
}

// Both addresses must hold a value of this type, as nothing here can test that. Records and
// holders recurse through their fields and items, and an opaque type without its own comparison is
// compared by its JSON.
bool Equal(const Type& type, const void* a, const void* b) {
  switch (type.kind) {
    case Kind::kBool:
      return EqualAs<bool>(a, b);
    case Kind::kInteger:
      return type.load(a) == type.load(b);
    case Kind::kFloat:
      return EqualAs<float>(a, b);
    case Kind::kDouble:
      return EqualAs<double>(a, b);
    case Kind::kString:
      return EqualAs<std::string>(a, b);
    case Kind::kTime:
      return EqualAs<Time>(a, b);
    case Kind::kJson:
      return EqualAs<Json>(a, b);
    case Kind::kRawJson:
      return EqualAs<RawJson>(a, b);
    case Kind::kRecord:
      return EqualFields(type.layout(), a, b);
    case Kind::kOpaque:
      return type.equal ? type.equal(a, b) : EqualEncodings({type, a}, {type, b});
    default:
      return EqualItems({type, a}, {type, b});
  }
}

}  // namespace orbisk::record
