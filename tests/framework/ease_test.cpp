// The curves against the published closed forms at points inside each
// piece, the tween families with their default and given parameters, the
// time-begin-change-duration forms and the per-frame stepper.
#include "framework/ease.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using namespace halvir;

struct CurvePoint {
    int code;
    // The free function for the same curve, which must agree with the numbered lookup bit for bit.
    double (*named)(double);
    // A quarter and 0.8 fall on either side of the midpoint where in-out curves change formula.
    // For the out bounce, the three points land in its first, second and third arcs, which meet at
    // 1/2.75 and 2/2.75.
    double at_quarter, at_half, at_0_8;
};

// Values of the usual closed forms at t = 0.25, 0.5 and 0.8.
constexpr std::array<CurvePoint, 30> curve_points = {{
    {21, easeInSine, 0.0761204675, 0.292893219, 0.690983006},
    {22, easeOutSine, 0.382683432, 0.707106781, 0.951056516},
    {23, easeInOutSine, 0.146446609, 0.5, 0.904508497},
    {24, easeInQuad, 0.0625, 0.25, 0.64},
    {25, easeOutQuad, 0.4375, 0.75, 0.96},
    {26, easeInOutQuad, 0.125, 0.5, 0.92},
    {27, easeInCubic, 0.015625, 0.125, 0.512},
    {28, easeOutCubic, 0.578125, 0.875, 0.992},
    {29, easeInOutCubic, 0.0625, 0.5, 0.968},
    {30, easeInQuart, 0.00390625, 0.0625, 0.4096},
    {31, easeOutQuart, 0.68359375, 0.9375, 0.9984},
    {32, easeInOutQuart, 0.03125, 0.5, 0.9872},
    {33, easeInQuint, 0.0009765625, 0.03125, 0.32768},
    {34, easeOutQuint, 0.762695312, 0.96875, 0.99968},
    {35, easeInOutQuint, 0.015625, 0.5, 0.99488},
    {36, easeInExpo, 0.00552427173, 0.03125, 0.25},
    {37, easeOutExpo, 0.823223305, 0.96875, 0.99609375},
    {38, easeInOutExpo, 0.015625, 0.5, 0.9921875},
    {39, easeInCirc, 0.0317541634, 0.133974596, 0.4},
    {40, easeOutCirc, 0.661437828, 0.866025404, 0.979795897},
    {41, easeInOutCirc, 0.0669872981, 0.5, 0.958257569},
    {42, easeInBack, -0.0641365625, -0.0876975, 0.29419776},
    {43, easeOutBack, 0.817409688, 1.0876975, 1.04645056},
    {44, easeInOutBack, -0.0996818437, 0.5, 1.09255566},
    {45, easeInElastic, -0.00552427173, -0.015625, -0.125},
    {46, easeOutElastic, 0.911611652, 1.015625, 1.00195312},
    {47, easeInOutElastic, 0.0119694444, 0.5, 1.00390625},
    {48, easeInBounce, 0.02734375, 0.234375, 0.6975},
    {49, easeOutBounce, 0.47265625, 0.765625, 0.94},
    {50, easeInOutBounce, 0.1171875, 0.5, 0.88625},
}};

TEST(AnimValue, EveryCurveMatchesItsClosedFormAndItsNamedFunction) {
    for (const CurvePoint& c : curve_points) {
        SCOPED_TRACE(c.code);
        EXPECT_NEAR(AnimValue(c.code, 0), 0, 1e-12);
        EXPECT_NEAR(AnimValue(c.code, 1), 1, 1e-12);
        // The table gives about nine significant digits, so 1e-8 is as tight as it allows; the end
        // points are known exactly and get 1e-12.
        EXPECT_NEAR(AnimValue(c.code, 0.25), c.at_quarter, 1e-8);
        EXPECT_NEAR(AnimValue(c.code, 0.5), c.at_half, 1e-8);
        EXPECT_NEAR(AnimValue(c.code, 0.8), c.at_0_8, 1e-8);
        for (double t : {0.0, 0.1, 0.37, 0.5, 0.66, 1.0}) {
            // Exact equality on purpose: both ways in should do the same arithmetic, and a second
            // copy of a formula could differ in the last bit.
            EXPECT_EQ(c.named(t), AnimValue(c.code, t));
        }
    }
}

