/*
 * Builds the attributes and shapes of a schema. Each Attribute holds two halves: `published`, in
 * the general schema types, and the rest, such as defaults, validators and modifiers, which stays
 * on this side. The setters change the attribute in place and return it, so that calls chain.
 * Shape::Of copies the published half of each attribute into the object type and then freezes the
 * whole, so the setters have to run before a block becomes a shape.
 */
#include "toolkit/framework/schema.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace orbisk::framework {
namespace {

// Whole and fractional numbers are published as the same kind, so the published type does not keep
// 1.5 out of a kInt; ValidateConfig checks that.
tf::Type::Kind PublishedKind(Shape::Kind kind) {
  switch (kind) {
    case Shape::Kind::kString:
      return tf::Type::Kind::kString;
    case Shape::Kind::kInt:
    case Shape::Kind::kFloat:
      return tf::Type::Kind::kNumber;
    case Shape::Kind::kBool:
      return tf::Type::Kind::kBool;
    case Shape::Kind::kList:
      return tf::Type::Kind::kList;
    case Shape::Kind::kSet:
      return tf::Type::Kind::kSet;
    case Shape::Kind::kMap:
      return tf::Type::Kind::kMap;
    case Shape::Kind::kObject:
      return tf::Type::Kind::kObject;
  }
  // Undefined behaviour if reached, so a new kind needs its own case above.
  std::unreachable();
}

// Pages may be shared, so each change makes a copy.
template <class Change>
void ChangePage(tf::MemberSchema& published, Change change) {
  tf::MemberPage page = published.page ? *published.page : tf::MemberPage();
  change(page);
  published.page = std::make_shared<const tf::MemberPage>(std::move(page));
}

}  // namespace

// `published` is declared before `shape` and so is initialized first: it reads the type while the
// parameter still holds the pointer. The shape must not be null.
Attribute::Attribute(std::string_view name, ShapePtr shape, Binding binding)
    : published{.name = std::string(name), .type = shape->published}, shape(std::move(shape)), binding(binding) {}

Attribute::Attribute(const Attribute& other) = default;
Attribute::Attribute(Attribute&& other) noexcept = default;
Attribute& Attribute::operator=(const Attribute& other) = default;
Attribute& Attribute::operator=(Attribute&& other) noexcept = default;
Attribute::~Attribute() = default;

Attribute& Attribute::AsBlock() {
  const bool repeated = shape->kind == Shape::Kind::kList || shape->kind == Shape::Kind::kSet;
  // A list or set is judged by its element, anything else by itself. A map of objects therefore
  // panics, as its own kind is kMap.
  if ((repeated ? shape->element : shape)->kind != Shape::Kind::kObject) {
    Panic(fmt::format("the block {} does not consist of objects", published.name));
  }
  published.is_block = true;
  return *this;
}

Attribute& Attribute::Required() {
  published.required = true;
  published.optional = published.computed = false;
  return *this;
}

// Leaves `computed` alone, as Computed leaves `optional`, so the two can be combined in either
// order. Required clears both.
Attribute& Attribute::Optional() {
  published.optional = true;
  published.required = false;
  return *this;
}

Attribute& Attribute::Computed() {
  published.computed = true;
  published.required = false;
  return *this;
}

Attribute& Attribute::Default(tf::Value value) {
  default_value = std::move(value);
  // Computed as well, because Terraform accepts a planned value for an attribute left out of the
  // configuration only if it is computed.
  return Optional().Computed();
}

Attribute& Attribute::Sensitive() {
  published.sensitive = true;
  return *this;
}

Attribute& Attribute::Deprecated(std::string_view message) {
  published.deprecated = true;
  deprecation = message;
  return *this;
}

Attribute& Attribute::Description(std::string_view text) {
  published.description = text;
  return *this;
}

Attribute& Attribute::Validate(tf::Validator validator) {
  // The page takes its accepted values from the first validator that has some; later validators
  // still run but do not alter the page.
  if (auto accepted = tf::AcceptedBy(validator); accepted && !(published.page && published.page->accepted)) {
    ChangePage(published, [&](tf::MemberPage& page) { page.accepted = std::move(accepted); });
  }
  validators.push_back(std::move(validator));
  return *this;
}

Attribute& Attribute::Modify(PlanModifier modifier) {
  using Step = Status (*)(AttributePlan&);
  // Recognizes only the function itself, held as a plain pointer. A lambda that calls it would
  // leave `replaces` unset on the page.
  if (const Step* step = modifier.target<Step>(); step && *step == &framework::RequiresReplace) {
    ChangePage(published, [](tf::MemberPage& page) { page.replaces = true; });
  }
  modifiers.push_back(std::move(modifier));
  return *this;
}

Attribute& Attribute::PageNote(std::string_view text) {
  ChangePage(published, [&](tf::MemberPage& page) { page.note = text; });
  return *this;
}

Attribute& Attribute::UseStateForUnknown() { return Modify(framework::UseStateForUnknown); }

Attribute& Attribute::RequiresReplace() { return Modify(framework::RequiresReplace); }

Attribute& Block::operator[](std::string_view name) {
  for (Attribute& attribute : attributes) {
    if (attribute.published.name == name) return attribute;
  }
  Panic(fmt::format("no attribute is named {}", name));
}

ShapePtr Shape::Of(Kind kind, ShapePtr element) {
  Shape shape{.kind = kind, .element = std::move(element), .published = {.kind = PublishedKind(kind)}};
  // Shares ownership of the element's shape while pointing at the type inside it, so the published
  // type keeps the shape alive.
  if (shape.element) shape.published.element = {shape.element, &shape.element->published};
  return std::make_shared<const Shape>(std::move(shape));
}

ShapePtr Shape::Of(Block block) {
  auto object = std::make_shared<tf::BlockSchema>();
  for (const Attribute& attribute : block.attributes) object->members.push_back(attribute.published);
  // Sorting puts equal names side by side for the search below: b, a, b becomes a, b, b and panics
  // on b. The block's own attributes keep their declared order.
  std::ranges::sort(object->members, {}, &tf::MemberSchema::name);
  const auto twice = std::ranges::adjacent_find(object->members, {}, &tf::MemberSchema::name);
  if (twice != object->members.end()) Panic(fmt::format("the attribute {} is declared twice", twice->name));

  return std::make_shared<const Shape>(Shape{
      .kind = Kind::kObject,
      .block = std::move(block),
      .published = {.kind = tf::Type::Kind::kObject, .object = std::move(object)},
  });
}

tf::Diagnostics NoNullElements(const tf::Value& value, const tf::Path& path) {
  if (std::ranges::none_of(value.Elements(), &tf::Value::IsNull) &&
      std::ranges::none_of(value.Members(), &tf::Value::IsNull, &tf::Value::Member::second)) {
    return {};
  }
  return Failure("Null Element", fmt::format("The elements of {} must not be null.", path.Text()));
}

}  // namespace orbisk::framework
