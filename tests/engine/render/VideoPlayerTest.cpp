/*
 * Runs a video player through frames of fixed length and checks its time, its playing state and
 * how often its finished event comes. The fixture gives the player a one-second clip and counts
 * the event through a listener, so a test only has to start playback, run frames and compare exact
 * numbers. The last test needs no engine: it writes clip descriptions to a temporary folder and
 * checks the loaded clip or the reported problem.
 */
#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/render/RenderTypes.h"
#include "casualkit/engine/render/VideoClip.h"
#include "casualkit/engine/render/VideoPlayer.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

// A quarter is exact in binary, so player times can be compared with EXPECT_EQ. At normal speed
// four frames play the whole clip.
constexpr float kFrame = 0.25f;

class VideoTest : public test::EngineTest {
protected:
    VideoTest() : player(engine->CreateObject("Screen").AddComponent<VideoPlayer>()) {
        player.clip = std::make_shared<VideoClip>("intro", 1.f);
        player.onFinished.AddListener([this] { ++finished; });
    }
    VideoPlayer& player;
    int finished = 0;
};

TEST_F(VideoTest, TheFinishedEventComesInTheFrameThatReachesTheEnd) {
    player.Play();
    engine->RunFrames(3, kFrame);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.Time(), 0.75);
    // The fourth frame brings the time to 4 * 0.25 = 1.0. The time then stays at the clip's
    // length, and later frames don't raise the event again.
    engine->RunFrames(1, kFrame);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Time(), 1.0);
    engine->RunFrames(4, kFrame);
    EXPECT_EQ(finished, 1);
    // Playing after the end starts over.
    player.Play();
    EXPECT_EQ(player.Time(), 0.0);
}

TEST_F(VideoTest, LoopingSpeedPauseAndStop) {
    struct Case {
        bool looping;
        float speed;
        int frames;
        int finishedTimes;
        bool playing;
        double time;
    };
    // The first case passes the end at 1 s and 2 s, so it finishes twice and keeps 0.25 s. The
    // last plays 4 * 0.25 * 0.5 = 0.5 s and is still running, which the checks after the loop
    // build on.
    const Case cases[] = {
        {true, 1, 9, 2, true, 0.25},   // 2.25 s of a 1 s clip
        {false, 2, 2, 1, false, 1.0},  // twice as fast: over in half a second
        {false, 0.5f, 4, 0, true, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "looping " << c.looping << ", speed " << c.speed);
        // One player serves all cases, so the count and the playback position are reset before
        // each.
        finished = 0;
        player.Stop();
        player.isLooping = c.looping;
        player.playbackSpeed = c.speed;
        player.Play();
        engine->RunFrames(c.frames, kFrame);
        EXPECT_EQ(finished, c.finishedTimes);
        EXPECT_EQ(player.IsPlaying(), c.playing);
        EXPECT_EQ(player.Time(), c.time);
    }
    // Continues from the last case, which left the player running at 0.5 s; a case added after it
    // would change that number.
    player.Pause();
    engine->RunFrames(4, kFrame);
    EXPECT_EQ(player.Time(), 0.5);
    player.Stop();
    EXPECT_EQ(player.Time(), 0.0);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(VideoTest, PlayingWithoutAClipIsAnError) {
    player.clip = nullptr;
    LogCapture log;
    player.Play();
    EXPECT_TRUE(log.Has(LogLevel::Error, "VideoPlayer on Screen: no clip to play"));
    EXPECT_FALSE(player.IsPlaying());
    engine->RunFrames(2, kFrame);
    EXPECT_EQ(finished, 0);
}

TEST(VideoClip, ADescriptionGivesTheLength) {
    TypeRegistry registry;
    RegisterRenderTypes(registry);
    test::TempFolder dir;
    struct Case {
        const char* text;
        float length;  // < 0: refused
        const char* expected;
    };
    // A missing key is reported at the opening brace, 1:1. A bad value is reported where it
    // stands: the minus sign is the 13th character.
    const Case cases[] = {
        {R"({ "length": 12.5, "file": "assets/videos/intro.mp4", "width": 1080 })", 12.5f, nullptr},
        {R"({ "lenght": 12.5 })", -1,
         "assets/videos/intro.video.json:1:1: error: a video description needs \"length\", a number of "
         "seconds"},
        {R"({ "length": -1 })", -1,
         "assets/videos/intro.video.json:1:13: error: length: expected a number of seconds, 0 or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        test::WriteFile(dir.Path() / "intro.video.json", c.text);
        Diagnostics problems;
        const std::shared_ptr<VideoClip> clip = VideoClip::Load(registry, dir.Path() / "intro.video.json",
                                                                "assets/videos/intro.video.json", problems);
        if (c.length < 0) {
            EXPECT_EQ(clip, nullptr);
            EXPECT_TRUE(problems.Contains(c.expected)) << problems.Entries().front().ToString();
        } else {
            // ASSERT rather than EXPECT, because the lines below dereference the clip.
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->Length(), c.length);
            EXPECT_EQ(clip->Name(), "intro");
            EXPECT_EQ(clip->Width(), 1080);
            EXPECT_EQ(clip->File(), "assets/videos/intro.mp4");
        }
    }
}

}  // namespace
}  // namespace ck
