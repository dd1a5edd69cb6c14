// Tolerant comparison of reals: values within 0.00001 are equal, also in the
// less-than and greater-than tests.
#include "engine/numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(Numbers, ComparisonsTreatCloseValuesAsEqual) {
    struct Case {
        double a, b;
        bool eq, lt, gt;
    };
    const Case cases[] = {
        {1.0, 1.0, true, false, false},
        {1.0, 1.000009, true, false, false},
        {1.0, 1.00002, false, true, false},
        {2.0, 1.999991, true, false, false},
        {-3.0, 3.0, false, true, false},
        {engine::infinity, engine::infinity, true, false, false},
        {engine::infinity, 1e300, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(engine::feq(c.a, c.b), c.eq);
        EXPECT_EQ(engine::flt(c.a, c.b), c.lt);
        EXPECT_EQ(engine::fgt(c.a, c.b), c.gt);
    }
}

TEST(Numbers, ARepeatedSumStillMeetsItsBound) {
    // 0.15 added forty times falls just beside 6; the game must see 6.
    double t = 0;
    for (int i = 0; i < 40; ++i) t += 0.15;
    EXPECT_NE(t, 6.0);
    EXPECT_TRUE(engine::feq(t, 6.0));
    EXPECT_TRUE(engine::fle(t, 6.0));
    EXPECT_FALSE(engine::fgt(t, 6.0));
}

}  // namespace
