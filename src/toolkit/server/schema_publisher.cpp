/*
 * Writes a schema into protobuf messages: plain members become attributes, with their types
 * spelled as JSON, and block members become nested blocks. Publish starts at the root, and Fill
 * and Nest then call each other down the tree. Nest keeps the blocks it has made in published_ and
 * uses them again, so a shape that recurs with the same description and deprecation is filled
 * once.
 */
#include "toolkit/server/schema_publisher.h"

#include <array>
#include <utility>

#include "toolkit/server/proto/tfplugin5.pb.h"

namespace orbisk::tf {
namespace {

void AppendType(const Type& type, std::string& out);

// Names are identifiers, so they need no escapes.
void AppendMemberTypes(const BlockSchema& object, std::string& out) {
  out += '{';
  for (const MemberSchema& member : object.members) {
    out.append(&member == &object.members.front() ? "\"" : ",\"").append(member.name).append("\":");
    AppendType(member.type, out);
  }
  out += '}';
}

// A list of strings gives ["list","string"], and an object with one number a gives
// ["object",{"a":"number"}]. The openings are indexed by the kind's number, so their order has to
// follow Type::Kind.
void AppendType(const Type& type, std::string& out) {
  static constexpr std::array<std::string_view, 7> kOpenings{
      R"("string")", R"("number")", R"("bool")", R"(["list",)", R"(["set",)", R"(["map",)", R"(["object",)"};
  const std::string_view opening = kOpenings.at(std::to_underlying(type.kind));
  out += opening;
  if (!opening.starts_with('[')) return;
  type.kind == Type::Kind::kObject ? AppendMemberTypes(*type.object, out) : AppendType(*type.element, out);
  out += ']';
}

void FillAttribute(const MemberSchema& member, proto::Attribute& out) {
  out.set_name(member.name);
  AppendType(member.type, *out.mutable_type());
  out.set_description(member.description);
  out.set_required(member.required);
  out.set_optional(member.optional);
  out.set_computed(member.computed);
  out.set_sensitive(member.sensitive);
  out.set_deprecated(member.deprecated);
}

proto::NestedBlock::Nesting NestingOf(const Type& type) {
  if (type.kind == Type::Kind::kObject) return proto::NestedBlock::SINGLE;
  return type.kind == Type::Kind::kSet ? proto::NestedBlock::SET : proto::NestedBlock::LIST;
}

}  // namespace

void SchemaPublisher::Publish(const Schema& schema, proto::Schema& out) {
  out.set_version(schema.version);
  proto::Block& block = *out.mutable_block();
  block.set_description(schema.description);
  block.set_deprecated(schema.deprecated);
  if (schema.block) Fill(*schema.block, block);
}

void SchemaPublisher::Fill(const BlockSchema& block, proto::Block& out) {
  for (const MemberSchema& member : block.members) {
    member.is_block ? Nest(member, *out.add_blocks()) : FillAttribute(member, *out.add_attributes());
  }
}

void SchemaPublisher::Nest(const MemberSchema& member, proto::NestedBlock& out) {
  out.set_name(member.name);
  out.set_nesting(NestingOf(member.type));
  out.set_min_items(member.min_items);
  out.set_max_items(member.max_items);

  // A block's type must be an object, or a collection whose element is one.
  const BlockSchema& shape =
      member.type.kind == Type::Kind::kObject ? *member.type.object : *member.type.element->object;
  // The shape counts by its address, not its content. Name, nesting and item limits lie outside
  // the shared block, so they may differ between its uses.
  proto::Block*& block = published_[{&shape, member.description, member.deprecated}];
  // The block now hangs under several parents and none may delete it, so the messages must lie on
  // an arena that lasts as long as published_ is used.
  if (block) return out.unsafe_arena_set_allocated_block(block);
  block = out.mutable_block();
  block->set_description(member.description);
  block->set_deprecated(member.deprecated);
  Fill(shape, *block);
}

}  // namespace orbisk::tf
