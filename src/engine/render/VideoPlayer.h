#pragma once

#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <memory>

namespace ck {

class VideoClip;

/// Plays a video clip in game time, without showing it: it knows where it is in the clip and tells
/// when the clip's end is reached. `onFinished` runs each time the end is reached, in the frame
/// that passes it; a looping player then starts over, another stops at the end.
class VideoPlayer : public Component {
public:
    // Designer fields: documented in Describe (VideoPlayer.cpp).
    std::shared_ptr<const VideoClip> clip;
    bool playOnAwake = false;
    bool isLooping = false;
    float playbackSpeed = 1;
    ActionList<> onFinished;

    /// Plays from where it is (the start, after Stop or the end); without a clip it logs an error
    /// and stays stopped.
    void Play();
    /// Holds the position.
    void Pause();
    /// Stops and goes back to the start.
    void Stop();
    bool IsPlaying() const { return m_playing; }
    /// Seconds into the clip.
    double Time() const { return m_time; }
    /// The clip's length; 0 without a clip.
    double Length() const;

    static void Describe(TypeBuilder<VideoPlayer>& type);

protected:
    void OnStart() override;
    void OnTick() override;

private:
    double m_time = 0;
    bool m_playing = false;
};

}  // namespace ck
