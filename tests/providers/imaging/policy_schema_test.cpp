// The image policy block as the table makes it: its size at the depth that the data source uses, and its checks.
#include "providers/imaging/policy_schema.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "providers/imaging/value_checks.h"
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

TEST(ImagePolicySchema, ChecksNumbersHeldAsText) {
  const auto refusal = [](const tf::Diagnostics& diagnostics) {
    return diagnostics.all().empty() ? std::string() : diagnostics.all().front().summary;
  };
  const tf::Path path;
  const auto rollout = StringAsIntBetween(3600, 604800);
  EXPECT_EQ(refusal(rollout("3600", path)), "");
  EXPECT_EQ(refusal(rollout("604800", path)), "");
  EXPECT_EQ(refusal(rollout("3599", path)), "provided value 3599 must be at least 3600");
  EXPECT_EQ(refusal(rollout("604801", path)), "provided value 604801 must be at most 604800");
  EXPECT_EQ(refusal(rollout("1h", path)), "incorrect attribute value type: expect int");
  EXPECT_EQ(refusal(rollout("", path)), "incorrect attribute value type: expect int");
  EXPECT_EQ(refusal(ValidateIsTypeInt("85", path)), "");
  EXPECT_EQ(refusal(ValidateIsTypeInt("8.5", path)), "incorrect attribute value type: expect int");
  EXPECT_EQ(refusal(ValidateIsTypeInt("2147483648", path)), "incorrect attribute value type: expect int");
  EXPECT_EQ(refusal(ValidateIsTypeInt("+-5", path)), "incorrect attribute value type: expect int");
  EXPECT_EQ(refusal(ValidateIsTypeBool("True", path)), "incorrect attribute value type: expect boolean");
  for (const std::string_view number : {"0x1p-2", "1e3", "-Inf", "nan", ".5", "1_000"}) {
    EXPECT_EQ(refusal(ValidateIsTypeFloat(tf::Value(number), path)), "") << number;
  }
  for (const std::string_view number : {"1e400", " 1", "1,5", "", "1__0", "_1", "1_"}) {
    EXPECT_EQ(refusal(ValidateIsTypeFloat(tf::Value(number), path)), "incorrect attribute value type: expect float64")
        << number;
  }
}

}  // namespace
}  // namespace orbisk::imaging_provider
