/*
 * Checks sound clips, the mixer and the audio player, using files and JSON built in the test
 * itself. WAV files are put together byte by byte, so that a clip's length can be worked out from
 * its header. The mixer is parsed from a small group tree whose volumes, in decibels, combine into
 * the gain a player hears. The player test ties them together: a clip gives the length, the
 * engine's frames move playback on, and the mixer group scales the volume.
 */
#include "casualkit/engine/audio/AudioMixer.h"
#include "casualkit/engine/audio/AudioPlayer.h"
#include "casualkit/engine/audio/AudioTypes.h"
#include "casualkit/engine/audio/SoundClip.h"
#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace ck {
namespace {

// Appends the value lowest byte first, as WAV needs whatever the machine's own byte order: 8000,
// or 0x1F40, becomes 40 1F 00 00.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((v >> (8 * i)) & 0xff);
    }
}
void Put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

// A PCM WAV file of `samples` silent frames; with `listChunk`, an odd-sized chunk before the samples
// as some editors write.
std::string Wav(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, std::uint32_t samples,
                bool listChunk = false) {
    // Bytes for all channels together: 4000 frames of 16-bit mono are 8000 bytes, which at 16000
    // bytes a second last 0.5 s.
    const std::uint32_t dataBytes = samples * channels * bits / 8;
    std::string fmt;
    // Format 1 is plain PCM. The fields that follow must keep this order and these widths, 16
    // bytes in total.
    Put16(fmt, 1);
    Put16(fmt, channels);
    Put32(fmt, rate);
    // Bytes per second, followed by the bytes of one frame across all channels.
    Put32(fmt, rate * channels * bits / 8);
    Put16(fmt, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(fmt, bits);
    // The file type and the first chunk's name run together here. Chunk names have four
    // characters, so the space after fmt belongs to it.
    std::string body = "WAVEfmt ";
    Put32(body, static_cast<std::uint32_t>(fmt.size()));
    body += fmt;
    if (listChunk) {
        body += "LIST";
        // The size leaves out the padding byte added below. A reader that skips only 5 bytes lands
        // on the padding and does not find the data chunk.
        Put32(body, 5);
        body += "INFOx";
        body += '\0';  // padding to an even size
    }
    body += "data";
    Put32(body, dataBytes);
    body += std::string(dataBytes, '\0');
    std::string file = "RIFF";
    // The outer size counts everything after this field, so the body has to be finished first.
    Put32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

class AudioTest : public test::EngineTest {
protected:
    // Clip descriptions and mixers are both read through this registry, so their types are
    // registered before any test loads one.
    AudioTest() { RegisterAudioTypes(registry); }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const auto path = folder.Path() / name;
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything loads it. Writing the same name again replaces the content.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::shared_ptr<SoundClip> LoadClip(const std::filesystem::path& file,
                                        const std::string& assetPath = {}) {
        return SoundClip::Load(registry, file, assetPath, problems);
    }
    std::shared_ptr<AudioMixer> ParseMixer(const char* text, const char* file = "Main.mixer.json") {
        return AudioMixer::Parse(registry, text, "Main", file, problems);
    }

    TypeRegistry registry;
    Diagnostics problems;
};

TEST_F(AudioTest, ClipLengthComesFromTheWavHeaderOrADescription) {
    struct Case {
        const char* file;
        std::string bytes;
        float length;
        int channels;
    };
    // The length is frames divided by rate: 88200 / 44100 is 2 s and 2205 / 22050 is 0.1 s. The
    // stereo file also carries the odd-sized chunk, and the JSON file states its length directly.
    const Case cases[] = {
        {"hit.wav", Wav(1, 8000, 16, 4000), 0.5f, 1},
        {"music.wav", Wav(2, 44100, 16, 88200, true), 2.f, 2},
        {"click.wav", Wav(1, 22050, 8, 2205), 0.1f, 1},
        {"bgm.sound.json", R"({ "length": 93.5, "channels": 2 })", 93.5f, 2},
    };
    for (const Case& c : cases) {
        const auto clip = LoadClip(Write(c.file, c.bytes), std::string("assets/sounds/") + c.file);
        ASSERT_TRUE(clip) << c.file;
        EXPECT_FLOAT_EQ(clip->Length(), c.length) << c.file;
        EXPECT_EQ(clip->Channels(), c.channels) << c.file;
        EXPECT_EQ(clip->AssetPath(), std::string("assets/sounds/") + c.file);
    }
    // Without a "name" the clip is called after its file, minus the whole ".sound.json" ending. A
    // given name takes precedence.
    EXPECT_EQ(LoadClip(Write("bgm.sound.json", "{ \"length\": 1 }"))->Name(), "bgm");
    EXPECT_EQ(LoadClip(Write("bgm.sound.json", R"({ "length": 1, "name": "theme" })"))->Name(), "theme");
    EXPECT_TRUE(problems.Entries().empty());

    // A RIFF file of another type: the first four bytes are right, but WAVE is missing. With no
    // asset path given, the message names the file's real path.
    const auto notWav = Write("fake.wav", "RIFF....AVI LIST");
    EXPECT_EQ(LoadClip(notWav), nullptr);
    EXPECT_TRUE(problems.Contains(notWav.string() + ": error: not a WAV file"));
    // 36 bytes are the 12-byte file header, the 8-byte chunk header and the 16 bytes of format, so
    // the cut falls just before the data chunk.
    const auto noData = Write("empty.wav", Wav(1, 8000, 16, 0).substr(0, 36));
    EXPECT_EQ(LoadClip(noData, "assets/sounds/empty.wav"), nullptr);
    EXPECT_TRUE(problems.Contains(
        "assets/sounds/empty.wav: error: a WAV file needs a \"fmt \" and a \"data\" chunk"));
    EXPECT_EQ(LoadClip(Write("short.sound.json", R"({ "length": -2 })"), "assets/sounds/short.sound.json"),
              nullptr);
    EXPECT_TRUE(problems.Contains(
        "assets/sounds/short.sound.json:1:13: error: length: expected a number of seconds, 0 or more"));
}

// Three levels deep, so that gains pass through more than one parent. Parameters name their group
// by its bare name or by its path, and masterVol has no starting value.
constexpr const char* kMixer = R"({
    "groups": [ { "name": "Master", "children": [ { "name": "SFX", "children": [ { "name": "UI" } ] },
                                                  { "name": "Music" } ] } ],
    "parameters": [ { "name": "sfxVol", "group": "SFX", "value": 0 },
                    { "name": "musicVol", "group": "Master/Music", "value": -6 },
                    { "name": "masterVol", "group": "Master" } ] })";

