// The records that an image policy's transformation lists hold: 32 transformation kinds, of which four have a twin
// after the breakpoints, four image kinds with their twins, and five region shapes. One table declares them, a row a
// field; the codec (kind_codec.cpp) and the checks (kind_rules.cpp) walk it, so that no record is written out.
//
// A twin is the row of its kind read with `post` set: its type name gains "Post", its nested kinds and images come from
// those offered after the breakpoints, and a field may name another member for it. The table is constant and may be
// read from several threads; a Node is a plain value.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apiclient/imaging/members.h"

namespace orbisk::imaging {

enum class Family { kTransformation, kImage, kShape };

// What a field holds.
enum class Holds {
  kTag,              // The kind's own name: "transformation" of a kind, "type" of an image.
  kMember,           // A value-or-variable member.
  kTransformation,   // One nested transformation.
  kImage,            // One image.
  kShape,            // One region shape.
  kPoint,            // A point shape.
  kTransformations,  // A list of transformations.
  kQueryNames,       // A list of kind names.
  kPoints,           // A list of points.
  kShapes,           // A list of region shapes.
};

// The field's own rule; the checks of what it holds follow it.
enum class Rule { kNone, kRequired, kIs, kIsOrEmpty, kAtMostOne };

struct FieldRow {
  std::string_view name;  // The model's, under which findings are filed.
  std::string_view key;
  Holds holds;
  MemberId member{};
  std::optional<MemberId> post_member;  // Of a twin, where it differs.
  bool always = false;                  // Written also when absent (as null) or empty.
  Rule rule = Rule::kNone;

  MemberId MemberFor(bool post) const { return post && post_member ? *post_member : member; }
};

// Where a transformation kind may stand.
enum class Lists { kBefore, kBoth, kTwin };

struct KindRow {
  std::string_view name;  // The type name before the breakpoints.
  std::string_view tag;   // Its "transformation" or "type" value.
  Family family;
  Lists lists = Lists::kBefore;
  std::span<const FieldRow> fields;

  bool HasSlots() const;  // It then words its own decoding failures.
  std::string TypeName(bool post) const;
};

// The rows of a family, in the order of the kind table.
std::span<const KindRow> KindRows(Family family);

// Lookups of the decoders: a transformation by its exact name, an image by its lowered type, a shape by name.
const KindRow* TransformationNamed(std::string_view name, bool post);
const KindRow* ImageTyped(std::string_view lowered);
const KindRow* ShapeNamed(std::string_view name);

// The names that MpQuery allows, in the order that they are listed.
std::span<const std::string_view> QueryNames();

// One record of the table with its fields' content. A field holds at most one of its parts, as its row says; a list
// element of `nodes` whose `row` is null is an absent element.
struct Node;

struct FieldValue {
  bool present = false;
  MemberValue member;
  std::string text;                // A tag.
  std::vector<std::string> texts;  // Query names.
  std::vector<Node> nodes;         // The one record of a slot or point, or the elements of a list.

  bool operator==(const FieldValue&) const = default;
};

struct Node {
  const KindRow* row = nullptr;
  bool post = false;
  std::vector<FieldValue> fields;  // In the order of the row's fields.

  static Node Of(const KindRow& row, bool post);  // Every field absent, the tag set.

  std::string TypeName() const { return row->TypeName(post); }
  bool operator==(const Node& other) const;
};

Result<Json> EncodeNode(const Node& node);
FieldErrors CheckNode(const Node& node);

// A kind chosen by the caller, as a slot or list holds it. A kind with slots wraps its failures in its own sentinel.
Result<Node> DecodeNode(const KindRow& row, bool post, const Json& json);

// The lists of transformations, each element chosen by its name. Elements are appended; a failure keeps those before
// it. Numbers are read as their double values write them, so that 300.0 counts as the whole number 300.
Status DecodeTransformations(const Json& json, bool post, std::vector<Node>& into);
Result<Json> EncodeTransformations(const std::vector<Node>& nodes);

inline constexpr Sentinel ErrUnmarshalTransformationList{"unmarshalling transformation list"};
inline constexpr Sentinel ErrUnmarshalPostBreakpointTransformationList{
    "unmarshalling post breakpoint transformation list"};

// The sentinel of a kind that has slots.
const Sentinel& ErrUnmarshal(const KindRow& row, bool post);

// Every number in the value, written again from its double value.
Json NormalizeNumbers(const Json& json);

}  // namespace orbisk::imaging
