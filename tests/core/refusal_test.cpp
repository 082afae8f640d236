#include "core/refusal.h"

#include <gmock/gmock.h>

namespace orbisk {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr std::string_view kDestroyTargeted =
    "`terraform destroy -target=<its address> -refresh=false` destroys the stream and what depends on it, and `terraform destroy "
    "-refresh=false` the whole configuration.";
// Where the destroy forgets and no taint's words have said so.
constexpr std::string_view kDestroyTargetedLeaves =
    "`terraform destroy -target=<its address> -refresh=false` destroys the stream and what depends on it (its destroy "
    "leaves the stream on the platform as it is), and `terraform destroy -refresh=false` the whole configuration.";

// Each way past a refusal at plan ends with the destroy of this object and what depends on it, and of the whole
// configuration.
TEST(WayOutOfPlanRefusal, EndsWithTheDestroyOfTheObjectAloneOrOfEverything) {
  for (const PastRefusal past : {PastRefusal::kReplace, PastRefusal::kDestroyOnly, PastRefusal::kForget}) {
    for (const Destroy destroy : {Destroy::kDeletes, Destroy::kForgets}) {
      EXPECT_THAT(WayOutOfPlanRefusal("Set `group_id` back to 12 to keep this stream", "stream", past, destroy),
                  AllOf(StartsWith("Set `group_id` back to 12 to keep this stream. "),
                        EndsWith(destroy == Destroy::kForgets && past != PastRefusal::kReplace ? kDestroyTargetedLeaves
                                                                                               : kDestroyTargeted)));
    }
  }
}

// After a create refused with create_before_destroy, Terraform keeps the old object but tainted; and a destroy that
// only forgets leaves the old one on the platform, which "leaves neither" would deny.
TEST(WayOutOfPlanRefusal, ATaintSaysWhatAFailedCreateLeaves) {
  const std::string deletes = WayOutOfPlanRefusal("Keep it", "stream", PastRefusal::kReplace, Destroy::kDeletes);
  const std::string forgets = WayOutOfPlanRefusal("Keep it", "stream", PastRefusal::kReplace, Destroy::kForgets);
  for (const std::string& words : {deletes, forgets}) {
    EXPECT_THAT(words, AllOf(HasSubstr("run `terraform taint <its address>` and then `terraform apply`"),
                             HasSubstr("create_before_destroy = true"),
                             HasSubstr("still tainted, so that the next apply would replace it again: `terraform "
                                       "untaint <its address>` keeps it as it is")));
  }
  EXPECT_THAT(deletes, HasSubstr("removes this stream before it makes the new one, so a create that fails leaves "
                                 "neither"));
  EXPECT_THAT(forgets, AllOf(Not(HasSubstr("leaves neither")),
                             HasSubstr("its destroy leaves it on the platform as it is, so a create that fails "
                                       "leaves it there and out of the state")));
  EXPECT_THAT(WayOutOfPlanRefusal("Keep it", "stream", PastRefusal::kDestroyOnly), Not(HasSubstr("taint")));
}

TEST(WayOutOfNewObjectRefusal, SaysTheFixAndTheDestroyThatGetsPast) {
  EXPECT_EQ(WayOutOfNewObjectRefusal("Set `product_id` to the product of its contract"),
            "Set `product_id` to the product of its contract, or remove its block. Until then this refusal stops every "
            "plan of the configuration, that of `terraform destroy` too, which plans each block as it stands first; "
            "`terraform destroy -refresh=false` destroys the configuration's other objects all the same.");
}

}  // namespace
}  // namespace orbisk
