/*
 * Walks a configuration alongside its shape and gathers the findings instead of stopping at the
 * first. CheckContents and CheckAttribute call each other down the tree: CheckAttribute decides
 * whether a member may or must be set, and only a known, permitted value is validated and entered.
 */
#include "toolkit/framework/validate.h"

namespace orbisk::framework {
namespace {

class Checker {
 public:
  tf::Diagnostics Run(const Shape& shape, const tf::Value& config) && {
    CheckContents(shape, config, {});
    return std::move(findings_);
  }

 private:
  void CheckContents(const Shape& shape, const tf::Value& value, const tf::Path& path) {
    if (value.IsNull() || value.IsUnknown()) return;
    // The published type is just a number, so a value such as 1.5 gets this far.
    if (shape.kind == Shape::Kind::kInt && !value.IsWholeNumber()) {
      findings_.AddError("Invalid Integer", fmt::format("{} must be a whole number of at most 64 bits.", path.Text()),
                         path);
    }
    for (const Attribute& attribute : shape.block.attributes) {
      CheckAttribute(attribute, value[attribute.published.name], path.Attribute(attribute.published.name));
    }
    if (shape.element) CheckElements(shape, value, path);
  }

  void CheckElements(const Shape& shape, const tf::Value& value, const tf::Path& path) {
    for (const auto& [key, element] : value.Members()) CheckContents(*shape.element, element, path.Key(key));
    for (int64_t i = 0; const tf::Value& element : value.Elements()) {
      CheckContents(*shape.element, element, shape.kind == Shape::Kind::kSet ? path.SetElement(i) : path.Index(i));
      ++i;
    }
  }

  void CheckAttribute(const Attribute& attribute, const tf::Value& value, const tf::Path& path) {
    const tf::MemberSchema& member = attribute.published;
    // Blocks in a list or set that are left out arrive as an empty collection rather than null, so
    // the size tells. An empty list that is not a block counts as given.
    const bool no_blocks = member.is_block && attribute.shape->element && !value.IsUnknown() && value.Size() == 0;
    if (value.IsNull() || no_blocks) {
      if (member.required) ReportMissing(member, path);
    } else if (member.computed && !member.optional) {
      // An unknown value is refused too: setting the attribute is the error, whatever the value
      // turns out to be.
      findings_.AddError("Read-Only Attribute", fmt::format("{} is computed and cannot be set.", path.Text()), path);
    } else if (!value.IsUnknown()) {
      if (member.deprecated) findings_.AddWarning("Attribute Deprecated", attribute.deprecation, path);
      for (const tf::Validator& validator : attribute.validators) findings_.Append(validator(value, path), path);
      CheckContents(*attribute.shape, value, path);
    }
  }

  void ReportMissing(const tf::MemberSchema& member, const tf::Path& path) {
    findings_.AddError(member.is_block ? "Missing Required Block" : "Missing Required Attribute",
                       fmt::format("{} must be configured.", path.Text()), path);
  }

  tf::Diagnostics findings_;
};

}  // namespace

tf::Diagnostics ValidateConfig(const Shape& shape, const tf::Value& config) { return Checker().Run(shape, config); }

}  // namespace orbisk::framework
