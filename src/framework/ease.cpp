// The easing curves. The curves compare t exactly: they meet continuously at
// their joins, and the special cases at 0 and 1 are there to land exactly on
// the end points. Square roots never see a negative number, so a progress
// a little past 1 (a tween with a fractional duration) stays a number.
#include "framework/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/numbers.h"

namespace halvir {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double c1 = 1.70158;  // the usual back overshoot, about ten per cent
// The in-out back curve swings wider: about 2.5949 in place of 1.70158.
constexpr double c2 = c1 * 1.525;
// One more than c1, so that easeInBack ends on c3 - c1 = 1.
constexpr double c3 = c1 + 1;
// One wave per 3 units of the sine's argument; the argument runs at 10 * t, so a wave lasts 0.3 of
// the progress.
constexpr double c4 = 2 * pi / 3;
// The in-out argument runs at 20 * t, so a wave lasts 4.5 / 20 = 0.225 of the progress.
constexpr double c5 = 2 * pi / 4.5;

// At t = 1.01 the circular curves ask for the root of 1 - 1.0201, which is negative; the clamp
// makes it 0 instead of NaN.
double root(double v) { return std::sqrt(std::max(0.0, v)); }

}  // namespace

double EaseOutBounce(double x) {
    // n is d squared, so the first parabola reaches exactly 1 at x = 1 / d. The added constants
    // make the later arcs touch 1 at their joins as well: at x = 2 / d the second gives 0.25 +
    // 0.75. Change one number and the curve jumps.
    constexpr double n = 7.5625, d = 2.75;
    if (x < 1 / d) return n * x * x;
    if (x < 2 / d) return n * (x - 1.5 / d) * (x - 1.5 / d) + 0.75;
    if (x < 2.5 / d) return n * (x - 2.25 / d) * (x - 2.25 / d) + 0.9375;
    return n * (x - 2.625 / d) * (x - 2.625 / d) + 0.984375;
}

double easeInSine(double t) { return 1 - std::cos(pi * t / 2); }
double easeOutSine(double t) { return std::sin(pi * t / 2); }
double easeInOutSine(double t) { return (1 - std::cos(pi * t)) / 2; }
double easeInQuad(double t) { return t * t; }
double easeOutQuad(double t) { return 1 - std::pow(1 - t, 2); }
// In the in-out power curves the first half is scaled by 2 to the power n - 1 so that both halves
// give 0.5 at t = 0.5. Here t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
double easeInOutQuad(double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(2 - 2 * t, 2) / 2; }
double easeInCubic(double t) { return t * t * t; }
double easeOutCubic(double t) { return 1 - std::pow(1 - t, 3); }
double easeInOutCubic(double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(2 - 2 * t, 3) / 2; }
double easeInQuart(double t) { return std::pow(t, 4); }
double easeOutQuart(double t) { return 1 - std::pow(1 - t, 4); }
double easeInOutQuart(double t) {
    return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(2 - 2 * t, 4) / 2;
}
double easeInQuint(double t) { return std::pow(t, 5); }
double easeOutQuint(double t) { return 1 - std::pow(1 - t, 5); }
double easeInOutQuint(double t) {
    return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(2 - 2 * t, 5) / 2;
}
// Without the test the curve would start at 2^-10, about 0.00098, instead of 0.
double easeInExpo(double t) { return t == 0 ? 0 : std::pow(2, 10 * t - 10); }
// Only exactly 1 takes the shortcut; a progress of 1.01 gives about 0.9991.
double easeOutExpo(double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }
double easeInOutExpo(double t) {
    if (t == 0 || t == 1) return t;
    return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, 10 - 20 * t)) / 2;
}
double easeInCirc(double t) { return 1 - root(1 - t * t); }
double easeOutCirc(double t) { return root(1 - (t - 1) * (t - 1)); }
double easeInOutCirc(double t) {
    return t < 0.5 ? (1 - root(1 - 4 * t * t)) / 2 : (root(1 - std::pow(2 - 2 * t, 2)) + 1) / 2;
}
// The squared term wins early on, so the curve first dips below 0: t = 0.5 gives about -0.088.
// Callers must accept values outside 0 to 1.
double easeInBack(double t) { return c3 * t * t * t - c1 * t * t; }
double easeOutBack(double t) { return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2); }
double easeInOutBack(double t) {
    // At t = 0.5 this bracket is (c2 + 1) - c2 = 1, giving 0.5, and the other half gives (-1 + 2)
    // / 2, the same value.
    if (t < 0.5) return std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2) / 2;
    return (std::pow(2 * t - 2, 2) * ((c2 + 1) * (2 * t - 2) + c2) + 2) / 2;
}
double easeInElastic(double t) {
    if (t == 0 || t == 1) return t;
    // The shift 10.75 puts the sine at -1 when t = 1, so the product ends on 1.
    return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * c4);
}
double easeOutElastic(double t) {
    if (t == 0 || t == 1) return t;
    // At t = 0 the sine is -1 and cancels the added 1. At t = 1 a remainder of about 0.0005 would
    // be left, which the test above removes.
    return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * c4) + 1;
}
double easeInOutElastic(double t) {
    if (t == 0 || t == 1) return t;
    // The shift 11.125 makes the sine -1 at t = 0.5, where this half and the next both give 0.5.
    if (t < 0.5) return -std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5) / 2;
    return std::pow(2, 10 - 20 * t) * std::sin((20 * t - 11.125) * c5) / 2 + 1;
}
// The in form is the out form turned around in both time and value; easeInOutBounce joins the two
// at 0.5.
double easeInBounce(double t) { return 1 - EaseOutBounce(1 - t); }
double easeOutBounce(double t) { return EaseOutBounce(t); }
double easeInOutBounce(double t) {
    return t < 0.5 ? (1 - EaseOutBounce(1 - 2 * t)) / 2 : (1 + EaseOutBounce(2 * t - 1)) / 2;
}

