#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "platform/Log.h"

namespace ck {

/// Shared helpers without state: numbers and vectors from text with logged fallbacks, list shuffling
/// and weighted choice on the game's random generator, component search, and conversions between
/// the screen and the world through the main camera.
///
/// Numbers are read in the invariant form: optional blanks around, an optional sign, decimal digits
/// with an optional "." and exponent (no thousands separators, no locale).
class GameUtilities {
public:
    /// The decimal integer in `toParse`; otherwise 0 with the warning "Cannot parse {0} to int!
    /// Returning 0".
    static int StringToInt(std::string_view toParse);
    /// The number in `toParse`; otherwise 0 with the error "Cannot parse {0} to float! Returning 0".
    static float StringToFloat(std::string_view toParse);
    /// "x y z" split at single spaces, each part read by StringToFloat; missing parts are 0. A text of
    /// more than three parts gives zero and the error "Cannot parse {0} to Vector3! Returning zero".
    static Vec3 StringToVector3(std::string_view vectorString);

    /// The strict readers behind the two above, without logging: nullopt when the text is not a
    /// whole number in the invariant form (or out of range).
    static std::optional<int> TryParseInt(std::string_view text);
    static std::optional<float> TryParseFloat(std::string_view text);
    static std::optional<double> TryParseDouble(std::string_view text);

    /// Shuffles `list` in place and returns it. Element i swaps with element j, the integer part of a
    /// random float in [i, count], for i = 0 .. count - 1: one draw per element, in order.
    template <class T>
    static std::vector<T>& RandomizeList(std::vector<T>& list) {
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t j = ShuffleIndex(i, count);
            std::swap(list[i], list[j]);
        }
        return list;
    }

    /// Picks one of `ids` with the weights in `chances` (read in step with `ids`): one random draw r in
    /// [0, sum], then the first id whose chance exceeds what is left of r. The empty text when there
    /// are no ids or r lands exactly on the sum. Chance 0 is never picked; ties go to the earlier id.
    /// Fewer chances than ids is an error (logged, empty text, no draw).
    static std::string RandomizeData(std::span<const std::string> ids, std::span<const float> chances);

    /// The T on `target` itself, else below it, else above it (active objects only); otherwise null
    /// with the warning "No T found in {1}" naming the object.
    template <class T>
    static T* GetComponentInTarget(const SceneObject& target) {
        if (T* own = target.GetComponent<T>()) {
            return own;
        }
        if (T* below = target.GetComponentInChildren<T>()) {
            return below;
        }
        if (T* above = target.GetComponentInParent<T>()) {
            return above;
        }
        Log::Warning("No {0} found in {1}", "T", target.Name());
        return nullptr;
    }

private:
    static std::size_t ShuffleIndex(std::size_t i, std::size_t count);
};

}  // namespace ck
