/*
 * Maps linear progress to eased progress with pure functions that share no state. Eased settles
 * the end points first, then picks a formula; the power curves go through Power and the bounces
 * through OutBounce. In-out curves join two half-size pieces that meet at 0.5.
 */
#include "casualkit/engine/tween/Ease.h"

#include "casualkit/engine/core/Math.h"

#include <cmath>

namespace ck {
namespace {

constexpr float kBack = 1.70158f;  // overshoot of the Back curves (about 10 %)
// Each half of the in-out curve is drawn at half height, so a larger constant is needed: about
// 2.595 dips 0.2 before halving, which keeps the overshoot near 10 %.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of the same steepness, each shifted to its own low point at 0, 0.75, 0.9375 and
// 0.984375. Neighbours meet at 1, and the last one ends there: 0.015625 + 0.984375 at t = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In / out / in-out from a power curve.
float Power(float t, int power, int mode) {
    const auto in = [power](float x) {
        float result = x;
        for (int i = 1; i < power; ++i) {
            result *= x;
        }
        return result;
    };
    switch (mode) {
        case 0:
            return in(t);
        case 1:
            // The in curve turned half around: for power 2, t = 0.25 gives 1 - 0.75 * 0.75 =
            // 0.4375.
            return 1 - in(1 - t);
        default:
            // For power 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

}  // namespace

float Eased(Ease ease, float t) {
    // Makes the ends exact, as InExpo alone would give 2^-10 at 0, and keeps the square roots of
    // the Circ curves from going negative outside the range.
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    constexpr float pi = math::kPi;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * pi / 2);
        case Ease::OutSine:
            return std::sin(t * pi / 2);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1) / 2;
        case Ease::InQuad:
            return Power(t, 2, 0);
        case Ease::OutQuad:
            return Power(t, 2, 1);
        case Ease::InOutQuad:
            return Power(t, 2, 2);
        case Ease::InCubic:
            return Power(t, 3, 0);
        case Ease::OutCubic:
            return Power(t, 3, 1);
        case Ease::InOutCubic:
            return Power(t, 3, 2);
        case Ease::InQuart:
            return Power(t, 4, 0);
        case Ease::OutQuart:
            return Power(t, 4, 1);
        case Ease::InOutQuart:
            return Power(t, 4, 2);
        case Ease::InQuint:
            return Power(t, 5, 0);
        case Ease::OutQuint:
            return Power(t, 5, 1);
        case Ease::InOutQuint:
            return Power(t, 5, 2);
        case Ease::InExpo:
            return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            // The squared term wins early, so the value first dips below 0: about -0.088 at t =
            // 0.5.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float c = kBackInOut;
            return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                            : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::InElastic: {
            constexpr float c = 2 * pi / 3;
            // One swing takes 0.3 of the duration. The 10.75 shift puts the sine at its peak at t
            // = 1, so the curve arrives at 1.
            return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2 * pi / 3;
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
        }
        case Ease::InOutElastic: {
            constexpr float c = 2 * pi / 4.5f;
            // At t = 0.5 the sine is -1 and the power is 1, so both branches give 0.5 and join
            // without a jump.
            return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                            : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
        }
        case Ease::InBounce:
            // Runs the out curve backwards and upside down, which puts the small bounces first.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached by a number cast to Ease that names no curve; it eases linearly.
    return t;
}

}  // namespace ck
