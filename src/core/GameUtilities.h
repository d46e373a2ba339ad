#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ck {

class Camera;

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

    /// `text` without the blanks (space, tab, line breaks) the readers skip around a value.
    static std::string_view Trim(std::string_view text);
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

    /// The main camera (the enabled camera tagged "MainCamera"), or null.
    static Camera* GetCam();
    /// The main camera's conversion of a screen point (pixels; z = distance in front of the camera)
    /// to the world. Without a main camera: the point itself, with an error.
    static Vec3 GetScreenToWorld(const Vec3& screenPoint);
    /// The x and y of the world point under screen point (x, y) at depth 0; (0, 0) without a main
    /// camera.
    static Vec2 GetScreenToWorld(const Vec2& screenPoint);
    /// The world point moved so that its viewport x lies in [offset.x, 1 - offset.x] and y in
    /// [offset.y, 1 - offset.y], at the same depth. Without a main camera: unchanged, with an error.
    static Vec3 ClampWorldToScreen(const Vec3& toClamp, const Vec2& offset);
    /// A viewport point clamped the same way; z becomes 0.
    static Vec3 ClampOnScreen(const Vec3& toClamp, const Vec2& offset);
    /// Whether the world point's viewport x and y both lie in [0, 1]. False without a main camera
    /// (with an error).
    static bool InScreenBounds(const Vec3& toCheck);
    /// Only x ("x") or only y ("y") in [0, 1]; any other axis is the error "Not valid input! Returning
    /// true" and true.
    static bool InScreenBounds(const Vec3& toCheck, std::string_view axis);

private:
    static std::size_t ShuffleIndex(std::size_t i, std::size_t count);
};

}  // namespace ck