TEST(AnimValue, CodesWithoutACurveGiveZero) {
    // Code 1 is linear and returns its progress unchanged, the one code below 21 here that gives
    // more than zero.
    EXPECT_EQ(AnimValue(1, 0.3), 0.3);
    // Includes 20 and 51, the neighbours of the curve range 21 to 50, to catch a bound that is off
    // by one.
    for (int code : {0, 2, 4, 8, 9, 20, 51, 60, -1}) EXPECT_EQ(AnimValue(code, 0.5), 0) << code;
    EXPECT_DOUBLE_EQ(EaseOutBounce(0.5), 0.765625);
    // The second argument picks in, out or in-out, counted from 1; AnimGetValue's ease counts from
    // 0, so the two can't be swapped freely.
    EXPECT_EQ(noooAnimValue(11, 1, 0.5), easeInSine(0.5));
    EXPECT_EQ(noooAnimValue(11, 2, 0.5), easeOutSine(0.5));
    EXPECT_EQ(noooAnimValue(11, 3, 0.5), easeInOutSine(0.5));
    EXPECT_EQ(noooAnimValue(11, 4, 0.5), 0);
    EXPECT_EQ(noooAnimValue(10, 1, 0.5), 0);
}

struct TweenPoint {
    // Ease 0 is in, 1 is out and 2 is in-out.
    int tween, ease;
    // 0.3 and 0.7 mirror each other, which lets the rows be checked by hand: out at 0.7 is one
    // minus in at 0.3, as with 0.91 and 0.09 for tween 2. An in-out row's outer values add up to
    // 1.
    double at_0_3, at_half, at_0_7;
};

// The usual easing equations with begin 0, change 1, duration 1, default parameters.
constexpr std::array<TweenPoint, 27> tween_points = {{
    {2, 0, 0.09, 0.25, 0.49},
    {2, 1, 0.51, 0.75, 0.91},
    {2, 2, 0.18, 0.5, 0.82},
    {3, 0, 0.027, 0.125, 0.343},
    {3, 1, 0.657, 0.875, 0.973},
    {3, 2, 0.108, 0.5, 0.892},
    {4, 0, 0.0081, 0.0625, 0.2401},
    {4, 1, 0.7599, 0.9375, 0.9919},
    {4, 2, 0.0648, 0.5, 0.9352},
    {5, 0, 0.00243, 0.03125, 0.16807},
    {5, 1, 0.83193, 0.96875, 0.99757},
    {5, 2, 0.03888, 0.5, 0.96112},
    {6, 0, 0.0078125, 0.03125, 0.125},
    {6, 1, 0.875, 0.96875, 0.9921875},
    {6, 2, 0.03125, 0.5, 0.96875},
    {7, 0, 0.0460607986, 0.133974596, 0.285857157},
    {7, 1, 0.714142843, 0.866025404, 0.953939201},
    {7, 2, 0.1, 0.5, 0.9},
    {8, 0, -0.08019954, -0.0876975, 0.09286774},
    {8, 1, 0.90713226, 1.0876975, 1.08019954},
    {8, 2, -0.078833484, 0.5, 1.07883348},
    {9, 0, -0.00390625, -0.015625, 0.125},
    {9, 1, 0.875, 1.015625, 1.00390625},
    {9, 2, 0.0239388888, 0.5, 0.976061111},
    {10, 0, 0.069375, 0.234375, 0.319375},
    {10, 1, 0.680625, 0.765625, 0.930625},
    {10, 2, 0.045, 0.5, 0.955},
}};

TEST(AnimGetValue, EveryFamilyMatchesTheUsualEquations) {
    for (const TweenPoint& p : tween_points) {
        SCOPED_TRACE(testing::Message() << "tween " << p.tween << " ease " << p.ease);
        EXPECT_NEAR(Anim_GetValue(p.tween, p.ease, 0), 0, 1e-12);
        EXPECT_NEAR(Anim_GetValue(p.tween, p.ease, 1), 1, 1e-12);
        EXPECT_NEAR(Anim_GetValue(p.tween, p.ease, 0.3), p.at_0_3, 1e-8);
        EXPECT_NEAR(Anim_GetValue(p.tween, p.ease, 0.5), p.at_half, 1e-8);
        EXPECT_NEAR(Anim_GetValue(p.tween, p.ease, 0.7), p.at_0_7, 1e-8);
    }
    // Family 1 has no rows in the table; it must match the sine curves, codes 21 to 23, which are
    // checked against their own values above.
    for (int ease : {0, 1, 2}) EXPECT_EQ(Anim_GetValue(1, ease, 0.4), AnimValue(21 + ease, 0.4));
}