namespace {

// Ease codes 21 to 50, in code order.
constexpr std::array<double (*)(double), 30> named_curves = {
    easeInSine,    easeOutSine,    easeInOutSine,     // 21-23
    easeInQuad,    easeOutQuad,    easeInOutQuad,     // 24-26
    easeInCubic,   easeOutCubic,   easeInOutCubic,    // 27-29
    easeInQuart,   easeOutQuart,   easeInOutQuart,    // 30-32
    easeInQuint,   easeOutQuint,   easeInOutQuint,    // 33-35
    easeInExpo,    easeOutExpo,    easeInOutExpo,     // 36-38
    easeInCirc,    easeOutCirc,    easeInOutCirc,     // 39-41
    easeInBack,    easeOutBack,    easeInOutBack,     // 42-44
    easeInElastic, easeOutElastic, easeInOutElastic,  // 45-47
    easeInBounce,  easeOutBounce,  easeInOutBounce,   // 48-50
};
// The table's order is part of the code numbers: inserting or moving an entry changes what every
// later code selects.
constexpr int first_named_code = 21;

}  // namespace

double AnimValue(int code, double t) {
    if (code == 1) return t;
    // Code 36 gives index 15, easeInExpo. Codes 2 to 20 come out negative and 51 gives 30, both
    // turned away below. t is passed on without clamping.
    const int i = code - first_named_code;
    if (i < 0 || i >= static_cast<int>(named_curves.size())) return 0;
    return named_curves[static_cast<std::size_t>(i)](t);
}

double noooAnimValue(int kind, int ease, double t) {
    if (kind != 11) return 0;
    switch (ease) {
        case 1: return easeInSine(t);
        case 2: return easeOutSine(t);
        case 3: return easeInOutSine(t);
        default: return 0;
    }
}

double linear(double t, double b, double c, double d) {
    if (d <= 0) return b + c;
    // c is the change, not the target: t = 15, b = 100, c = 50, d = 60 gives 112.5. A t beyond d
    // runs past the end value.
    return c * t / d + b;
}

double easeIn(double t, double b, double c, double d) {
    if (d <= 0) return b + c;
    const double u = t / d;
    return c * u * u + b;
}

double easeOut(double t, double b, double c, double d) {
    if (d <= 0) return b + c;
    const double u = t / d;
    // With the same numbers u is 0.25 and the result 121.875, against 103.125 from easeIn.
    return -c * u * (u - 2) + b;
}

