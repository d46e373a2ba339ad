/*
 * Turns a sound file into a clip that holds its name, length, channel count and sample rate, but
 * no samples. Load sends ".json" files to the record reader and treats everything else as WAV.
 * Either reader reports a problem to the diagnostics and returns null, and Load sets the asset
 * path only on a clip that was made.
 */
#include "casualkit/engine/audio/SoundClip.h"

#include "casualkit/engine/data/RecordFile.h"
#include "casualkit/engine/data/TypeBuilder.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace ck {
namespace {

// WAV numbers are stored low byte first; putting them together byte by byte works whatever the
// host's byte order or the buffer's alignment. Bytes 44 AC 00 00 (hex) give 0xAC44 = 44100. Each
// byte is widened to unsigned before its shift, so the top one cannot run into the sign bit of an
// int.
std::uint32_t Little32(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
           (std::uint32_t{bytes[3]} << 24);
}
std::uint16_t Little16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

}  // namespace

std::shared_ptr<SoundClip> SoundClip::Load(const TypeRegistry& registry, const std::filesystem::path& file,
                                           const std::string& assetPath, Diagnostics& diagnostics) {
    const std::string source = assetPath.empty() ? file.string() : assetPath;
    std::shared_ptr<SoundClip> clip = file.extension() == ".json"
                                          ? LoadDescription(registry, file, source, diagnostics)
                                          : LoadWav(file, source, diagnostics);
    if (clip) {
        clip->m_assetPath = assetPath;
    }
    return clip;
}

// The length is the size of the sample data over the byte rate, so bit depth and channel count
// need no handling of their own. The loop walks the chunks only until both figures are known.
std::shared_ptr<SoundClip> SoundClip::LoadWav(const std::filesystem::path& file, const std::string& source,
                                              Diagnostics& diagnostics) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        diagnostics.Error(source, 0, 0, {}, "cannot be read");
        return nullptr;
    }
    // RIFF header, then chunks of (id, size, data) in any order, each padded to an even size. Only
    // "fmt " and the size of "data" matter; the samples themselves are skipped.
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) ||
        std::string_view(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(riff + 8), 4) != "WAVE") {
        diagnostics.Error(source, 0, 0, {}, "not a WAV file");
        return nullptr;
    }
    std::uint16_t channels = 0;
    std::uint32_t frequency = 0;
    std::uint32_t bytesPerSecond = 0;
    std::uint64_t dataBytes = 0;
    bool haveData = false;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
        const std::string_view id(reinterpret_cast<char*>(chunk), 4);
        const std::uint32_t size = Little32(chunk + 4);
        // The fields read here lie in the first 16 bytes. A shorter chunk is skipped like an
        // unknown one, which leaves bytesPerSecond at 0 and ends in the error below.
        if (id == "fmt " && size >= 16) {
            unsigned char format[16];
            if (!in.read(reinterpret_cast<char*>(format), sizeof format)) {
                break;
            }
            channels = Little16(format + 2);
            frequency = Little32(format + 4);
            bytesPerSecond = Little32(format + 8);
            // Moves past what is left of the chunk and its padding: 2 bytes for a size of 18, none
            // for 16.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else {
            if (id == "data") {
                dataBytes = size;
                haveData = true;
            }
            // An odd size has a padding byte after it: a 5-byte chunk is skipped as 6, or the next
            // header would be read one byte early.
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
        // haveData is kept apart from dataBytes so that an empty "data" chunk still counts, giving
        // a clip of length 0.
        if (haveData && bytesPerSecond != 0) {
            break;
        }
    }
    // A byte rate of 0 is refused along with a missing chunk, since the division below needs a
    // divisor.
    if (!haveData || bytesPerSecond == 0 || channels == 0) {
        diagnostics.Error(source, 0, 0, {}, "a WAV file needs a \"fmt \" and a \"data\" chunk");
        return nullptr;
    }
    // 176400 bytes at 88200 bytes per second last 2 s. The division is done in double because a
    // 32-bit size can have more digits than a float holds.
    const float length = static_cast<float>(static_cast<double>(dataBytes) / bytesPerSecond);
    return std::make_shared<SoundClip>(file.stem().string(), length, channels, static_cast<int>(frequency));
}

std::shared_ptr<SoundClip> SoundClip::LoadDescription(const TypeRegistry& registry,
                                                      const std::filesystem::path& file,
                                                      const std::string& source, Diagnostics& diagnostics) {
    RecordFile reader(registry, source, diagnostics);
    auto clip = std::make_shared<SoundClip>();
    clip->m_name = RecordFile::BaseName(file);  // "hit.sound.json" is "hit" unless it names itself
    if (!reader.Load(file, *clip)) {
        return nullptr;
    }
    // Presence is checked in the JSON, not in m_length: a missing length leaves the default 0,
    // which is also a valid value.
    const JsonValue* length = reader.Member(reader.Root(), "length");
    if (length == nullptr) {
        reader.Error(reader.Root(), {}, "a sound description needs \"length\", a number of seconds");
    } else if (length->IsNumber() && clip->m_length < 0) {
        reader.Error(*length, "length", "expected a number of seconds, 0 or more");
    }
    // A description may set "name" to an empty text, which replaces the name given before the
    // load.
    if (clip->m_name.empty()) {
        clip->m_name = RecordFile::BaseName(file);
    }
    return reader.Failed() ? nullptr : clip;
}

// Length has no minimum declared here; LoadDescription refuses negative values itself.
void SoundClip::Describe(TypeBuilder<SoundClip>& type) {
    type.Doc(
        "A sound description (assets/sounds/NAME.sound.json): the length of a sound in a format other than "
        "WAV.");
    type.Field("name", &SoundClip::m_name)
        .Doc("The clip's name. Default: the file name up to its first dot.");
    type.Field("length", &SoundClip::m_length)
        .Unit("s")
        .Doc("Seconds the sound lasts, 0 or more (required).");
    type.Field("channels", &SoundClip::m_channels).Min(1).Doc("Default 1.");
    type.Field("frequency", &SoundClip::m_frequency)
        .Unit("Hz")
        .Min(1)
        .Doc("Samples per second. Default 44100.");
}

}  // namespace ck
