/*
 * Builds a framework resource from a JSON definition and lets the definition's scripts act as its
 * callbacks. BlockOf, AttributeOf and ShapeOf call one another to turn `schema` into nested blocks
 * and attributes. The callbacks of Thing all end in Run, where RunScript walks the steps and
 * Perform applies them to the model. Thing finds the definition through a static pointer, so
 * FrameworkResource has to set it before the schema is built or a callback runs.
 */
#include "tests/probe/framework_style.h"

#include "tests/probe/definition.h"
#include "tests/probe/script.h"
#include "toolkit/framework/resource.h"

namespace orbisk::probe {
namespace {

using framework::Attribute;
using framework::Block;
using framework::Shape;
using tf::Value;

// Declared early because ShapeOf needs it for nested blocks, while BlockOf gets back to ShapeOf
// through AttributeOf.
Block BlockOf(const Json& attributes);

framework::ShapePtr ShapeOf(const Json& attribute) {
  using enum Shape::Kind;
  const std::string& type = attribute["type"].String();
  if (type == "string") return Shape::Of(kString);
  if (type == "int") return Shape::Of(kInt);
  if (type == "float") return Shape::Of(kFloat);
  if (type == "bool") return Shape::Of(kBool);
  // Shapes are built from the inside out. For {"type": "list", "of": {"type": "string"}} the call
  // on `of` gives the string shape, which is then wrapped in a list. A `block` takes precedence
  // over `of`.
  const auto inner = attribute.Find("block") ? Shape::Of(BlockOf(attribute["block"])) : ShapeOf(attribute["of"]);
  // A single nested object is the inner shape itself, with no collection around it.
  if (type == "single") return inner;
  if (type == "list") return Shape::Of(kList, inner);
  if (type == "set") return Shape::Of(kSet, inner);
  if (type == "map") return Shape::Of(kMap, inner);
  Panic("no such type: " + type);
}

Attribute AttributeOf(const std::string& name, const Json& given) {
  Attribute attribute(name, ShapeOf(given));
  // Nested attributes are written as a block unless the definition asks for an attribute.
  if (given.Find("block") && !HasFlag(given, "as_attribute")) attribute.AsBlock();
  if (HasFlag(given, "required")) attribute.Required();
  if (HasFlag(given, "optional")) attribute.Optional();
  if (HasFlag(given, "computed")) attribute.Computed();
  if (HasFlag(given, "sensitive")) attribute.Sensitive();
  if (HasFlag(given, "use_state")) attribute.UseStateForUnknown();
  if (HasFlag(given, "force_new")) attribute.RequiresReplace();
  // Find tests for presence, not for truth, so a default of false or 0 is still set.
  if (const Json* value = given.Find("default")) attribute.Default(ToValue(*value));
  if (const Json* message = given.Find("deprecated")) attribute.Deprecated(message->String());
  if (const Json* check = given.Find("check")) attribute.Validate(ValidatorOf(*check));
  return attribute;
}

Block BlockOf(const Json& attributes) {
  Block block;
  for (const auto& [name, attribute] : attributes.Members()) block.attributes.push_back(AttributeOf(name, attribute));
  return block;
}

// The model is a bare Value instead of a struct, which lets one class serve whatever schema the
// definition gives.
class Thing final : public framework::Resource<Value> {
 public:
  // Static because Schema is, and has no instance to ask. Not owned.
  static inline const Json* definition = nullptr;

  static Block Schema() { return BlockOf((*definition)["schema"]); }

 private:
  Status Create(const Context& ctx, Value& plan) override { return Run(ctx, "create", plan); }
  Status Read(const Context& ctx, Value& state) override { return Run(ctx, "read", state); }
  // The prior state is ignored: an update script sees and changes only the plan.
  Status Update(const Context& ctx, const Value&, Value& plan) override { return Run(ctx, "update", plan); }
  Status Delete(const Context& ctx, const Value& state) override { return RunOnCopy(ctx, "delete", state); }
  Status ModifyPlan(const Context& ctx, const Value*, Value& plan) override { return Run(ctx, "plan", plan); }
  // Runs the same script as ModifyPlan, so the steps under "plan" also run when a destroy is
  // planned.
  Status PlanDestroy(const Context& ctx, const Value& state) override { return RunOnCopy(ctx, "plan", state); }
  Status ImportState(const Context& ctx, const std::string&, Value& state) override {
    return Run(ctx, "import", state);
  }

  // Takes the model by value because Run needs one that it can change, while the state in a delete
  // is const. What a script sets is seen by its later steps and then dropped.
  Status RunOnCopy(const Context& ctx, std::string_view callback, Value model) { return Run(ctx, callback, model); }

  Status Run(const Context& ctx, std::string_view callback, Value& model) {
    return RunScript(ctx, *definition, callback, [&](const Operation& operation) { return Perform(operation, model); });
  }

  Status Perform(const Operation& operation, Value& model) {
    const std::string& name = operation.name();
    if (name == "get") return operation.Saw(model.At(operation.Text()));
    if (name == "known") return operation.Saw(model.At(operation.Text()).IsWhollyKnown());
    if (name == "remove") return RemoveFromState();
    if (name == "set") {
      // Replaces the whole model with the changed one, so later steps of the script see the new
      // value, and the callback's caller gets it through the reference.
      model = model.With(operation.Text(), operation.Argument(1));
    } else if (name == "warn") {
      Warn(operation.Text());
    } else {
      return operation.Unsupported();
    }
    return {};
  }
};

}  // namespace

tf::Types FrameworkResource(const Json& definition) {
  // Repoints every Thing in the process, so a second definition would also take over the schema
  // and scripts of the first.
  Thing::definition = &definition;
  return {.resources = {framework::Register<Thing>(kTypeName)}};
}

}  // namespace orbisk::probe
