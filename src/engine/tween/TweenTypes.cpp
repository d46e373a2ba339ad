/*
 * Gives the type registry a table that pairs each easing curve's name with its Ease value: Linear,
 * plus the In, Out and InOut forms of ten curve families.
 */
#include "casualkit/engine/tween/TweenTypes.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/tween/Ease.h"

namespace ck {

void RegisterTweenTypes(TypeRegistry& registry) {
    using E = Ease;
    // The strings are written by hand, apart from the enumerators. A new Ease value has no name in
    // the registry until it gets a pair here, and renaming an enumerator leaves its string as it
    // was. Keep existing strings stable if stored data refers to them, and check that each pair
    // names the same curve on both sides.
    registry.Enum<Ease>("Ease", {{"Linear", E::Linear},          {"InSine", E::InSine},
                                 {"OutSine", E::OutSine},        {"InOutSine", E::InOutSine},
                                 {"InQuad", E::InQuad},          {"OutQuad", E::OutQuad},
                                 {"InOutQuad", E::InOutQuad},    {"InCubic", E::InCubic},
                                 {"OutCubic", E::OutCubic},      {"InOutCubic", E::InOutCubic},
                                 {"InQuart", E::InQuart},        {"OutQuart", E::OutQuart},
                                 {"InOutQuart", E::InOutQuart},  {"InQuint", E::InQuint},
                                 {"OutQuint", E::OutQuint},      {"InOutQuint", E::InOutQuint},
                                 {"InExpo", E::InExpo},          {"OutExpo", E::OutExpo},
                                 {"InOutExpo", E::InOutExpo},    {"InCirc", E::InCirc},
                                 {"OutCirc", E::OutCirc},        {"InOutCirc", E::InOutCirc},
                                 {"InBack", E::InBack},          {"OutBack", E::OutBack},
                                 {"InOutBack", E::InOutBack},    {"InElastic", E::InElastic},
                                 {"OutElastic", E::OutElastic},  {"InOutElastic", E::InOutElastic},
                                 {"InBounce", E::InBounce},      {"OutBounce", E::OutBounce},
                                 {"InOutBounce", E::InOutBounce}});
}

}  // namespace ck