TEST(AnimGetValue, UnknownNumbersGiveZeroButLinearIgnoresTheEase) {
    // Tween 0 hands back the progress before the ease matters, so even 7 and -1 are accepted; the
    // other families give 0 for an ease outside 0 to 2.
    EXPECT_EQ(Anim_GetValue(0, 7, 0.3), 0.3);
    EXPECT_EQ(Anim_GetValue(0, -1, 0.3), 0.3);
    EXPECT_EQ(Anim_GetValue(11, 0, 0.5), 0);
    EXPECT_EQ(Anim_GetValue(-1, 0, 0.5), 0);
    EXPECT_EQ(Anim_GetValue(3, 3, 0.5), 0);
    EXPECT_EQ(Anim_GetValue(9, -1, 0.5), 0);
}

TEST(AnimGetValue, BackAndElasticTakeTheirParameters) {
    // An overshoot of 0 or less is the usual 1.70158.
    EXPECT_EQ(Anim_GetValue(8, 1, 0.4, -2), Anim_GetValue(8, 1, 0.4, 1.70158));
    // With u = 0.5 - 1 = -0.5 and overshoot 3, the out curve is 1 + 4 * u^3 + 3 * u^2 = 1 - 0.5 +
    // 0.75.
    EXPECT_DOUBLE_EQ(Anim_GetValue(8, 1, 0.5, 3), 1.25);
    // In-out scales the overshoot by 1.525, so 3 becomes 4.575. At doubled progress 0.6 that is
    // 0.5 * 0.36 * (5.575 * 0.6 - 4.575) = -0.2214.
    EXPECT_NEAR(Anim_GetValue(8, 2, 0.3, 3), -0.2214, 1e-12);
    // Amplitude 2 and period 0.5 take the arcsine phase.
    EXPECT_NEAR(Anim_GetValue(9, 1, 0.3, 2, 0.5), 0.9738678841830868, 1e-12);
    // The arcsine of 1/2 makes the phase a twelfth of the period, about 0.0417. In at 0.7 is then
    // -(2 * 2^-3 * sin((-0.3 - 0.0417) * 2 * pi / 0.5)), about -0.2284.
    EXPECT_NEAR(Anim_GetValue(9, 0, 0.7, 2, 0.5), -0.22838636441065024, 1e-12);
    EXPECT_NEAR(Anim_GetValue(9, 2, 0.3, 2, 0.5), -0.04182066289742863, 1e-12);
    // A period of 0 is 0.3, and 0.45 for in-out; an amplitude below 1 is 1.
    EXPECT_EQ(Anim_GetValue(9, 1, 0.3, 0, 0), Anim_GetValue(9, 1, 0.3, 0.5, 0.3));
    // An amplitude below 1 can't be used as it stands, since 1 / amplitude would lie outside the
    // arcsine's domain; so 0 and 0.5 give the same result.
    EXPECT_EQ(Anim_GetValue(9, 2, 0.3, 0, 0), Anim_GetValue(9, 2, 0.3, 0.5, 0.3 * 1.5));
    // A negative period is not divided by either.
    EXPECT_EQ(Anim_GetValue(9, 0, 0.3, 0, -1), Anim_GetValue(9, 0, 0.3, 0, 0.3));

    // Start values the wrong way round, so that the first sample, 0, already replaces low and
    // later ones raise high.
    double low = 1, high = 0;
    for (int i = 0; i <= 1000; ++i) {
        const double v = Anim_GetValue(9, 2, i / 1000.0);
        low = std::min(low, v), high = std::max(high, v);
    }
    // The curve swings as far below 0 as it rises above 1. The tolerance of 0.002 leaves room for
    // the true peaks falling between two samples.
    EXPECT_NEAR(low, -0.118, 0.002);
    EXPECT_NEAR(high, 1.118, 0.002);
    // In-out bounce at a quarter is half of in bounce at 0.5, 0.234375 / 2, or about 0.117, well
    // under linear.
    EXPECT_LT(Anim_GetValue(10, 2, 0.25), 0.25);
}

