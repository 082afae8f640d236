/*
 * Walks a block's attribute table to move values between a model struct, Terraform values and
 * client records. Each entry carries a byte offset and type-erased functions, so these loops need
 * not know the member types, which the header's templates bind.
 */
#include "toolkit/framework/model.h"

namespace orbisk::framework::detail {
namespace {

// The binding's functions know which side they may write to.
void* MemberOf(const void* model, const Attribute& attribute) {
  // The offset counts bytes, hence the char pointer; dropping const lets one helper serve reads
  // and writes.
  return const_cast<char*>(static_cast<const char*>(model)) + attribute.binding.offset;
}

// Terraform has no null list or set of blocks.
tf::Value AbsentValue(const Attribute& attribute) {
  if (!attribute.published.is_block || attribute.shape->kind == Shape::Kind::kObject) return {};
  return attribute.shape->kind == Shape::Kind::kSet ? tf::Value::Set({}) : tf::Value::List({});
}

}  // namespace

// The empty prefix turns the header's extern declarations into the actual instantiations.
ORBISK_MODEL_MEMBERS();

Attribute DeclareMember(std::string_view name, ShapePtr (*describe)(), const Binding& binding) {
  return Attribute(name, describe(), binding);
}

tf::Value ModelToValue(const Block& block, const void* model) {
  std::vector<tf::Value::Member> members;
  members.reserve(block.attributes.size());
  for (const Attribute& attribute : block.attributes) {
    tf::Value value = attribute.binding.to_value(MemberOf(model, attribute));
    members.emplace_back(attribute.published.name, value.IsNull() ? AbsentValue(attribute) : std::move(value));
  }
  return tf::Value::Object(std::move(members));
}

void ModelFromValue(const Block& block, const tf::Value& value, void* model) {
  for (const Attribute& attribute : block.attributes) {
    attribute.binding.from_value(value[attribute.published.name], MemberOf(model, attribute));
  }
}

void CopyMembers(const Block& block, const void* model, const void* record) {
  for (const Attribute& attribute : block.attributes) {
    // The function is unset when the record has no matching field, and the member is then skipped.
    if (attribute.binding.copy) attribute.binding.copy(MemberOf(model, attribute), const_cast<void*>(record));
  }
}

}  // namespace orbisk::framework::detail
