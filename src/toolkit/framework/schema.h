// Framework-style schemas. Products do not spell them out: a model's table (model.h) gives the shapes, and only the
// setters of Attribute are written by hand. Shapes are immutable and shared.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/framework/modifiers.h"
#include "toolkit/value/schema.h"
#include "toolkit/value/validators.h"

namespace orbisk::framework {

struct Shape;
using ShapePtr = std::shared_ptr<const Shape>;

// Ties an attribute to a member of a model.
struct Binding {
  size_t offset = 0;
  tf::Value (*to_value)(const void* member) = nullptr;
  void (*from_value)(const tf::Value& value, void* member) = nullptr;

  // To or from the record that the table was made for; null when that has no such field.
  void (*copy)(void* member, void* record) = nullptr;
};

// An attribute or a nested block.
struct Attribute {
  Attribute(std::string_view name, ShapePtr shape, Binding binding = {});

  // Out of line, so that a model's table does not compile the copying and release of each of its attributes.
  Attribute(const Attribute& other);
  Attribute(Attribute&& other) noexcept;
  Attribute& operator=(const Attribute& other);
  Attribute& operator=(Attribute&& other) noexcept;
  ~Attribute();

  // For an object, or a list or set of objects.
  Attribute& AsBlock();

  // Of a block: it must be given at least once.
  Attribute& Required();
  Attribute& Optional();
  Attribute& Computed();

  // Planned when the attribute is not configured. Makes it optional and computed.
  Attribute& Default(tf::Value value);

  Attribute& Sensitive();
  Attribute& Deprecated(std::string_view message);
  Attribute& Description(std::string_view text);
  Attribute& Validate(tf::Validator validator);

  // Modifiers run in their order, after those of the attributes inside a block.
  Attribute& Modify(PlanModifier modifier);
  Attribute& UseStateForUnknown();
  Attribute& RequiresReplace();

  // What its reference page says of a change of it that a plan does not show. It tells the whole of what a change
  // does: the page does not add that a change replaces the object. The page alone carries it.
  Attribute& PageNote(std::string_view text);

  tf::MemberSchema published;
  ShapePtr shape;
  Binding binding;
  tf::Value default_value;
  std::string deprecation;
  std::vector<tf::Validator> validators;
  std::vector<PlanModifier> modifiers;
};

// The members of a resource, a data source, a block or an object.
struct Block {
  // Panics when there is none of that name.
  Attribute& operator[](std::string_view name);

  std::vector<Attribute> attributes;
};

struct Shape {
  enum class Kind { kString, kInt, kFloat, kBool, kList, kSet, kMap, kObject };

  // A primitive, or a list, set or map of the element.
  static ShapePtr Of(Kind kind, ShapePtr element = nullptr);
  static ShapePtr Of(Block block);

  Kind kind;
  ShapePtr element;
  Block block;
  tf::Type published;
};

// A validator for a list, set or map whose elements the resource reads as plain values.
tf::Diagnostics NoNullElements(const tf::Value& value, const tf::Path& path);

}  // namespace orbisk::framework
