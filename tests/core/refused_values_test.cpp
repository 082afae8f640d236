#include "core/refused_values.h"

#include <gmock/gmock.h>

#include "base/validation.h"

namespace orbisk {
namespace {

struct Profile {
  std::string First;
  std::string Last;

  FIELDS(FIELD(First, "first"), FIELD(Last, "last"));
};

// The profile is embedded at the start, so that it and its first field share an offset, and its fields are checked
// under names of their own.
struct NewUser {
  Profile Info;
  std::string Note;

  FIELDS(EMBED(Info), FIELD(Note, "note").Required().ReportAs("memo"),
         FIELD(Info.First).Required().ReportAs("firstName"), FIELD(Info.Last).Required().ReportAs("lastName"));
};

TEST(CoreFindingsOf, NamesAFindingByTheFieldItIsOfWhateverItIsFiledUnder) {
  const FieldErrors blank = Validate(NewUser{});
  EXPECT_EQ(FindingsOf(blank, &NewUser::Note).message, "cannot be blank");
  EXPECT_EQ(FindingsOf(blank, &NewUser::Info, &Profile::First).message, "cannot be blank");
  EXPECT_EQ(FindingsOf(blank, &NewUser::Info, &Profile::Last).message, "cannot be blank");
  // The embedded record itself is no checked field, though it begins where its first field does.
  EXPECT_TRUE(FindingsOf(blank, &NewUser::Info).empty());

  const FieldErrors first_given = Validate(NewUser{.Info = {.First = "Ada"}, .Note = "n"});
  EXPECT_TRUE(FindingsOf(first_given, &NewUser::Info, &Profile::First).empty());
  EXPECT_TRUE(FindingsOf(first_given, &NewUser::Note).empty());
  EXPECT_EQ(FindingsOf(first_given, &NewUser::Info, &Profile::Last).message, "cannot be blank");
}

}  // namespace
}  // namespace orbisk
