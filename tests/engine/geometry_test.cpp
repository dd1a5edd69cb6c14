// Angles wrapped into a turn by hand give exactly what std::fmod gives, so
// every cosine and sine, and every picture turned by them, stays as it was:
// random angles small and huge, bit patterns of every kind, and angles a
// hair off whole turns, where the quotient is easiest to get one wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "engine/geometry.h"

namespace {

TEST(Geometry, WrappingAnAngleIsFmodToTheLastBit) {
    std::mt19937_64 random(5);
    auto real = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    auto whole_turns = [&](int range) {
        return 360.0 * double(std::int64_t(random() % std::uint64_t(2 * range)) - range);
    };
    for (int i = 0; i < 1200000; ++i) {
        double v = 0;
        switch (i % 6) {
            case 0:
                v = real(-1e4, 1e4);
                break;
            case 1:
                v = real(-1e16, 1e16);
                break;
            case 2:
                v = whole_turns(1000000) +
                    std::ldexp(double(int(random() % 3) - 1), -int(random() % 60));
                break;
            case 3: {
                const std::uint64_t bits = random();
                std::memcpy(&v, &bits, sizeof v);
                break;
            }
            case 4:
                v = std::nextafter(whole_turns(10000), random() % 2 ? 1e300 : -1e300);
                break;
            default:
                v = double(std::int64_t(random() % 4000000) - 2000000) * 0.5;
                break;
        }
        const double want = std::fmod(v, 360.0), got = engine::wrap_degrees(v);
        if (std::isnan(want)) {
            ASSERT_TRUE(std::isnan(got)) << v;
        } else {
            ASSERT_EQ(got, want) << std::hexfloat << v;
        }
    }
}

}  // namespace
