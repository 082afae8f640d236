/*
 * Builds the image or video policy out of a configured block, pulling values by attribute name and
 * failing on what cannot be expressed. Transformations, images and shapes are converted by
 * recursion driven by the kind tables: a slot picks a kind, the kind walks its fields, and a field
 * may open further slots. The remaining parts, such as output, breakpoints and variables, are read
 * by small hand-written functions with fixed attribute names. No state is kept between calls, and
 * an error deep in the tree ends the whole conversion through TRY.
 */
#include "providers/imaging/policy_writer.h"

#include <cmath>
#include <limits>

#include "providers/imaging/policy_schema.h"
#include "providers/imaging/value_checks.h"

namespace orbisk::imaging_provider {
namespace {

using imaging::Family;
using imaging::FieldRow;
using imaging::FieldValue;
using imaging::Holds;
using imaging::KindRow;
using imaging::Literal;
using imaging::Node;

// Whether anything is set in the value.
bool IsSet(const tf::Value& value) {
  // Anything but an object, a list included, is judged by IsZero alone; objects are searched
  // member by member, so nested objects with nothing in them count as unset at any depth.
  if (value.kind() != tf::Value::Kind::kObject) return !value.IsZero();
  for (const auto& [name, member] : value.Members()) {
    if (IsSet(member)) return true;
  }
  return false;
}

// The block that stands alone in its place: the first of its list, which is there even when nothing in it is set.
const tf::Value* FirstBlock(const tf::Value& list) { return list.Size() == 0 ? nullptr : &list[size_t{0}]; }

// An empty text and an absent one give the same result, so a configuration cannot ask for an empty
// string here.
std::optional<std::string> TextOf(const tf::Value& value) {
  if (value.String().empty()) return std::nullopt;
  return value.String();
}

// Never fails: a whole number outside 32 bits is clamped by its sign, and other unreadable text
// becomes 0. "3000000000" gives 2147483647, "-3000000000" gives -2147483648, and "abc" gives 0.
Json IntegerOf(std::string_view text) {
  if (const auto number = ParseInt32(text)) return Json(*number);
  const auto digits = text.substr(text.starts_with('-') || text.starts_with('+') ? 1 : 0);
  const bool whole = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
  if (!whole) return Json(0);
  return Json(text.starts_with('-') ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max());
}

// The checks take infinity and not-a-number, which no JSON number can hold.
Result<Json> NumberOf(std::string_view text) {
  // Text that does not parse becomes 0, as in IntegerOf; the error is kept for values that parse
  // but are not finite.
  const auto number = ParseDouble(text);
  if (!number) return Json(0);
  if (!std::isfinite(*number)) return Errorf("the number {} cannot be written as JSON", *number);
  return Json(*number);
}

// The spelling must match one of these six exactly; any other text, such as "yes" or "tRUE", is
// false.
Json FlagOf(std::string_view text) {
  static constexpr std::string_view kTrue[] = {"1", "t", "T", "TRUE", "true", "True"};
  return Json(std::ranges::find(kTrue, text) != std::end(kTrue));
}

Result<Json> LiteralOf(const imaging::Member& member, const std::string& text) {
  switch (member.literal) {
    case Literal::kInteger:
      return IntegerOf(text);
    case Literal::kNumber:
      return NumberOf(text);
    case Literal::kFlag:
      return FlagOf(text);
    default:
      return Json(text);
  }
}

Result<std::optional<imaging::MemberValue>> MemberFrom(const imaging::Member& member, const tf::Value& block,
                                                       const std::string& name) {
  // A member without a literal form is read from its "_var" attribute alone. For the others both
  // texts may be set, and then both are carried into the value.
  const auto literal = member.literal == Literal::kNone ? std::nullopt : TextOf(block[name]);
  const auto variable = TextOf(block[name + "_var"]);
  // An empty optional means that neither text was set, which callers treat as an absent field and
  // not as an error.
  if (!literal && !variable) return std::optional<imaging::MemberValue>();
  imaging::MemberValue value{.Name = variable};
  if (literal) value.Value = TRY(LiteralOf(member, *literal));
  return std::optional(std::move(value));
}

Result<std::optional<Node>> SlotFrom(Family family, bool post, const tf::Value& selector);
Result<Node> KindFrom(const KindRow& row, bool post, const tf::Value& block);

// The elements of a list of selectors; an element with nothing set stands as an absent one.
Result<std::vector<Node>> ListFrom(Family family, bool post, const tf::Value& list) {
  std::vector<Node> nodes;
  for (const tf::Value& element : list.Elements()) {
    // The empty node keeps the position of the element, so the result has as many nodes as the
    // list has elements.
    if (!IsSet(element)) {
      nodes.emplace_back();
      continue;
    }
    auto node = TRY(SlotFrom(family, post, element));
    if (!node) return Error("unsupported type");
    nodes.push_back(std::move(*node));
  }
  return nodes;
}

// The table of shapes must hold a kind named "point", as the lookup is dereferenced unchecked.
Result<Node> PointFrom(const tf::Value& block) { return KindFrom(*imaging::ShapeNamed("point"), false, block); }

// Fills `into` only when the field is configured; otherwise it is left as Node::Of made it.
Status FieldFrom(const Node& node, const FieldRow& field, const tf::Value& block, FieldValue& into) {
  const std::string name = AttributeName(field.key);
  const tf::Value& value = block[name];
  // Only the cases that open a slot or a list of slots use the family, so the fallback to
  // transformations does not matter for members, points or names.
  const Family family = field.holds == Holds::kImage                                    ? Family::kImage
                        : field.holds == Holds::kShape || field.holds == Holds::kShapes ? Family::kShape
                                                                                        : Family::kTransformation;
  // Shapes have no post-breakpoint variant, so the flag stops at them but passes on to images and
  // transformations.
  const bool post = node.post && family != Family::kShape;
  switch (field.holds) {
    case Holds::kTag:
      return {};
    case Holds::kMember:
      if (auto member = TRY(MemberFrom(imaging::MemberOf(field.MemberFor(node.post)), block, name))) {
        into = {.present = true, .member = std::move(*member)};
      }
      return {};
    case Holds::kTransformation:
    case Holds::kImage:
    case Holds::kShape: {
      // Only the first element is read. An element with no kind in it fails here, whereas ListFrom
      // turns an element with nothing set into an empty node.
      if (value.Size() == 0) return {};
      auto chosen = TRY(SlotFrom(family, post, value[size_t{0}]));
      if (!chosen) return Error("unsupported type");
      into = {.present = true, .nodes = {std::move(*chosen)}};
      return {};
    }
    case Holds::kPoint:
      // A point block with nothing set in it still makes the field present, because FirstBlock
      // looks at the list's size and not at its content.
      if (const tf::Value* point = FirstBlock(value)) into = {.present = true, .nodes = {TRY(PointFrom(*point))}};
      return {};
    case Holds::kTransformations:
    case Holds::kShapes:
      if (value.Size() > 0) into = {.present = true, .nodes = TRY(ListFrom(family, post, value))};
      return {};
    case Holds::kQueryNames:
      if (value.Size() > 0) into = {.present = true, .texts = value.Strings()};
      return {};
    case Holds::kPoints:
      if (value.Size() == 0) return {};
      into.present = true;
      for (const tf::Value& element : value.Elements()) into.nodes.push_back(TRY(PointFrom(element)));
      return {};
  }
  return {};
}

Result<Node> KindFrom(const KindRow& row, bool post, const tf::Value& block) {
  Node node = Node::Of(row, post);
  // node.fields runs parallel to row.fields, so one index serves both.
  for (size_t i = 0; i < row.fields.size(); ++i) TRY(FieldFrom(node, row.fields[i], block, node.fields[i]));
  // FieldFrom skips the tag, which is written here from the row. Each image kind needs a tag
  // field, since the position found is used as an index without a check.
  if (row.family == Family::kImage)
    node.fields[std::ranges::find(row.fields, Holds::kTag, &FieldRow::holds) - row.fields.begin()].text = row.tag;
  return node;
}

// The first kind of the selector that is written.
Result<std::optional<Node>> SlotFrom(Family family, bool post, const tf::Value& selector) {
  // The order of SlotKinds decides: if two kinds are configured in one slot, the earlier one is
  // taken and the later ignored.
  for (const KindRow* row : SlotKinds(family, post)) {
    if (const tf::Value* block = FirstBlock(selector[KindBlockName(*row)])) {
      // The flag survives only into kinds whose lists have a twin; below any other kind, nested
      // slots offer the ordinary kinds again.
      return std::optional<Node>(TRY(KindFrom(*row, post && row->lists == imaging::Lists::kTwin, *block)));
    }
  }
  return std::optional<Node>();
}

// Unlike IntegerOf, a text that does not parse leaves the setting out instead of becoming 0 or a
// limit.
std::optional<int32_t> IntFrom(const tf::Value& value) {
  if (value.String().empty()) return std::nullopt;
  return ParseInt32(value.String());
}

// Unlike FlagOf, only "true" counts as true; "1" gives false.
std::optional<bool> BoolFrom(const tf::Value& value) {
  if (value.String().empty()) return std::nullopt;
  return value.String() == "true";
}

std::optional<imaging::Breakpoints> BreakpointsFrom(const tf::Value& list) {
  const tf::Value* block = FirstBlock(list);
  // No block gives no breakpoints, while a block without widths gives breakpoints with an empty
  // list.
  if (!block) return std::nullopt;
  imaging::Breakpoints breakpoints;
  for (const int64_t width : (*block)["widths"].Ints()) breakpoints.Widths.push_back(static_cast<int32_t>(width));
  return breakpoints;
}

// Of a member that holds no number, which cannot fail.
template <imaging::MemberId kId>
std::optional<imaging::VariableInline<kId>> InlineFrom(const tf::Value& block, const std::string& name) {
  // Integer members are fine here, as IntegerOf clamps; NumberOf is the conversion that can fail,
  // and MUST leaves no way to report it.
  auto value = MUST(MemberFrom(imaging::MemberOf(kId), block, name));
  if (!value) return std::nullopt;
  return imaging::VariableInline<kId>{std::move(*value)};
}

std::optional<imaging::OutputImage> OutputImageFrom(const tf::Value& list) {
  const tf::Value* block = FirstBlock(list);
  if (!block) return std::nullopt;
  const tf::Value& b = *block;
  using imaging::MemberId;
  // A block with nothing set still yields an output, with its optional members unset.
  return imaging::OutputImage{
      .AdaptiveQuality = IntFrom(b["adaptive_quality"]),
      .AllowPristineOnDownsize = BoolFrom(b["allow_pristine_on_downsize"]),
      .AllowedFormats = b["allowed_formats"].Strings(),
      .ForcedFormats = b["forced_formats"].Strings(),
      .PerceptualQuality = InlineFrom<MemberId::kOutputImagePerceptualQuality>(b, "perceptual_quality"),
      .PerceptualQualityFloor = IntFrom(b["perceptual_quality_floor"]),
      .PreferModernFormats = BoolFrom(b["prefer_modern_formats"]),
      .Quality = InlineFrom<MemberId::kInteger>(b, "quality")};
}

std::optional<imaging::OutputVideo> OutputVideoFrom(const tf::Value& list) {
  const tf::Value* block = FirstBlock(list);
  if (!block) return std::nullopt;
  using imaging::MemberId;
  return imaging::OutputVideo{
      .PerceptualQuality = InlineFrom<MemberId::kOutputVideoPerceptualQuality>(*block, "perceptual_quality"),
      .PlaceholderVideoURL = InlineFrom<MemberId::kString>(*block, "placeholder_video_url"),
      .VideoAdaptiveQuality = InlineFrom<MemberId::kOutputVideoVideoAdaptiveQuality>(*block, "video_adaptive_quality")};
}

std::vector<imaging::Variable> VariablesFrom(const tf::Value& list) {
  std::vector<imaging::Variable> variables;
  for (const tf::Value& element : list.Elements()) {
    // Default value, name and type are copied even when empty; postfix and prefix are dropped when
    // empty.
    imaging::Variable variable{.DefaultValue = element["default_value"].String(),
                               .Name = element["name"].String(),
                               .Postfix = TextOf(element["postfix"]),
                               .Prefix = TextOf(element["prefix"]),
                               .Type = element["type"].String()};
    for (const tf::Value& option : element["enum_options"].Elements()) {
      variable.EnumOptions.push_back(imaging::EnumOptions{option["id"].String(), option["value"].String()});
    }
    variables.push_back(std::move(variable));
  }
  return variables;
}

}  // namespace

Result<imaging::PolicyInputImage> ImagePolicyFrom(const tf::Value& block) {
  imaging::PolicyInputImage policy;
  // Returning early leaves every member at its default for an empty block.
  if (!IsSet(block)) return policy;
  policy.Breakpoints = BreakpointsFrom(block["breakpoints"]);
  policy.Hosts = block["hosts"].Strings();
  policy.Output = OutputImageFrom(block["output"]);
  // The true flag selects the kinds allowed after breakpoints. This list is converted before
  // `transformations`, so its error is the one reported when both are wrong.
  policy.PostBreakpointTransformations.items =
      TRY(ListFrom(Family::kTransformation, true, block["post_breakpoint_transformations"]));
  policy.RolloutDuration = IntFrom(block["rollout_duration"]);
  policy.ServeStaleDuration = IntFrom(block["serve_stale_duration"]);
  policy.Transformations.items = TRY(ListFrom(Family::kTransformation, false, block["transformations"]));
  policy.Variables = VariablesFrom(block["variables"]);
  return policy;
}

// A video policy has no slots and no floating-point members, so nothing in it can fail and it is
// returned without a Result.
imaging::PolicyInputVideo VideoPolicyFrom(const tf::Value& block) {
  imaging::PolicyInputVideo policy;
  if (!IsSet(block)) return policy;
  policy.Breakpoints = BreakpointsFrom(block["breakpoints"]);
  policy.Hosts = block["hosts"].Strings();
  policy.Output = OutputVideoFrom(block["output"]);
  policy.RolloutDuration = IntFrom(block["rollout_duration"]);
  policy.Variables = VariablesFrom(block["variables"]);
  return policy;
}

}  // namespace orbisk::imaging_provider
