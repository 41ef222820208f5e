// The kernel's short lists: erase drops a tail, as after std::remove, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kernel/kernel_impl.h"

namespace {

template <class V>
std::vector<int> items(V& v) {
    return std::vector<int>(v.begin(), v.end());
}

template <class V>
class EraseRule : public ::testing::Test {};

using Lists = ::testing::Types<tarn::SmallVec<int>, tarn::Queue<int>>;
TYPED_TEST_SUITE(EraseRule, Lists);

TYPED_TEST(EraseRule, RemovesEveryMatchKeepingTheOrder) {
    for (const auto& c : std::vector<std::pair<std::vector<int>, std::vector<int>>>{
             {{7}, {}}, {{1}, {1}}, {{7, 1, 7, 2, 7}, {1, 2}}, {{1, 2, 3}, {1, 2, 3}}}) {
        TypeParam v;
        for (int x : c.first) v.push_back(x);
        v.erase(std::remove(v.begin(), v.end(), 7), v.end());
        EXPECT_EQ(items(v), c.second);
        v.push_back(9);  // still usable
        EXPECT_EQ(v.size(), c.second.size() + 1);
    }
}

// Anything but a tail would be dropped wrongly: the Debug build stops on it.
TYPED_TEST(EraseRule, AnythingButTheTailIsCaught) {
#ifdef NDEBUG
    GTEST_SKIP() << "checked in the Debug build";
#else
    TypeParam v;
    for (int x : {1, 2, 3}) v.push_back(x);
    EXPECT_DEATH(v.erase(v.begin(), v.begin() + 1), "last == ");
#endif
}

}  // namespace
