/*
 * Offers stateless helpers for parsing text, drawing random picks and converting between screen
 * and world positions. The number parsers share ParseWhole, which accepts a text only when all of
 * it is a number; the TryParse forms return nothing on failure, while the StringTo forms log and
 * return 0. Camera helpers look up the main camera on every call, and each has its own fallback
 * when there is none.
 */
#include "casualkit/core/GameUtilities.h"

#include "casualkit/engine/camera/Camera.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace ck {
namespace {

// Mathf.Clamp's order: below min gives min, then above max gives max.
float Clamp(float value, float min, float max) {
    // The order matters when the limits cross: an offset of 0.6 gives min 0.6 and max 0.4, so 0.5
    // becomes 0.6 and 0.7 becomes 0.4. std::clamp is undefined for such limits.
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

bool InUnit(float value) {
    // Both edges count as inside; NaN fails both comparisons and counts as outside.
    return value >= 0 && value <= 1;
}

Camera* MainCameraOrError() {
    Camera* camera = Camera::Main();
    if (camera == nullptr) {
        Log::Error("GameUtilities: there is no main camera");
    }
    return camera;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// from_chars takes a leading minus but not a plus; the invariant form allows either. A plus followed
// by another sign is not a number.
std::string_view DropPlus(std::string_view text) {
    // A lone "+" is left in place, and from_chars then rejects it.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

// Independent of the locale: the decimal separator is a point. The float forms also take
// exponents, so "1e3" is 1000, and "inf" and "nan" parse too, so callers that need a finite value
// must check.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    text = DropPlus(GameUtilities::Trim(text));
    if (text.empty()) {
        return std::nullopt;
    }
    T value{};
    std::from_chars_result result{};
    if constexpr (std::is_integral_v<T>) {
        result = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    } else {
        result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    }
    // Rejects values out of range for T and any leftover text: "12px" fails, and so does "1.5"
    // read as an int, because parsing stops at the point.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Returns a view into the caller's text, which must outlive it. Text of blanks alone gives an
// empty view.
std::string_view GameUtilities::Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<int> GameUtilities::TryParseInt(std::string_view text) {
    return ParseWhole<int>(text);
}
std::optional<float> GameUtilities::TryParseFloat(std::string_view text) {
    return ParseWhole<float>(text);
}
std::optional<double> GameUtilities::TryParseDouble(std::string_view text) {
    return ParseWhole<double>(text);
}

// A failed parse and a real "0" both give 0; use TryParseInt where the difference matters.
int GameUtilities::StringToInt(std::string_view toParse) {
    if (const std::optional<int> value = TryParseInt(toParse)) {
        return *value;
    }
    Log::Warning("Cannot parse {0} to int! Returning 0", toParse);
    return 0;
}

float GameUtilities::StringToFloat(std::string_view toParse) {
    if (const std::optional<float> value = TryParseFloat(toParse)) {
        return *value;
    }
    Log::Error("Cannot parse {0} to float! Returning 0", toParse);
    return 0;
}

Vec3 GameUtilities::StringToVector3(std::string_view vectorString) {
    // Split at every single space: two spaces in a row make an empty part, which reads as 0 with the
    // float error, as any other unreadable part does.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = vectorString.find(' ', start);
        parts.push_back(vectorString.substr(start, space == std::string_view::npos ? space : space - start));
        if (space == std::string_view::npos) {
            break;
        }
        start = space + 1;
    }
    // A trailing space counts as a further part, so "1 2 3 " has four and is refused. Fewer than
    // three are accepted: "1 2" gives (1, 2, 0).
    if (parts.size() > 3) {
        Log::Error("Cannot parse {0} to Vector3! Returning zero", vectorString);
        return Vec3(0);
    }
    Vec3 out(0);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        out[static_cast<glm::length_t>(i)] = StringToFloat(parts[i]);
    }
    return out;
}

// Callers must keep i below count, or the clamp's limits cross. With i = 2 and count = 5, a draw
// of 4.7 gives 4, and so does 5.0.
std::size_t GameUtilities::ShuffleIndex(std::size_t i, std::size_t count) {
    // The float range includes its maximum, so a draw of exactly `count` is possible; it stands for
    // the last element, the only index its integer part can mean.
    const float r = Random::Range(static_cast<float>(i), static_cast<float>(count));
    const auto j = static_cast<std::size_t>(r);
    return std::clamp(j, i, count - 1);
}

// Chances are relative weights and need not add up to 1; those beyond the last id are ignored.
std::string GameUtilities::RandomizeData(std::span<const std::string> ids, std::span<const float> chances) {
    if (chances.size() < ids.size()) {
        Log::Error("RandomizeData: {0} ids but only {1} chances", ids.size(), chances.size());
        return {};
    }
    float sum = 0;
    for (std::size_t j = 0; j < ids.size(); ++j) {
        sum += chances[j];
    }
    // One draw even with no ids, so that the sequence of draws does not depend on the list.
    float r = Random::Range(0.f, sum);
    for (std::size_t j = 0; j < ids.size(); ++j) {
        // Walks the weights, taking off each one passed. With chances 1 and 3, a draw of 2.5 is
        // not below 1, becomes 1.5, and picks the second id. The strict comparison keeps an id of
        // chance 0 from being picked.
        if (r < chances[j]) {
            return ids[j];
        }
        r -= chances[j];
    }
    // Reached with no ids, when all chances are 0, or on a draw of exactly the sum, so callers
    // must handle an empty string.
    return {};
}

Camera* GameUtilities::GetCam() {
    return Camera::Main();
}

Vec3 GameUtilities::GetScreenToWorld(const Vec3& screenPoint) {
    Camera* camera = MainCameraOrError();
    return camera ? camera->ScreenToWorldPoint(screenPoint) : screenPoint;
}

Vec2 GameUtilities::GetScreenToWorld(const Vec2& screenPoint) {
    Camera* camera = Camera::Main();
    // Unlike the Vec3 overload, a missing camera is not logged and gives zero, not the input.
    if (camera == nullptr) {
        return Vec2(0);
    }
    const Vec3 world = camera->ScreenToWorldPoint(Vec3(screenPoint, 0));
    return {world.x, world.y};
}

Vec3 GameUtilities::ClampWorldToScreen(const Vec3& toClamp, const Vec2& offset) {
    Camera* camera = MainCameraOrError();
    if (camera == nullptr) {
        return toClamp;
    }
    Vec3 viewport = camera->WorldToViewportPoint(toClamp);
    // Offsets are fractions of the screen: 0.1 keeps the point between 0.1 and 0.9. The viewport z
    // is left alone so the point keeps its depth on the way back.
    viewport.x = Clamp(viewport.x, offset.x, 1 - offset.x);
    viewport.y = Clamp(viewport.y, offset.y, 1 - offset.y);
    return camera->ViewportToWorldPoint(viewport);
}

// Takes a point already in viewport units, so no camera is needed; z is dropped to 0.
Vec3 GameUtilities::ClampOnScreen(const Vec3& toClamp, const Vec2& offset) {
    return {Clamp(toClamp.x, offset.x, 1 - offset.x), Clamp(toClamp.y, offset.y, 1 - offset.y), 0};
}

bool GameUtilities::InScreenBounds(const Vec3& toCheck) {
    Camera* camera = MainCameraOrError();
    if (camera == nullptr) {
        return false;
    }
    const Vec3 viewport = camera->WorldToViewportPoint(toCheck);
    // Only x and y decide; z plays no part.
    return InUnit(viewport.x) && InUnit(viewport.y);
}

bool GameUtilities::InScreenBounds(const Vec3& toCheck, std::string_view axis) {
    // Checked before the camera, so an unknown axis gives true even without one, while a valid
    // axis then gives false.
    if (axis != "x" && axis != "y") {
        Log::Error("Not valid input! Returning true");
        return true;
    }
    Camera* camera = MainCameraOrError();
    if (camera == nullptr) {
        return false;
    }
    const Vec3 viewport = camera->WorldToViewportPoint(toCheck);
    return InUnit(axis == "x" ? viewport.x : viewport.y);
}

}  // namespace ck
