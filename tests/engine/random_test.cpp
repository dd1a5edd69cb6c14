// The engine generator: repeatable for a seed (recorded runs depend on it),
// whole numbers reach both bounds and never leave them, reals stay in their
// half-open ranges, and a fixed seed makes every fresh seed repeat.
#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace {
using engine::Random;

std::vector<std::uint64_t> draws(Random& r, int n) {
    std::vector<std::uint64_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.next());
    return out;
}

TEST(Random, SameSeedSameSequence) {
    Random a, b;
    a.seed(1234);
    b.seed(99);
    (void)draws(b, 10);
    b.seed(1234);
    EXPECT_EQ(draws(a, 100), draws(b, 100));
    EXPECT_EQ(a.current_seed(), 1234u);
    b.seed(1235);
    EXPECT_NE(draws(a, 4), draws(b, 4));
}

TEST(Random, OutputIsPinned) {
    // Recorded replays and golden traces depend on these exact numbers: a
    // change of generator or mapping must show up here first.
    Random r;
    r.seed(0);
    EXPECT_EQ(r.next(), UINT64_C(0x99EC5F36CB75F2B4));
    EXPECT_EQ(r.next(), UINT64_C(0xBF6E1F784956452A));
    r.seed(0);
    EXPECT_EQ(r.unit(), static_cast<double>(UINT64_C(0x99EC5F36CB75F2B4) >> 11) * 0x1.0p-53);
}

TEST(Random, WholeReachesBothBoundsAndNeverLeavesThem) {
    struct Case {
        std::int64_t a, b;
    };
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    const Case cases[] = {{0, 1}, {-3, 3}, {5, 2}, {7, 7}, {max - 2, max}, {min, min + 2}, {4, -1}};
    Random r;
    r.seed(7);
    for (const Case& c : cases) {
        const std::int64_t lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        std::set<std::int64_t> seen;
        for (int i = 0; i < 2000; ++i) {
            std::int64_t v = r.whole(c.a, c.b);
            ASSERT_GE(v, lo) << c.a << ".." << c.b;
            ASSERT_LE(v, hi) << c.a << ".." << c.b;
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(hi - lo + 1)) << c.a << ".." << c.b;
    }
    (void)r.whole(min, max);  // the full range has no count that fits: must not trap
}

TEST(Random, RealsStayInHalfOpenRanges) {
    Random r;
    r.seed(11);
    for (int i = 0; i < 10000; ++i) {
        double u = r.unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        double v = r.range(5, -3);  // either order
        ASSERT_GE(v, -3.0);
        ASSERT_LT(v, 5.0);
        double w = r.real(10);
        ASSERT_GE(w, 0.0);
        ASSERT_LT(w, 10.0);
    }
    EXPECT_EQ(r.range(2.5, 2.5), 2.5);
    // A range one step wide may only ever give its lower end.
    const double lo = 1.0, hi = std::nextafter(1.0, 2.0);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(r.range(lo, hi), lo);
    double wide = r.range(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    EXPECT_TRUE(std::isfinite(wide));
}

TEST(Random, ChooseGivesEveryOptionAndNothingElse) {
    Random r;
    r.seed(3);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        int v = r.choose({10, 20, 30});
        ASSERT_TRUE(v == 10 || v == 20 || v == 30) << v;
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    const std::vector<int> one{42};
    EXPECT_EQ(r.choose(std::span<const int>(one)), 42);
}

TEST(Random, FixedSeedMakesFreshSeedsRepeat) {
    auto run = [] {
        Random r;
        r.fix(2024);
        std::vector<std::uint64_t> out{r.current_seed(), r.next()};
        for (int i = 0; i < 5; ++i) {
            r.seed_afresh();
            out.push_back(r.current_seed());
            out.push_back(r.next());
        }
        return out;
    };
    const auto first = run();
    EXPECT_EQ(first, run());
    EXPECT_EQ(first[0], 2024u);
    std::set<std::uint64_t> seeds;
    for (size_t i = 0; i < first.size(); i += 2) seeds.insert(first[i]);
    EXPECT_EQ(seeds.size(), 6u) << "every fresh seed must differ";
}

TEST(Random, UnfixedFreshSeedsDiffer) {
    Random r;
    EXPECT_FALSE(r.fixed());
    std::set<std::uint64_t> seeds;
    for (int i = 0; i < 100; ++i) {
        r.seed_afresh();
        seeds.insert(r.current_seed());
    }
    EXPECT_EQ(seeds.size(), 100u);
}

}  // namespace
