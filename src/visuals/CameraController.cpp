/*
 * Changes a camera's orthographic size or field of view smoothly, for use from designer event
 * lists. OnStart fetches the camera that both tween methods need; until then, or without one, they
 * return without effect. A field-of-view change takes its two numbers from one text and starts a
 * timed routine beside the tween to announce the end.
 */
#include "casualkit/visuals/CameraController.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/camera/Camera.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ck {
namespace {

// The words of `text` between runs of blanks.
std::vector<std::string_view> SplitAtBlanks(std::string_view text) {
    // The words are views into the given text and must not outlive it. Only the space character
    // separates: "60  0.5 " gives "60" and "0.5", and the blank at the end adds no word.
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos) {
            break;
        }
        // For the last word find returns npos, which min cuts down to the text's length.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

}  // namespace

void CameraController::OnStart() {
    cam = GetComponent<Camera>();
    if (!cam) {
        Log::Error("CameraController on {0}: no Camera on this object; its tweens do nothing",
                   GetObject().Path());
    }
}

void CameraController::TweenOrthoSize(float newOrthoSize) {
    if (Camera* camera = cam.Get()) {
        tween::OrthoSize(*camera, newOrthoSize, orthoSizeTransitionTime);
    }
}

void CameraController::TweenFOV(std::string_view fovData) {
    Camera* camera = cam.Get();
    if (camera == nullptr) {
        return;
    }
    const std::vector<std::string_view> words = SplitAtBlanks(fovData);
    // Only the number of words is checked here; their content goes to StringToFloat as it is.
    if (words.size() != 2) {
        Log::Error("CameraController on {0}: TweenFOV takes \"<degrees> <seconds>\", not \"{1}\"",
                   GetObject().Path(), fovData);
        return;
    }
    const float fieldOfView = GameUtilities::StringToFloat(words[0]);
    const float duration = GameUtilities::StringToFloat(words[1]);
    tween::FieldOfView(*camera, fieldOfView, duration);
    // The end is timed by this separate wait, not reported by the tween. A second call does not
    // cancel the first wait, so onTweenEnd runs once for each call.
    StartRoutine(TweenEndCR(duration));
}

Routine CameraController::TweenEndCR(float duration) {
    co_await WaitForSeconds{duration};
    onTweenEnd.Invoke();
}

void CameraController::Describe(TypeBuilder<CameraController>& type) {
    type.Doc("Tweens the orthographic size or the field of view of the camera on its object.");
    type.Field("orthoSizeTransitionTime", &CameraController::orthoSizeTransitionTime)
        .Unit("s")
        .Min(0)
        .Doc("Seconds of an orthographic size change. Default 0.5.");
    type.Field("onTweenEnd", &CameraController::onTweenEnd).Doc("Run when a field-of-view change has ended.");
    type.Field("cam", &CameraController::cam).Doc("The camera on this object, taken at start.");
    type.Operation("TweenOrthoSize", &CameraController::TweenOrthoSize,
                   "Tweens the orthographic size to the given value over orthoSizeTransitionTime.");
    type.Operation("TweenFOV", &CameraController::TweenFOV,
                   "\"<degrees> <seconds>\": tweens the field of view, then runs onTweenEnd.");
    type.RunsList("TweenFOV", "onTweenEnd");
}

}  // namespace ck
