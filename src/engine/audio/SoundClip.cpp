#include "casualkit/engine/audio/SoundClip.h"

#include "casualkit/engine/data/AssetFiles.h"
#include "casualkit/platform/Log.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <vector>

namespace ck {
namespace {

std::uint32_t Little32(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
           (std::uint32_t{bytes[3]} << 24);
}
std::uint16_t Little16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

}  // namespace

std::shared_ptr<SoundClip> SoundClip::Load(const std::filesystem::path& file, std::string assetPath) {
    std::shared_ptr<SoundClip> clip = file.extension() == ".json" ? LoadDescription(file) : LoadWav(file);
    if (clip) {
        clip->m_assetPath = std::move(assetPath);
    }
    return clip;
}

std::shared_ptr<SoundClip> SoundClip::LoadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read the sound {0}", file.string());
        return nullptr;
    }
    // RIFF header, then chunks of (id, size, data) in any order, each padded to an even size. Only
    // "fmt " and the size of "data" matter; the samples themselves are skipped.
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::string_view(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(riff + 8), 4) != "WAVE") {
        Log::Error("{0} is not a WAV file", file.string());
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
        if (id == "fmt " && size >= 16) {
            unsigned char format[16];
            if (!in.read(reinterpret_cast<char*>(format), sizeof format)) {
                break;
            }
            channels = Little16(format + 2);
            frequency = Little32(format + 4);
            bytesPerSecond = Little32(format + 8);
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else {
            if (id == "data") {
                dataBytes = size;
                haveData = true;
            }
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
        if (haveData && bytesPerSecond != 0) {
            break;
        }
    }
    if (!haveData || bytesPerSecond == 0 || channels == 0) {
        Log::Error("{0}: a WAV file needs a \"fmt \" and a \"data\" chunk", file.string());
        return nullptr;
    }
    const float length = static_cast<float>(static_cast<double>(dataBytes) / bytesPerSecond);
    return std::make_shared<SoundClip>(file.stem().string(), length, channels, static_cast<int>(frequency));
}

std::shared_ptr<SoundClip> SoundClip::LoadDescription(const std::filesystem::path& file) {
    const auto text = assetfile::Read(file, "sound");
    if (!text) {
        return nullptr;
    }
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("length") || !json["length"].is_number() || json["length"].get<float>() < 0) {
        Log::Error("{0}: a sound description needs \"length\", a number of seconds", file.string());
        return nullptr;
    }
    std::string name = assetfile::BaseName(file);  // "hit.sound.json" is "hit"
    if (json.contains("name") && json["name"].is_string()) {
        name = json["name"].get<std::string>();
    }
    const int channels = json.contains("channels") && json["channels"].is_number_integer() ? json["channels"].get<int>() : 1;
    const int frequency =
        json.contains("frequency") && json["frequency"].is_number_integer() ? json["frequency"].get<int>() : 44100;
    return std::make_shared<SoundClip>(std::move(name), json["length"].get<float>(), channels, frequency);
}

}  // namespace ck