TEST_F(AudioTest, MixerGroupsAndExposedParameters) {
    const auto mixer = ParseMixer(kMixer);
    ASSERT_TRUE(mixer);
    std::vector<std::string> paths;
    for (const AudioMixerGroup* group : mixer->Groups()) {
        paths.push_back(group->Path());
    }
    // Parents come before their children, and a group's whole subtree before its next sibling.
    EXPECT_EQ(paths, (std::vector<std::string>{"Master", "Master/SFX", "Master/SFX/UI", "Master/Music"}));

    struct Match {
        const char* text;
        std::vector<std::string> paths;
    };
    // A text matches whole names at the end of a path: "SFX/UI" finds Master/SFX/UI, while "FX" is
    // only part of a name and finds nothing. Nor does "SFX" bring in the child UI. An empty text
    // matches no group.
    const Match matches[] = {
        {"SFX", {"Master/SFX"}},
        {"Master/SFX", {"Master/SFX"}},
        {"SFX/UI", {"Master/SFX/UI"}},
        {"FX", {}},
        {"", {}},
        {"Master", {"Master"}},
    };
    for (const Match& m : matches) {
        std::vector<std::string> found;
        for (const auto& group : mixer->FindMatchingGroups(m.text)) {
            found.push_back(group->Path());
        }
        EXPECT_EQ(found, m.paths) << m.text;
    }

    EXPECT_EQ(mixer->GetFloat("musicVol"), -6.f);
    EXPECT_TRUE(mixer->SetFloat("musicVol", -80));
    EXPECT_EQ(mixer->GetFloat("musicVol"), -80.f);
    EXPECT_TRUE(mixer->SetFloat("sfxVol", 100));
    EXPECT_EQ(mixer->GetFloat("sfxVol"), 20.f);  // clamped
    LogCapture log;
    // An unknown name creates no parameter: setting it fails with a warning, and reading it gives
    // no value.
    EXPECT_FALSE(mixer->SetFloat("voiceVol", 0));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "The audio mixer Main exposes no parameter voiceVol"));
    EXPECT_EQ(mixer->GetFloat("voiceVol"), std::nullopt);

    // Gains multiply down the tree: -80 dB is silence.
    const auto ui = mixer->FindMatchingGroups("UI").front();
    // UI has no parameter of its own and takes the +20 dB of SFX: 10^(20 / 20) = 10. Master, with
    // no value given, changes nothing.
    EXPECT_FLOAT_EQ(mixer->Gain(*ui), 10.f);  // +20 dB
    mixer->SetFloat("sfxVol", 0);
    mixer->SetFloat("masterVol", -6);
    // SFX is back at 0 dB, which leaves Master's -6 dB: 10^(-6 / 20) is about 0.501.
    EXPECT_NEAR(mixer->Gain(*ui), 0.501f, 1e-3f);
    // Music is still at -80 dB from above. That counts as exactly 0, not as the small factor
    // 10^-4.
    EXPECT_EQ(mixer->Gain(*mixer->FindMatchingGroups("Music").front()), 0.f);
}

