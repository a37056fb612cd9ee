#include <gtest/gtest.h>

#include <string>

#include "kit/TypeName.h"

namespace brindlemoor::kit {
namespace {

struct Plain {};
template <class T>
struct Box {};
template <class A, class B>
struct Pair {};
struct Outer {
    struct Inner {};
};

TEST(TypeName, PlainClassIsItsSimpleName) {
    EXPECT_EQ(TypeName<Plain>(), "Plain");
    EXPECT_EQ(TypeName<Outer::Inner>(), "Inner");
    EXPECT_EQ(TypeName<Plain>().find('<'), std::string::npos);
}

TEST(TypeName, ClassTemplateShowsArityAndArguments) {
    EXPECT_EQ(TypeName<Box<Plain>>(), "Box`1<Plain>");
    using Nested = Pair<Outer::Inner, Box<Plain>>;
    EXPECT_EQ(TypeName<Nested>(), "Pair`2<Inner,Box`1<Plain>>");
}

TEST(TypeName, DisplayNameOfDemangledText) {
    EXPECT_EQ(DisplayTypeName("brindlemoor::data::Saver<brindlemoor::data::UserData::SaveData>"),
              "Saver`1<SaveData>");
    EXPECT_EQ(DisplayTypeName("UserData"), "UserData");
}

}  // namespace
}  // namespace brindlemoor::kit
