#include "providers/imaging/policy_schema.h"

#include <cctype>
#include <map>
#include <mutex>
#include <tuple>

#include "apiclient/imaging/policy.h"
#include "providers/imaging/value_checks.h"

namespace orbisk::imaging_provider {
namespace {

using namespace plugin;
using imaging::Family;
using imaging::FieldRow;
using imaging::Holds;
using imaging::KindRow;
using imaging::Literal;

std::vector<std::string> Texts(std::span<const std::string_view> values) { return {values.begin(), values.end()}; }

Attribute LiteralAttribute(const imaging::Member& member) {
  switch (member.literal) {
    case Literal::kFlag:
      return String().Optional().Validate(ValidateIsTypeBool);
    case Literal::kInteger:
      return String().Optional().Validate(ValidateIsTypeInt);
    case Literal::kNumber:
      return String().Optional().Validate(ValidateIsTypeFloat);
    case Literal::kEnumeration:
      return String().Optional().Validate(tf::StringInSlice(Texts(member.values)));
    default:
      return String().Optional();
  }
}

Block Selector(Family family, bool post, int budget);
Block Point();

void AddField(const KindRow& row, const FieldRow& field, bool post, int budget, std::vector<Block::Member>& out) {
  const std::string name = AttributeName(field.key);
  const bool required = field.rule == imaging::Rule::kRequired;
  const auto nested = [&](Attribute attribute) {
    out.emplace_back(name, required ? attribute.Required() : attribute.Optional());
  };
  switch (field.holds) {
    case Holds::kTag:
      return;
    case Holds::kMember: {
      const imaging::Member& member = imaging::MemberOf(field.MemberFor(post));
      if (member.literal == Literal::kNone) {
        out.emplace_back(name + "_var", String().Required());
        return;
      }
      out.emplace_back(name, LiteralAttribute(member));
      out.emplace_back(name + "_var", String().Optional());
      return;
    }
    case Holds::kTransformation:
      return nested(ListOf(Selector(Family::kTransformation, post, budget - 1)).MaxItems(1));
    case Holds::kImage:
      return nested(ListOf(Selector(Family::kImage, post, budget - 1)).MaxItems(1));
    case Holds::kShape:
      return nested(ListOf(Selector(Family::kShape, false, budget - 1)).MaxItems(1));
    case Holds::kPoint:
      return nested(ListOf(Point()).MaxItems(1));
    case Holds::kTransformations:
      return nested(ListOf(Selector(Family::kTransformation, post, budget - 1)));
    case Holds::kQueryNames:
      return nested(ListOf(String()));
    case Holds::kPoints:
      return nested(ListOf(Point()));
    case Holds::kShapes:
      return nested(ListOf(Selector(Family::kShape, false, budget - 1)));
  }
  (void)row;
}

Block BuildKind(const KindRow& row, bool post, int budget) {
  std::vector<Block::Member> members;
  for (const FieldRow& field : row.fields) AddField(row, field, post, budget, members);
  return Block(std::move(members));
}

// Blocks are immutable, so that one of each kind and budget serves every place that it stands in.
template <class Build>
Block Memo(const void* row, bool post, int budget, Build build) {
  static std::mutex mutex;
  using Key = std::tuple<const void*, bool, int>;
  static auto* const blocks = new std::map<Key, Block>;  // Never destroyed, as the types that hold them are not.
  {
    const std::lock_guard lock(mutex);
    if (const auto found = blocks->find({row, post, budget}); found != blocks->end()) return found->second;
  }
  Block block = build();
  const std::lock_guard lock(mutex);
  return blocks->try_emplace({row, post, budget}, std::move(block)).first->second;
}

Block Kind(const KindRow& row, bool post, int budget) {
  return Memo(&row, post, budget, [&] { return BuildKind(row, post, budget); });
}

Block Point() {
  static const Block point = BuildKind(*imaging::ShapeNamed("point"), false, 0);
  return point;
}

Block Selector(Family family, bool post, int budget) {
  if (budget < 1) return Block();
  return Memo(SlotKinds(family, post).data(), post, budget, [&] {
    std::vector<Block::Member> members;
    for (const KindRow* row : SlotKinds(family, post)) {
      members.emplace_back(KindBlockName(*row),
                           ListOf(Kind(*row, post && row->lists == imaging::Lists::kTwin, budget - 1)).Optional());
    }
    return Block(std::move(members));
  });
}

std::vector<const KindRow*> Offered(Family family, bool post) {
  std::vector<const KindRow*> rows;
  for (const KindRow& row : imaging::KindRows(family)) {
    if (!post || family != Family::kTransformation || row.lists != imaging::Lists::kBefore) rows.push_back(&row);
  }
  return rows;
}

Block Variable() {
  return {{"default_value", String().Required()},
          {"enum_options", ListOf(Block{{"id", String().Required()}, {"value", String().Required()}}).Optional()},
          {"name", String().Required()},
          {"postfix", String().Optional()},
          {"prefix", String().Optional()},
          {"type", String().Required().Validate(tf::StringInSlice(Texts(imaging::kVariableTypes)))}};
}

Block Breakpoints() { return {{"widths", ListOf(Int()).Optional()}}; }

Attribute Member(imaging::MemberId id) { return LiteralAttribute(imaging::MemberOf(id)); }

Block OutputImage() {
  using imaging::MemberId;
  return {{"adaptive_quality", String().Optional().Validate(StringAsIntBetween(1, 100))},
          {"allow_pristine_on_downsize", String().Optional().Validate(ValidateIsTypeBool)},
          {"allowed_formats", ListOf(String()).Optional()},
          {"forced_formats", ListOf(String()).Optional()},
          {"perceptual_quality", Member(MemberId::kOutputImagePerceptualQuality)},
          {"perceptual_quality_var", String().Optional()},
          {"perceptual_quality_floor", String().Optional().Validate(StringAsIntBetween(1, 100))},
          {"prefer_modern_formats", String().Optional().Validate(ValidateIsTypeBool)},
          {"quality", Member(MemberId::kInteger)},
          {"quality_var", String().Optional()}};
}

Block OutputVideo() {
  using imaging::MemberId;
  return {{"perceptual_quality", Member(MemberId::kOutputVideoPerceptualQuality)},
          {"perceptual_quality_var", String().Optional()},
          {"placeholder_video_url", String().Optional()},
          {"placeholder_video_url_var", String().Optional()},
          {"video_adaptive_quality", Member(MemberId::kOutputVideoVideoAdaptiveQuality)},
          {"video_adaptive_quality_var", String().Optional()}};
}

}  // namespace

std::string AttributeName(std::string_view key) {
  std::string name;
  for (const char c : key) {
    if (std::isupper(static_cast<unsigned char>(c))) name += '_';
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

std::string KindBlockName(const KindRow& row) {
  std::string_view type = row.name;
  if (row.family != Family::kTransformation && type.ends_with("Type")) type.remove_suffix(4);
  std::string name;
  for (size_t i = 0; i < type.size(); ++i) {
    const bool upper = std::isupper(static_cast<unsigned char>(type[i]));
    const bool starts_word = upper && i > 0 &&
                             (!std::isupper(static_cast<unsigned char>(type[i - 1])) ||
                              (i + 1 < type.size() && std::islower(static_cast<unsigned char>(type[i + 1]))));
    if (starts_word) name += '_';
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(type[i])));
  }
  return name;
}

std::span<const KindRow* const> SlotKinds(Family family, bool post) {
  static const std::vector<const KindRow*> kinds[] = {Offered(Family::kTransformation, false),
                                                      Offered(Family::kTransformation, true),
                                                      Offered(Family::kImage, false), Offered(Family::kShape, false)};
  switch (family) {
    case Family::kTransformation:
      return kinds[post ? 1 : 0];
    case Family::kImage:
      return kinds[2];
    case Family::kShape:
      break;
  }
  return kinds[3];
}

Block ImagePolicyBlock(int budget) {
  return {{"breakpoints", ListOf(Breakpoints()).Optional().MaxItems(1)},
          {"hosts", ListOf(String()).Optional()},
          {"output", ListOf(OutputImage()).Optional().MaxItems(1)},
          {"post_breakpoint_transformations", ListOf(Selector(Family::kTransformation, true, budget - 1)).Optional()},
          {"rollout_duration", String().Optional().Validate(StringAsIntBetween(3600, 604800))},
          {"serve_stale_duration", String().Optional().Validate(StringAsIntBetween(0, 2592000))},
          {"transformations", ListOf(Selector(Family::kTransformation, false, budget - 1)).Optional()},
          {"variables", ListOf(Variable()).Optional()}};
}

Block VideoPolicyBlock(int) {
  return {{"breakpoints", ListOf(Breakpoints()).Optional().MaxItems(1)},
          {"hosts", ListOf(String()).Optional()},
          {"output", ListOf(OutputVideo()).Optional().MaxItems(1)},
          {"rollout_duration", String().Optional().Validate(StringAsIntBetween(3600, 604800))},
          {"variables", ListOf(Variable()).Optional()}};
}

}  // namespace orbisk::imaging_provider
