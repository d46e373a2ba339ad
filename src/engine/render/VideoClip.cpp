/*
 * Loads a video description file into a VideoClip and tells the data layer which fields such a
 * file may hold. Load lets RecordFile fill the fields registered in Describe, checks the length
 * itself, and only then sets the name and asset path, which come from the arguments and not from
 * the file's contents.
 */
#include "casualkit/engine/render/VideoClip.h"

#include "casualkit/engine/data/RecordFile.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

std::shared_ptr<VideoClip> VideoClip::Load(const TypeRegistry& registry, const std::filesystem::path& file,
                                           const std::string& assetPath, Diagnostics& diagnostics) {
    RecordFile reader(registry, assetPath.empty() ? file.string() : assetPath, diagnostics);
    auto clip = std::make_shared<VideoClip>();
    if (!reader.Load(file, *clip)) {
        return nullptr;
    }
    const JsonValue* length = reader.Member(reader.Root(), "length");
    // Absence is tested on the JSON, because m_length is 0 both when the key is missing and when
    // the file says 0, which is allowed.
    if (length == nullptr) {
        reader.Error(reader.Root(), {}, "a video description needs \"length\", a number of seconds");
    } else if (length->IsNumber() && clip->m_length < 0) {
        reader.Error(*length, "length", "expected a number of seconds, 0 or more");
    }
    // Both length problems only report, so this is where they turn into a null result.
    if (reader.Failed()) {
        return nullptr;
    }
    clip->m_name = RecordFile::BaseName(file);
    clip->m_assetPath = assetPath;
    return clip;
}

void VideoClip::Describe(TypeBuilder<VideoClip>& type) {
    type.Doc("A video description (assets/videos/NAME.video.json): how long a video lasts.");
    type.Field("length", &VideoClip::m_length)
        .Unit("s")
        .Doc("Seconds the video lasts, 0 or more (required).");
    type.Field("file", &VideoClip::m_file)
        .Doc("The video file it stands for, under the game folder; optional.");
    type.Field("width", &VideoClip::m_width).Unit("px").Min(0).Doc("Width in pixels; optional.");
    type.Field("height", &VideoClip::m_height).Unit("px").Min(0).Doc("Height in pixels; optional.");
}

}  // namespace ck
