// The image policy block as the table makes it: its size at the depth that the data source uses, and its checks.
#include "providers/imaging/policy_schema.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::imaging_provider {
namespace {

// Every attribute and nested block, at every depth.
size_t Entries(const tf::BlockSchema& block) {
  size_t count = 0;
  for (const tf::MemberSchema& member : block.members) {
    ++count;
    const tf::Type* type = &member.type;
    if (type->element) type = type->element.get();
    if (type->object) count += Entries(*type->object);
  }
  return count;
}

size_t EntriesUnder(const tf::BlockSchema& block, std::string_view name) {
  for (const tf::MemberSchema& member : block.members) {
    if (member.name == name) return Entries(*member.type.element->object);
  }
  return 0;
}

TEST(ImagePolicySchema, HasTheSizeThatItsDepthGives) {
  const tf::Schema schema = plugin::Publish(ImagePolicyBlock(kPolicyDepth));
  EXPECT_EQ(EntriesUnder(*schema.block, "transformations"), 29085);
  EXPECT_EQ(EntriesUnder(*schema.block, "post_breakpoint_transformations"), 10790);
}

TEST(ImagePolicySchema, NamesFollowTheKeysAndKinds) {
  EXPECT_EQ(AttributeName("placeholderVideoUrl"), "placeholder_video_url");
  EXPECT_EQ(AttributeName("xPosition"), "x_position");
  const std::pair<std::string_view, std::string_view> kKinds[] = {{"HSL", "hsl"},
                                                                  {"MpQuery", "mp_query"},
                                                                  {"RegionOfInterestCrop", "region_of_interest_crop"},
                                                                  {"URL", "url_image"},
                                                                  {"Box", "box_image"}};
  for (const auto& [tag, name] : kKinds) {
    const imaging::KindRow* row = imaging::TransformationNamed(tag, false);
    if (!row) row = imaging::ImageTyped(ToLower(tag));
    ASSERT_NE(row, nullptr) << tag;
    EXPECT_EQ(KindBlockName(*row), name);
  }
  EXPECT_EQ(SlotKinds(imaging::Family::kTransformation, false).size(), 32);
  EXPECT_EQ(SlotKinds(imaging::Family::kTransformation, true).size(), 18);
}

}  // namespace
}  // namespace orbisk::imaging_provider
