/*
 * Checks what an attribute publishes for its documentation page: whether a change replaces the
 * object, the accepted values and a note. Attributes are built by chained calls, then put into a
 * block to see that the data goes with them.
 */
#include "toolkit/framework/schema.h"

#include <gmock/gmock.h>

namespace orbisk::framework {
namespace {

Attribute Text(std::string_view name) { return Attribute(name, Shape::Of(Shape::Kind::kString)); }

TEST(FrameworkSchema, TellsThePageWhatReplacesTheObjectAndWhichValuesAreTaken) {
  Attribute network = Text("network");
  network.Required().Validate(tf::StringLenAtLeast(1)).Validate(tf::StringInSlice({"staging", "production"}, true));
  Attribute contract = Text("contract_id");
  contract.Required().Modify(UseStateForUnknown).RequiresReplace().PageNote("Read only at creation.");
  Attribute plain = Text("comments");
  plain.Optional().Validate(tf::StringLenAtLeast(1)).UseStateForUnknown();

  ASSERT_NE(network.published.page, nullptr);
  EXPECT_FALSE(network.published.page->replaces);
  // The length check, which lists no values, adds nothing here.
  EXPECT_EQ(network.published.page->accepted->values, (std::vector<std::string>{"staging", "production"}));
  EXPECT_TRUE(network.published.page->accepted->ignore_case);
  ASSERT_NE(contract.published.page, nullptr);
  EXPECT_TRUE(contract.published.page->replaces);
  EXPECT_EQ(contract.published.page->note, "Read only at creation.");
  EXPECT_EQ(contract.published.page->accepted, nullptr);
  // Neither a length check nor keeping the state gives the page anything to tell, so none is made.
  EXPECT_EQ(plain.published.page, nullptr);

  // A block's members take theirs along.
  const ShapePtr block = Shape::Of(Block{{contract, network}});
  EXPECT_TRUE(block->published.object->members[0].page->replaces);
}

}  // namespace
}  // namespace orbisk::framework