double easeInOut(double t, double b, double c, double d) {
    if (d <= 0) return b + c;
    // u runs from 0 to 2, one unit for each half; at u = 1 both formulas give b + c / 2.
    const double u = t / (d / 2);
    if (u < 1) return c / 2 * u * u + b;
    return -c / 2 * ((u - 1) * (u - 3) - 1) + b;
}

double easeOutElastic_Type_0(double t, double b, double c, double d, double p) {
    // Tested before the duration, so t = 0 gives the start value even when d is 0.
    if (t == 0 || c == 0) return b;
    if (d <= 0 || t == d) return b + c;
    const double period = p > 0 ? d * p : d * 0.3;
    // A quarter period of shift starts the sine at -1, so the wave begins at -c and cancels the
    // added c.
    const double s = period / 4;
    return c * std::pow(2, -10 * t / d) * std::sin((t - s) * 2 * pi / period) + c + b;
}

namespace {

// Tween curves take the progress and the two extra arguments, which only
// back and elastic read.
using TweenCurve = double (*)(double t, double a0, double a1);

double back_overshoot(double a0) { return a0 > 0 ? a0 : c1; }

// Amplitude a, period p and phase q of an elastic curve. A period of 0 (or
// less: no period may divide) takes the family's default.
struct Elastic {
    double a, p, q;
};
Elastic elastic(double a0, double a1, double default_period) {
    const double p = a1 > 0 ? a1 : default_period;
    // An amplitude below 1 cannot reach the end value, and 1 / a0 would leave the range of asin.
    // It is raised to 1, whose phase is a quarter period.
    if (a0 < 1) return {1, p, p / 4};
    // The phase makes the wave equal -1 at its origin whatever the amplitude: a0 = 2 and p = 0.3
    // give q = 0.025, and 2 * sin(-pi / 6) = -1.
    return {a0, p, p / (2 * pi) * std::asin(1 / a0)};
}

double elastic_in(double t, double a0, double a1) {
    if (t == 0 || t == 1) return t;
    const auto [a, p, q] = elastic(a0, a1, 0.3);
    const double v = t - 1;
    return -a * std::pow(2, 10 * v) * std::sin((v - q) * 2 * pi / p);
}
double elastic_out(double t, double a0, double a1) {
    if (t == 0 || t == 1) return t;
    const auto [a, p, q] = elastic(a0, a1, 0.3);
    return a * std::pow(2, -10 * t) * std::sin((t - q) * 2 * pi / p) + 1;
}
double elastic_in_out(double t, double a0, double a1) {
    const double u = 2 * t;
    if (t == 0) return 0;
    if (u == 2) return 1;
    // The default period is 0.45, measured in u, which covers 0 to 2.
    const auto [a, p, q] = elastic(a0, a1, 0.3 * 1.5);
    const double v = u - 1;
    const double wave = std::sin((v - q) * 2 * pi / p);
    // At u = 1 the wave is -1 / a, so both halves meet at 0.5.
    if (u < 1) return -a * std::pow(2, 10 * v) * wave / 2;
    return a * std::pow(2, -10 * v) * wave / 2 + 1;
}

double back_in(double t, double a0, double) {
    const double s = back_overshoot(a0);
    return t * t * ((s + 1) * t - s);
}
double back_out(double t, double a0, double) {
    const double s = back_overshoot(a0);
    const double v = t - 1;
    return v * v * ((s + 1) * v + s) + 1;
}
double back_in_out(double t, double a0, double) {
    // The widening applies to a caller's overshoot as well as to the default.
    const double s = back_overshoot(a0) * 1.525;
    const double u = 2 * t;
    if (u < 1) return u * u * ((s + 1) * u - s) / 2;
    const double w = u - 2;
    return (w * w * ((s + 1) * w + s) + 2) / 2;
}

double expo_in_out(double t, double, double) {
    if (t == 0 || t == 1) return t;
    const double u = 2 * t;
    if (u < 1) return std::pow(2, 10 * (u - 1)) / 2;
    return (2 - std::pow(2, -10 * (u - 1))) / 2;
}

// Rows by tween number, columns in, out, in-out.
constexpr std::array<std::array<TweenCurve, 3>, 11> tween_curves = {{
    // 0 linear: the ease number is not read
    {[](double t, double, double) { return t; }, [](double t, double, double) { return t; },
     [](double t, double, double) { return t; }},
    // 1 sine
    {[](double t, double, double) { return easeInSine(t); },
     [](double t, double, double) { return easeOutSine(t); },
     [](double t, double, double) { return easeInOutSine(t); }},
    // 2 quad
    {[](double t, double, double) { return t * t; },
     [](double t, double, double) { return -t * (t - 2); },
     [](double t, double, double) {
         const double u = 2 * t;
         return u < 1 ? u * u / 2 : -((u - 1) * (u - 3) - 1) / 2;
     }},
    // 3 cubic
    {[](double t, double, double) { return t * t * t; },
     [](double t, double, double) { return std::pow(t - 1, 3) + 1; },
     [](double t, double, double) {
         const double u = 2 * t;
         return u < 1 ? u * u * u / 2 : (std::pow(u - 2, 3) + 2) / 2;
     }},
    // 4 quart
    {[](double t, double, double) { return std::pow(t, 4); },
     [](double t, double, double) { return 1 - std::pow(t - 1, 4); },
     [](double t, double, double) {
         const double u = 2 * t;
         // An even power loses the sign of u - 2, so it is subtracted here, where cubic and quint
         // add theirs.
         return u < 1 ? std::pow(u, 4) / 2 : (2 - std::pow(u - 2, 4)) / 2;
     }},
    // 5 quint
    {[](double t, double, double) { return std::pow(t, 5); },
     [](double t, double, double) { return std::pow(t - 1, 5) + 1; },
     [](double t, double, double) {
         const double u = 2 * t;
         return u < 1 ? std::pow(u, 5) / 2 : (std::pow(u - 2, 5) + 2) / 2;
     }},
    // 6 expo
    {[](double t, double, double) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); },
     [](double t, double, double) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }, expo_in_out},
    // 7 circ
    {[](double t, double, double) { return 1 - root(1 - t * t); },
     [](double t, double, double) { return root(1 - (t - 1) * (t - 1)); },
     [](double t, double, double) {
         const double u = 2 * t;
         return u < 1 ? (1 - root(1 - u * u)) / 2 : (root(1 - (u - 2) * (u - 2)) + 1) / 2;
     }},
    // 8 back
    {back_in, back_out, back_in_out},
    // 9 elastic
    {elastic_in, elastic_out, elastic_in_out},
    // 10 bounce
    {[](double t, double, double) { return easeInBounce(t); },
     [](double t, double, double) { return EaseOutBounce(t); },
     [](double t, double, double) { return easeInOutBounce(t); }},
}};

}  // namespace

