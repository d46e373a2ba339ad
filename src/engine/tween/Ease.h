#pragma once

#include <cstdint>

namespace ck {

/// Easing curves of tweens: how progress through a tween's duration maps to progress of its value.
/// "In" starts slow, "Out" ends slow, "InOut" does both. Back overshoots a little, Elastic springs,
/// Bounce bounces at the end (Out) or the start (In).
enum class Ease : std::int32_t {
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InQuad = 4,
    OutQuad = 5,
    InOutQuad = 6,
    InCubic = 7,
    OutCubic = 8,
    InOutCubic = 9,
    InQuart = 10,
    OutQuart = 11,
    InOutQuart = 12,
    InQuint = 13,
    OutQuint = 14,
    InOutQuint = 15,
    InExpo = 16,
    OutExpo = 17,
    InOutExpo = 18,
    InCirc = 19,
    OutCirc = 20,
    InOutCirc = 21,
    InBack = 22,
    OutBack = 23,
    InOutBack = 24,
    InElastic = 25,
    OutElastic = 26,
    InOutElastic = 27,
    InBounce = 28,
    OutBounce = 29,
    InOutBounce = 30,
};

/// The easing a new tween gets: OutQuad (quick start, gentle stop).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress for linear progress `t` in [0, 1]: 0 at 0 and 1 at 1 for every curve; Back and
/// Elastic leave [0, 1] in between.
float Eased(Ease ease, float t);

}  // namespace ck
