/*
 * Builds plugin resources and data sources from a JSON definition whose scripts act as the
 * callbacks. AttributeOf chains TypeOf, WithFlags and WithSetting, and comes back to itself
 * through BlockOf for nested blocks. Scripted wraps a script as a callback; its steps pass through
 * RunScript to the Perform overload for the data at hand, which does the writes and leaves the
 * reads to Look. The callbacks hold references to the definition, so it must neither move nor end
 * before the types do.
 */
#include "tests/probe/plugin_style.h"

#include <algorithm>

#include "base/text.h"
#include "tests/probe/definition.h"
#include "tests/probe/script.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::probe {
namespace {

using namespace plugin;
using tf::Value;

// Compares the whole collections, because one element's difference cannot show a reordering. A key
// such as "tags.0" is cut to "tags"; one without a dot is used whole. Going from [a, b] to [b, a]
// is suppressed, but from [a, a] to [a, b] is not, since duplicates are counted.
bool InAnyOrder(const Difference& difference) {
  const auto [before, after] = difference.data.GetChange(difference.key.substr(0, difference.key.find('.')));
  return std::ranges::is_permutation(before.Elements(), after.Elements());
}

Suppressor SuppressorOf(const std::string& name) {
  constexpr std::string_view kUnlessChanged = "unless_changed:";
  if (name == "fold") return [](const Difference& d) { return EqualFold(d.old_text, d.new_text); };
  // Lets the first value through and hides later changes: a difference counts only while the old
  // text is empty.
  if (name == "once") return [](const Difference& d) { return !d.old_text.empty(); };
  if (name == "any_order") return InAnyOrder;
  if (!name.starts_with(kUnlessChanged)) Panic("no such suppressor: " + name);
  // "unless_changed:version" gives the key "version", and the difference is hidden for as long as
  // that attribute has no change. The closure owns its copy of the key, since the name may be gone
  // when it is called.
  return [key = name.substr(kUnlessChanged.size())](const Difference& d) { return !d.data.HasChange(key); };
}

// Declared early because attributes nest: both BlockOf and TypeOf need it for what lies inside.
Attribute AttributeOf(const Json& attribute);

Block BlockOf(const Json& attributes) {
  std::vector<Block::Member> members;
  for (const auto& [name, attribute] : attributes.Members()) members.emplace_back(name, AttributeOf(attribute));
  return Block(std::move(members));
}

Attribute TypeOf(const Json& attribute) {
  const std::string& type = attribute["type"].String();
  const Json* block = attribute.Find("block");
  if (type == "string") return String();
  if (type == "int") return Int();
  if (type == "float") return Float();
  if (type == "bool") return Bool();
  // The elements are blocks if `block` is given. Otherwise `of` describes them as a full
  // attribute, which may carry flags and settings of its own.
  if (type == "list") return block ? ListOf(BlockOf(*block)) : ListOf(AttributeOf(attribute["of"]));
  if (type == "set") return block ? SetOf(BlockOf(*block)) : SetOf(AttributeOf(attribute["of"]));
  // Reads `of` alone: a map has no form with blocks here.
  if (type == "map") return MapOf(AttributeOf(attribute["of"]));
  Panic("no such type: " + type);
}

// The builders return the changed attribute, so each result has to be assigned back or the flag
// would be lost.
Attribute WithFlags(Attribute attribute, const Json& given) {
  if (HasFlag(given, "required")) attribute = attribute.Required();
  if (HasFlag(given, "optional")) attribute = attribute.Optional();
  if (HasFlag(given, "computed")) attribute = attribute.Computed();
  if (HasFlag(given, "force_new")) attribute = attribute.ForceNew();
  if (HasFlag(given, "sensitive")) attribute = attribute.Sensitive();
  if (HasFlag(given, "as_attribute")) attribute = attribute.AsAttribute();
  return attribute;
}

// Applies one member of an attribute's definition. AttributeOf passes in every member, so names
// handled elsewhere, such as `type`, `flags` and `block`, arrive here too and leave the attribute
// as it is. A misspelt setting is ignored in the same way.
Attribute WithSetting(const Attribute& attribute, std::string_view name, const Json& value) {
  if (name == "default") return attribute.Default(ToValue(value));
  if (name == "min") return attribute.MinItems(value.Int().value());
  if (name == "max") return attribute.MaxItems(value.Int().value());
  if (name == "deprecated") return attribute.Deprecated(value.String());
  if (name == "conflicts_with") return attribute.ConflictsWith(TextsOf(value));
  if (name == "exactly_one_of") return attribute.ExactlyOneOf(TextsOf(value));
  if (name == "at_least_one_of") return attribute.AtLeastOneOf(TextsOf(value));
  if (name == "required_with") return attribute.RequiredWith(TextsOf(value));
  // The presence of `state` is enough, and its value is not read.
  if (name == "state") return attribute.StateFunc(ToLower);
  if (name == "suppress") return attribute.Suppress(SuppressorOf(value.String()));
  // Hashes a block by the text of the one member that the setting names, so blocks that agree
  // there hash alike whatever else they hold.
  if (name == "hash") return attribute.HashBy([key = value.String()](const Value& block) { return block[key].Text(); });
  if (name == "check") return attribute.Validate(ValidatorOf(value));
  return attribute;
}

Attribute AttributeOf(const Json& given) {
  Attribute attribute = WithFlags(TypeOf(given), given);
  // Settings are applied in the order of the definition's members, after the type and the flags.
  for (const auto& [name, value] : given.Members()) attribute = WithSetting(attribute, name, value);
  return attribute;
}

Timeouts TimeoutsOf(const Json& minutes) {
  const auto declared = [&](std::string_view name) {
    // The stated return type makes this an optional Duration and not an optional of minutes. With
    // {"create": 2} the create timeout is two minutes and the other four stay unset.
    return minutes[name].Int().transform([](int64_t count) -> Duration { return count * 1min; });
  };
  return {declared("create"), declared("read"), declared("update"), declared("delete"), declared("default")};
}

// The operations that only read, shared by callbacks and by the customisation of a plan through
// their common view.
Status Look(const Operation& operation, const ResourceView& d) {
  const std::string& name = operation.name();
  const std::string key = operation.Text();
  if (name == "get") return operation.Saw(d.Get(key));
  if (name == "ok") return operation.Saw(d.GetOk(key).has_value());
  if (name == "changed") return operation.Saw(d.HasChange(key));
  if (name == "changed_except") return operation.Saw(d.HasChangeExcept({key}));
  if (name == "known") return operation.Saw(d.IsKnown(key));
  if (name == "raw") return operation.Saw(d.GetRawConfig().At(key));
  if (name == "get_id") return operation.Saw(d.Id());
  // Both Perform overloads end here for names they do not know, so this is where a wrong operation
  // fails.
  if (name != "change") return operation.Unsupported();
  const auto [before, after] = d.GetChange(key);
  // Logged as one list, so that a single line of the log holds both sides of the change.
  return operation.Saw(Value::List({before, after}));
}

Status Perform(const Operation& operation, ResourceData& d) {
  const std::string& name = operation.name();
  // A failed write is returned, which ends the script at this step.
  if (name == "set") return d.Set(operation.Text(), operation.Argument(1));
  if (name == "id") {
    d.SetId(operation.Text());
  } else if (name == "partial") {
    d.MarkPartial();
  } else if (name == "warn") {
    d.Warn(operation.Text());
  } else {
    return Look(operation, d);
  }
  return {};
}

// Plans have fewer writes than callbacks: `id`, `partial` and `warn` fall through to Look and fail
// there as unsupported.
Status Perform(const Operation& operation, ResourceDiff& d) {
  if (operation.name() == "set") return d.SetNew(operation.Text(), operation.Argument(1));
  if (operation.name() != "unknown") return Look(operation, d);
  const Value other = operation.Argument(1);
  // ["unknown", "version"] marks version as unknown in every plan, because the missing argument is
  // null. ["unknown", "version", "content"] does so only when content has changed, and otherwise
  // succeeds without doing anything.
  return other.IsNull() || d.HasChange(other.String()) ? d.SetNewComputed(operation.Text()) : Status();
}

// Serves as a callback and as a customisation.
auto Scripted(const Json& definition, std::string_view callback) {
  // The type of `d` picks the Perform overload, so the same wrapper serves ResourceData and
  // ResourceDiff. The definition is held by reference and the callback's name as a view, so both
  // must outlive the lambda.
  return [&definition, callback](const Context& ctx, auto& d, const Meta&) {
    return RunScript(ctx, definition, callback, [&](const Operation& operation) { return Perform(operation, d); });
  };
}

Status WrapTimeouts(Json& attributes) {
  // {"default": "2h"} becomes [{"default": "2h"}]. A null is left alone, or it would turn into a
  // list holding a null.
  if (!attributes["timeouts"].IsNull()) attributes.Set("timeouts", Json::Array{attributes["timeouts"]});
  return {};
}

// The callbacks refer to the definition passed in, so it must not be a temporary. With `upgrade`
// true there is a single upgrader, WrapTimeouts; otherwise the vector is empty.
Resource ResourceOf(const Json& definition) {
  return {.schema = BlockOf(definition["schema"]),
          .create = Scripted(definition, "create"),
          .read = Scripted(definition, "read"),
          .update = Scripted(definition, "update"),
          .remove = Scripted(definition, "delete"),
          .import = Scripted(definition, "import"),
          .customize_diff = Scripted(definition, "plan"),
          .timeouts = TimeoutsOf(definition["timeouts"]),
          .upgraders = std::vector<StateUpgrader>(definition["upgrade"].Bool() ? 1 : 0, WrapTimeouts)};
}

// The script is named `fetch`, not `read`, so it stays apart from a resource's read script.
DataSource DataSourceOf(const Json& definition) {
  return {.schema = BlockOf(definition["schema"]),
          .read = Scripted(definition, "fetch"),
          .timeouts = TimeoutsOf(definition["timeouts"])};
}

}  // namespace