// Circular curves take a square root of one minus a square. At 8 / 7.5, about 1.067, the in
// curve's plain formula would have the root of about -0.138, and the resulting NaN would spoil
// every sum it enters.
TEST(AnimGetValue, ProgressPastTheEndStaysANumber) {
    // A tween of 7.5 frames evaluates its eighth frame at 8 / 7.5.
    for (int ease : {0, 1, 2}) EXPECT_FALSE(std::isnan(Anim_GetValue(7, ease, 8 / 7.5))) << ease;
}

TEST(TimeForms, RunFromBeginToBeginPlusChange) {
    struct Case {
        // The arguments are time, begin, change and duration; change is an amount and not an end
        // value, so 10 and 20 finish at 30.
        double (*f)(double, double, double, double);
        double t, expected;
    };
    // b = 10, c = 20, d = 4.
    const Case cases[] = {
        {linear, 0, 10}, {linear, 1, 15},      {linear, 4, 30},      {easeIn, 2, 15},
        {easeIn, 4, 30}, {easeOut, 2, 25},     {easeOut, 4, 30},     {easeInOut, 1, 12.5},
        {easeInOut, 2, 20}, {easeInOut, 3, 27.5}, {easeInOut, 4, 30},
    };
    // The ease forms are quadratic: easeIn at time 2 of 4 gives 10 + 20 * 0.25 = 15, and easeInOut
    // at time 1 gives 10 + 20 * 0.125 = 12.5.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.f(c.t, 10, 20, 4), c.expected) << c.t;
    // No duration: the end at once.
    for (auto f : {linear, easeIn, easeOut, easeInOut}) EXPECT_EQ(f(3, 10, 20, 0), 30);

    EXPECT_EQ(easeOutElastic_Type_0(0, 10, 20, 4, 0.3), 10);
    // A change of 0 returns the begin value even halfway through, with no swing around it.
    EXPECT_EQ(easeOutElastic_Type_0(2, 10, 0, 4, 0.3), 10);
    EXPECT_EQ(easeOutElastic_Type_0(4, 10, 20, 4, 0.3), 30);
    // At neither end, the form must agree with the out elastic tween at progress 1/4 and amplitude
    // 1, scaled by 20 and moved by 10.
    EXPECT_NEAR(easeOutElastic_Type_0(1, 10, 20, 4, 0.3),
                10 + 20 * Anim_GetValue(9, 1, 0.25, 1, 0.3), 1e-9);
}

TEST(AnimStepOld, StepsTowardTheTarget) {
    // Mode 0 moves by a fixed amount but not past the target: 5 + 2 would be 7, so it stops at 6.
    EXPECT_EQ(Anim_Step_old(5, 2, 0, 6), 6);
    EXPECT_EQ(Anim_Step_old(5, 2, 0), 7);
    // The step is given as positive, yet the value goes down: the side on which the target lies
    // sets the direction.
    EXPECT_EQ(Anim_Step_old(7, 2, 0, 6), 6);
    // Mode 1 covers a fraction of the distance left, here 5 + 0.5 * (7 - 5) = 6.
    EXPECT_EQ(Anim_Step_old(5, 0.5, 1, 7), 6);
    EXPECT_EQ(Anim_Step_old(5, 2, 0, 5), 5);
    // Returns the value it was given, not the target, when the two are this close.
    EXPECT_EQ(Anim_Step_old(5, 2, 0, 5.000001), 5.0);  // equal within the tolerance
    EXPECT_EQ(Anim_Step_old(5, 2, 0, 9, 1, 2), 7);
    EXPECT_EQ(Anim_Step_old(5, 0.5, 1), 5);  // no target to move toward
    // A mode other than 0 and 1, here 2, leaves the value where it is even with a target to reach.
    EXPECT_EQ(Anim_Step_old(5, 2, 2, 9), 5);
}

}  // namespace
