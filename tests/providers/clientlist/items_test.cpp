/*
 * Checks the plain functions behind the list resource without running Terraform: whether a change
 * of items calls for a new version, how tags compare, which items to append, update and delete,
 * and whether values repeat. Items are given as rows of strings and turned into the set value that
 * Terraform would pass.
 */
#include "providers/clientlist/items.h"

#include <gmock/gmock.h>

namespace orbisk::clientlist_provider {
namespace {

// Each row needs its first three strings, empty or not; what follows them becomes the tags, so a
// row of three has an empty tag list.
tf::Value Items(std::vector<std::vector<std::string>> items) {  // value, description, expiration date, tags...
  std::vector<tf::Value> blocks;
  for (const auto& item : items) {
    blocks.push_back(tf::Value::Object({{"value", item[0]},
                                        {"description", item[1]},
                                        {"expiration_date", item[2]},
                                        {"tags", std::vector<std::string>(item.begin() + 3, item.end())}}));
  }
  return tf::Value::Set(std::move(blocks));
}

TEST(ClientListItems, AVersionComesOfValuesAndDatesAlone) {
  const tf::Value prior = Items({{"a", "one", "", "t"}, {"b", "", "2030-01-01", "t"}});
  // The description and the tag of "a" both change, and neither calls for a version.
  EXPECT_FALSE(*isVersionUpdateRequired(prior, Items({{"a", "first", "", "u"}, {"b", "", "2030-01-01", "t"}})));
  EXPECT_TRUE(*isVersionUpdateRequired(prior, Items({{"a", "one", "", "t"}, {"b", "", "2031-01-01", "t"}})));
  EXPECT_TRUE(*isVersionUpdateRequired(prior, Items({{"a", "one", "", "t"}, {"c", "", "2030-01-01", "t"}})));
  EXPECT_TRUE(*isVersionUpdateRequired(prior, Items({{"a", "one", "", "t"}})));
  // A null value counts as no items: against two items it asks for a version, against another null
  // it does not.
  EXPECT_TRUE(*isVersionUpdateRequired(tf::Value(), prior));
  EXPECT_FALSE(*isVersionUpdateRequired(tf::Value(), tf::Value()));
  // A string in place of the set is an error, not an answer of true or false.
  EXPECT_FALSE(isVersionUpdateRequired(tf::Value("x"), prior).ok());
}

TEST(ClientListItems, TagsCompareAsMultisets) {
  EXPECT_TRUE(isEqualTags({"b", "a"}, {"a", "b"}));
  // Counts matter though order does not: one "a" is not two.
  EXPECT_FALSE(isEqualTags({"a"}, {"a", "a"}));
  EXPECT_TRUE(isEqualTags({}, {}));
}

TEST(ClientListItems, TheRequestTakesTheDifferenceFromThePlatform) {
  // The platform holds a, b and gone; the configuration holds a, b and c. So c is appended, b
  // updated for its description and gone deleted, though no configuration ever had it. The tags of
  // a differ only in order, so it is in none of the three.
  clientlist::GetClientListResponse list{.Content = {.ListID = "1"}};
  list.Items = std::vector<clientlist::ListItemContent>{
      {.Value = "a", .Tags = std::vector<std::string>{"a", "b"}, .Description = "same"},
      {.Value = "b", .Description = "old"},
      {.Value = "gone", .Description = "added elsewhere"},
  };
  const auto request =
      getListItemsUpdateReq(list, Items({{"a", "same", "", "b", "a"}, {"b", "new", ""}, {"c", "", ""}}));
  EXPECT_EQ(request.ListID, "1");
  ASSERT_EQ(request.Body.Append->size(), 1);
  EXPECT_EQ(request.Body.Append->front().Value, "c");
  ASSERT_EQ(request.Body.Update->size(), 1);
  EXPECT_EQ(request.Body.Update->front().Description, "new");
  ASSERT_EQ(request.Body.Delete->size(), 1);
  // A deletion carries the value alone: the description "added elsewhere" is not sent back.
  EXPECT_EQ(*Encode(request.Body.Delete->front()),
            R"({"value":"gone","tags":null,"description":"","expirationDate":""})");

  // The two differ in their description, so the set keeps both, and it is the value alone that
  // makes them duplicates.
  EXPECT_EQ(validateItemsUniqueness(Items({{"a", "1", ""}, {"a", "2", ""}})).error().Text(),
            "'Items' collection contains duplicate values for 'value' field. Duplicate value: a");
}

}  // namespace
}  // namespace orbisk::clientlist_provider