// A type of a family: the definition, with the members of its row in place of the definition's own.
struct Member {
  // Views the name in the caller's `family` row, not in the copy below, so the caller's definition
  // must outlive the member.
  std::string_view name;
  Json definition;
};

std::vector<Member> MembersOf(const Json& definition) {
  std::vector<Member> members;
  for (const Json& row : definition["family"].Elements()) {
    // The merge goes one level deep: a row that gives a `schema` replaces the whole schema, while
    // scripts it does not mention stay those of the shared definition.
    Json merged = definition;
    for (const auto& [key, value] : row.Members()) merged.Set(key, value);
    members.push_back({row["name"].String(), std::move(merged)});
  }
  return members;
}

tf::Types PluginResource(const Json& definition) {
  if (!definition.Find("family"))
    return {.resources = {Register(kTypeName, [&definition] { return ResourceOf(definition); })}};
  // Static so that the span and the callbacks' references stay valid after the return. It is
  // filled once, so the first family asked for is the one that serves for the rest of the process.
  static const std::vector<Member> members = MembersOf(definition);
  return {.resources = RegisterFamily(std::span<const Member>(members),
                                      [](const Member& member) { return ResourceOf(member.definition); })};
}

tf::Types PluginDataSource(const Json& definition) {
  return {.data_sources = {Register(kTypeName, [&definition] { return DataSourceOf(definition); })}};
}

}  // namespace orbisk::probe
