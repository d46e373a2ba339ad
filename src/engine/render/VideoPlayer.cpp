/*
 * Advances a position through a clip by game time and invokes onFinished when the end is reached.
 * Play, Pause and Stop only change the position and the playing flag; OnTick does the moving, and
 * OnStart may call Play first.
 */
#include "casualkit/engine/render/VideoPlayer.h"

#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/VideoClip.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

#include <cmath>

namespace ck {

void VideoPlayer::OnStart() {
    if (playOnAwake) {
        Play();
    }
}

void VideoPlayer::Play() {
    if (!clip) {
        Log::Error("VideoPlayer on {0}: no clip to play", GetObject().Path());
        return;
    }
    // A player that ran out rests exactly at Length(), so Play rewinds it; a paused one is below
    // that and resumes where it was.
    if (m_time >= Length()) {
        m_time = 0;
    }
    m_playing = true;
}

void VideoPlayer::Pause() {
    m_playing = false;
}

void VideoPlayer::Stop() {
    m_playing = false;
    m_time = 0;
}

double VideoPlayer::Length() const {
    return clip ? clip->Length() : 0.0;
}

void VideoPlayer::OnTick() {
    if (!m_playing || !clip) {
        return;
    }
    // A negative speed counts as 0, so the position never runs backwards.
    m_time += static_cast<double>(Time::Delta()) * std::max(playbackSpeed, 0.f);
    const double length = Length();
    if (m_time < length) {
        return;
    }
    // Keeps the overshoot so loops don't drift: in a 10 s clip, 9.9 + 0.3 gives 10.2 and wraps to
    // 0.2. A clip of length 0 takes the other branch, as fmod by 0 gives NaN.
    if (isLooping && length > 0) {
        m_time = std::fmod(m_time, length);
    } else {
        m_time = length;
        m_playing = false;
    }
    // Comes after the state is settled, so a handler that calls Play restarts a finished clip. It
    // runs once per tick, even if a long step passed the end several times.
    onFinished.Invoke();
}

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& type) {
    type.Doc("Plays a video clip in game time (nothing is shown) and tells when it ends.");
    type.Field("clip", &VideoPlayer::clip)
        .Doc("The clip: a video description under the game folder (assets/videos/NAME.video.json).");
    type.Field("playOnAwake", &VideoPlayer::playOnAwake).Doc("Plays when the object starts. Default false.");
    type.Field("isLooping", &VideoPlayer::isLooping)
        .Doc("Starts over at the end instead of stopping. Default false.");
    type.Field("playbackSpeed", &VideoPlayer::playbackSpeed)
        .Min(0)
        .Doc("Clip seconds per game second. Default 1.");
    type.Field("onFinished", &VideoPlayer::onFinished).Doc("Run each time the clip's end is reached.");
    type.Operation("Play", &VideoPlayer::Play, "Plays from where it is (from the start after the end).");
    type.Operation("Pause", &VideoPlayer::Pause, "Holds the position.");
    type.Operation("Stop", &VideoPlayer::Stop, "Stops and goes back to the start.");
}

}  // namespace ck