TEST_F(AudioTest, MixerFileProblemsAreReportedWithTheirPlace) {
    EXPECT_EQ(ParseMixer(R"({ "groups": [ { "children": [] } ],
                              "parameters": [ { "name": "sfxVol", "group": "Effects" }, { "name": "v", "value": 0 } ] })",
                         "Bad.mixer.json"),
              nullptr);
    EXPECT_TRUE(problems.Contains("Bad.mixer.json:1:15: error: groups[0]: a group needs a \"name\""));
    EXPECT_TRUE(problems.Contains("Bad.mixer.json:2:76: error: parameters[0].group: no group 'Effects'"));
    EXPECT_TRUE(problems.Contains(
        "Bad.mixer.json:2:89: error: parameters[1]: a parameter needs a \"name\" and a \"group\""));

    // Removes the errors expected above, so that the later check for an empty list speaks only of
    // the good file.
    problems.Clear();
    const auto file = folder.Path() / "Main.mixer.json";
    std::ofstream(file) << kMixer;
    const auto loaded = AudioMixer::Load(registry, file, "assets/audio/Main.mixer.json", problems);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Name(), "Main");
    EXPECT_EQ(loaded->AssetPath(), "assets/audio/Main.mixer.json");
    EXPECT_TRUE(problems.Entries().empty());
    EXPECT_EQ(AudioMixer::Load(registry, folder.Path() / "Missing.mixer.json",
                               "assets/audio/Missing.mixer.json", problems),
              nullptr);
    EXPECT_TRUE(problems.Contains("assets/audio/Missing.mixer.json: error: cannot be read"));
}

TEST_F(AudioTest, APlayerEndsAfterItsClipUnlessItLoops) {
    const auto mixer = ParseMixer(kMixer);
    SceneObject& object = engine->CreateObject("Audio");
    AudioPlayer& hit = object.AddComponent<AudioPlayer>();
    // Made in memory without a file. Half a second is 30 frames, which the counts below rely on.
    hit.clip = std::make_shared<SoundClip>("hit", 0.5f);
    hit.volume = 0.5f;
    hit.outputGroup = mixer->FindMatchingGroups("SFX").front();
    AudioPlayer& music = object.AddComponent<AudioPlayer>();
    music.clip = std::make_shared<SoundClip>("bgm", 0.5f);
    music.loop = true;

    hit.Play();
    music.Play();
    EXPECT_TRUE(hit.IsPlaying());
    engine->RunFrames(20);
    EXPECT_NEAR(hit.PlaybackTime(), 20.f / 60, 1e-4f);
    // Playing again restarts the clip, so the 20 frames already heard do not count towards its
    // end.
    hit.Play();  // again from the start
    EXPECT_EQ(hit.PlaybackTime(), 0.f);
    Time::SetTimeScale(0);  // sound runs on real time
    // 29 frames since the restart stop one short of the clip's 30, and the single frame after them
    // ends it. The scale of 0 does not hold it back.
    engine->RunFrames(29);
    EXPECT_TRUE(hit.IsPlaying());
    engine->Frame(Engine::kDefaultFrameDelta);
    EXPECT_FALSE(hit.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());
    // The looping player was never restarted: 20 + 29 + 1 frames are about 0.83 s, less one round
    // of 0.5 s.
    EXPECT_NEAR(music.PlaybackTime(), 50.f / 60 - 0.5f, 1e-3f);  // 50 frames: once round and on

    EXPECT_EQ(hit.EffectiveVolume(), 0.5f);
    // The group's volume is read when asked for, so the change shows at once, even on a player
    // that has finished.
    mixer->SetFloat("sfxVol", AudioMixer::kMinVolume);
    EXPECT_EQ(hit.EffectiveVolume(), 0.f);

    // Disabling stops even a looping clip, and Play is then refused with a warning.
    music.SetEnabled(false);
    EXPECT_FALSE(music.IsPlaying());
    LogCapture log;
    music.Play();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "AudioPlayer on Audio cannot play while disabled or inactive"));
}

}  // namespace
}  // namespace ck