double Anim_GetValue(int TWEEN, int EASE, double TIME, double ARG_0, double ARG_1) {
    // Returning before the range check lets linear accept any EASE, even one outside 0 to 2.
    if (TWEEN == 0) return TIME;
    const bool known = TWEEN > 0 && TWEEN < static_cast<int>(tween_curves.size());
    if (!known || EASE < 0 || EASE > 2) return 0;
    const auto& row = tween_curves[static_cast<std::size_t>(TWEEN)];
    // TWEEN 8 with EASE 1 picks back_out; TIME 0.5 and ARG_0 0 then give about 1.088.
    return row[static_cast<std::size_t>(EASE)](TIME, ARG_0, ARG_1);
}

double Anim_Step_old(double value, double step, int mode, std::optional<double> target,
                     [[maybe_unused]] double ease_min, [[maybe_unused]] double ease_max) {
    if (mode == 0) {
        if (!target) return value + step;
        // step is a distance and should be positive, since the direction comes from the
        // comparison. From 9 with step 4 and target 10 the minimum stops at 10; from 12 the
        // maximum does.
        if (engine::flt(value, *target)) return std::min(value + step, *target);
        if (engine::fgt(value, *target)) return std::max(value - step, *target);
        return value;
    }
    // The distance left shrinks by the factor 1 - step on each call: from 100 toward 200 with step
    // 0.1 come 110, then 119.
    if (mode == 1 && target) return value + (*target - value) * step;
    return value;
}

}  // namespace halvir
