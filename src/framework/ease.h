// Easing curves for both value animations: the additive engine's ease codes
// (AnimValue, 1 and 21 to 50) and the same curves by name, the tween engine's
// families (Anim_GetValue: tween number and in/out/in-out), four curves in the
// time, begin, change, duration form, and the one-line stepper Anim_Step_old.
// Pure functions of their arguments: no engine, no state.
#pragma once

#include <optional>

namespace halvir {

// The bounce: four falling parabolas that settle on 1.
double EaseOutBounce(double t);

// Progress t from 0 to 1 eased by a code: 1 linear, 21 to 50 the named curves
// below in their order; 0 for any other code.
double AnimValue(int code, double t);

// Only kind 11 means anything: ease 1, 2 and 3 give the sine in, out and
// in-out curves; everything else 0.
double noooAnimValue(int kind, int ease, double t);

double easeInSine(double t);
double easeOutSine(double t);
double easeInOutSine(double t);
double easeInQuad(double t);
double easeOutQuad(double t);
double easeInOutQuad(double t);
double easeInCubic(double t);
double easeOutCubic(double t);
double easeInOutCubic(double t);
double easeInQuart(double t);
double easeOutQuart(double t);
double easeInOutQuart(double t);
double easeInQuint(double t);
double easeOutQuint(double t);
double easeInOutQuint(double t);
double easeInExpo(double t);
double easeOutExpo(double t);
double easeInOutExpo(double t);
double easeInCirc(double t);
double easeOutCirc(double t);
double easeInOutCirc(double t);
double easeInBack(double t);
double easeOutBack(double t);
double easeInOutBack(double t);
double easeInElastic(double t);
double easeOutElastic(double t);
double easeInOutElastic(double t);
double easeInBounce(double t);
double easeOutBounce(double t);
double easeInOutBounce(double t);

// Time t of duration d, from b to b + c. A duration of 0 or less gives the
// end value at once rather than dividing by it.
double linear(double t, double b, double c, double d);
double easeIn(double t, double b, double c, double d);
double easeOut(double t, double b, double c, double d);
double easeInOut(double t, double b, double c, double d);
// An elastic settle on b + c with the period d * p (0.3 * d when p is 0 or less).
double easeOutElastic_Type_0(double t, double b, double c, double d, double p);

// The tween engine's curve: tween 0 linear, 1 sine, 2 quad, 3 cubic, 4 quart,
// 5 quint, 6 expo, 7 circ, 8 back, 9 elastic, 10 bounce; ease 0 in, 1 out,
// 2 in-out. Back takes its overshoot from ARG_0 (1.70158 when 0 or less);
// elastic its amplitude from ARG_0 and its period from ARG_1. Unknown
// numbers give 0.
double Anim_GetValue(int TWEEN, int EASE, double TIME, double ARG_0 = 0, double ARG_1 = 0);

// The next value of a per-frame step. Mode 0 adds step, or walks by step
// toward target without passing it; mode 1 moves the fraction step of the
// way to target; any other mode, or mode 1 without a target, keeps value.
// The last two arguments are accepted and ignored, as the game's callers pass them.
double Anim_Step_old(double value, double step, int mode,
                     std::optional<double> target = std::nullopt, double ease_min = 0,
                     double ease_max = 0);

}  // namespace halvir
