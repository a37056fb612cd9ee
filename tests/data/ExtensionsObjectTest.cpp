#include "data/saver/ExtensionsObject.h"

#include <gtest/gtest.h>

#include "data/UserData.h"

namespace brindlemoor::data {
namespace {

struct Node {
    int value = 0;
    std::shared_ptr<Node> next;
    std::shared_ptr<std::vector<int>> listA;
    std::shared_ptr<std::vector<int>> listB;
    std::vector<std::shared_ptr<Node>> children;

    template <class V>
    void Fields(V& v) {
        v("value", value);
        v("next", next);
        v("listA", listA);
        v("listB", listB);
        v("children", children);
    }
};

TEST(DataExtensionsObject, KeepsSharedReferencesShared) {
    auto source = std::make_shared<Node>();
    source->listA = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    source->listB = source->listA;
    auto child = std::make_shared<Node>();
    source->children = {child, child};

    const auto copy = ExtensionsObject::Copy(source);
    ASSERT_NE(copy, source);
    EXPECT_NE(copy->listA, source->listA);
    EXPECT_EQ(copy->listA, copy->listB);
    EXPECT_EQ(*copy->listA, (std::vector<int>{1, 2}));
    ASSERT_EQ(copy->children.size(), 2u);
    EXPECT_NE(copy->children[0], child);
    EXPECT_EQ(copy->children[0], copy->children[1]);
}

TEST(DataExtensionsObject, CopiesCyclesOnce) {
    auto first = std::make_shared<Node>();
    auto second = std::make_shared<Node>();
    first->value = 1;
    second->value = 2;
    first->next = second;
    second->next = first;
    const auto copy = ExtensionsObject::Copy(first);
    ASSERT_NE(copy->next, second);
    EXPECT_EQ(copy->next->value, 2);
    EXPECT_EQ(copy->next->next, copy);
    first->next = nullptr;  // break the source cycle so the test does not leak it
    copy->next->next = nullptr;
}

TEST(DataExtensionsObject, TheCopyOfARecordIsIndependent) {
    const auto source = UserData::DefaultRecord();
    const auto copy = ExtensionsObject::Copy(source);
    copy->gameplay->levelIndex = 9;
    copy->mergeSlots->push_back({1, 1});
    copy->unlockedSkinIndexes->push_back(4);
    EXPECT_EQ(source->gameplay->levelIndex, 0);
    EXPECT_EQ(source->mergeSlots->size(), 1u);
    EXPECT_EQ(source->unlockedSkinIndexes->size(), 1u);
    EXPECT_EQ(ExtensionsObject::Copy(std::shared_ptr<Node>()), nullptr);
}

}  // namespace
}  // namespace brindlemoor::data
