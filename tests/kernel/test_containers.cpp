// The kernel's short lists: erase drops a tail, as after std::remove, and nothing else;
// a queue's room made for a loop's pushes holds them all.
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

// Room made for a loop's pushes, also across one or several growths of the queue (it
// starts with 64): every item kept in order, the queue usable afterwards. The Debug build
// also stops on a push past the room made.
TEST(QueueReserved, KeepsEveryItemAcrossGrowths) {
    const struct {
        int before, room, pushed;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {0, 64, 64}, {0, 200, 200}, {60, 10, 10},
                 {63, 1, 1}, {64, 1, 1}, {10, 300, 150}, {130, 500, 500}};
    for (const auto& c : cases) {
        tarn::Queue<int> q;
        std::vector<int> want;
        for (int i = 0; i < c.before; ++i) {
            q.push_back(i);
            want.push_back(i);
        }
        {
            tarn::Queue<int>::Reserved r(q, static_cast<std::size_t>(c.room));
            for (int i = 0; i < c.pushed; ++i) {
                r.push_back(1000 + i);
                want.push_back(1000 + i);
            }
        }
        q.push_back(-1);
        want.push_back(-1);
        EXPECT_EQ(items(q), want) << c.before << " then " << c.pushed << " of " << c.room;
    }
}

}  // namespace
