/*
 * Registers the enumerations, assets and components of the play services with the data layer.
 * Enumerations are tables of name and value pairs, assets go through AddAsset with a kind, a name
 * and file extensions, and components are added by type alone. The registry is the sole state, and
 * it receives everything in one call that RegisterEngineTypes makes after the physics types.
 */
#include "engine/PlayServiceTypes.h"

#include "engine/AnimationDescription.h"
#include "engine/AnimationPlayer.h"
#include "engine/AudioMixer.h"
#include "engine/AudioPlayer.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Dropdown.h"
#include "engine/Ease.h"
#include "engine/Image.h"
#include "engine/KeyCode.h"
#include "engine/SoundClip.h"
#include "engine/Sprite.h"
#include "engine/Text3D.h"
#include "engine/TextInput.h"
#include "engine/Toggle.h"
#include "engine/TypeBuilder.h"
#include "engine/UiRect.h"

namespace ck {
namespace {

// Assets come from files under the game folder; each loader logs its own errors.
template <class A>
void AddAsset(TypeRegistry& registry, AssetKind kind, std::string name, std::vector<std::string> extensions) {
    // The lambda captures nothing, so it can be kept after this function returns. It calls the
    // type's own static Load and converts the result to a shared pointer to const, so whoever gets
    // the asset through it shares one object that cannot be changed through that pointer.
    registry.Asset<A>(kind, std::move(name), std::move(extensions),
                      [](const std::filesystem::path& file, const std::string& assetPath) {
                          return std::shared_ptr<const A>(A::Load(file, assetPath));
                      });
}

}  // namespace

void RegisterPlayServiceTypes(TypeRegistry& registry) {
    using K = KeyCode;
    // The names are the exact texts to use: the digit row is "Alpha0" to "Alpha9", not "0" to "9",
    // and shift, control and alt each have a left and a right name but no common one. The alias K
    // is the enumeration itself, so K::K is the letter key. Each name is paired with its value
    // explicitly, so the pairing does not rest on the enumerators' numbers.
    registry.Enum<KeyCode>(
        "KeyCode",
        {{"None", K::None},           {"Backspace", K::Backspace},   {"Tab", K::Tab},
         {"Return", K::Return},       {"Escape", K::Escape},         {"Space", K::Space},
         {"Alpha0", K::Alpha0},       {"Alpha1", K::Alpha1},         {"Alpha2", K::Alpha2},
         {"Alpha3", K::Alpha3},       {"Alpha4", K::Alpha4},         {"Alpha5", K::Alpha5},
         {"Alpha6", K::Alpha6},       {"Alpha7", K::Alpha7},         {"Alpha8", K::Alpha8},
         {"Alpha9", K::Alpha9},       {"A", K::A},                   {"B", K::B},
         {"C", K::C},                 {"D", K::D},                   {"E", K::E},
         {"F", K::F},                 {"G", K::G},                   {"H", K::H},
         {"I", K::I},                 {"J", K::J},                   {"K", K::K},
         {"L", K::L},                 {"M", K::M},                   {"N", K::N},
         {"O", K::O},                 {"P", K::P},                   {"Q", K::Q},
         {"R", K::R},                 {"S", K::S},                   {"T", K::T},
         {"U", K::U},                 {"V", K::V},                   {"W", K::W},
         {"X", K::X},                 {"Y", K::Y},                   {"Z", K::Z},
         {"Delete", K::Delete},       {"UpArrow", K::UpArrow},       {"DownArrow", K::DownArrow},
         {"RightArrow", K::RightArrow}, {"LeftArrow", K::LeftArrow}, {"RightShift", K::RightShift},
         {"LeftShift", K::LeftShift}, {"RightControl", K::RightControl}, {"LeftControl", K::LeftControl},
         {"RightAlt", K::RightAlt},   {"LeftAlt", K::LeftAlt}});
    using E = Ease;
    // Linear stands alone; each of the other ten curves has an In, an Out and an InOut form, which
    // makes 31 names. A new curve should get all the forms it has in the enumeration, as nothing
    // here derives one name from another.
    registry.Enum<Ease>(
        "Ease",
        {{"Linear", E::Linear},         {"InSine", E::InSine},           {"OutSine", E::OutSine},
         {"InOutSine", E::InOutSine},   {"InQuad", E::InQuad},           {"OutQuad", E::OutQuad},
         {"InOutQuad", E::InOutQuad},   {"InCubic", E::InCubic},         {"OutCubic", E::OutCubic},
         {"InOutCubic", E::InOutCubic}, {"InQuart", E::InQuart},         {"OutQuart", E::OutQuart},
         {"InOutQuart", E::InOutQuart}, {"InQuint", E::InQuint},         {"OutQuint", E::OutQuint},
         {"InOutQuint", E::InOutQuint}, {"InExpo", E::InExpo},           {"OutExpo", E::OutExpo},
         {"InOutExpo", E::InOutExpo},   {"InCirc", E::InCirc},           {"OutCirc", E::OutCirc},
         {"InOutCirc", E::InOutCirc},   {"InBack", E::InBack},           {"OutBack", E::OutBack},
         {"InOutBack", E::InOutBack},   {"InElastic", E::InElastic},     {"OutElastic", E::OutElastic},
         {"InOutElastic", E::InOutElastic}, {"InBounce", E::InBounce},   {"OutBounce", E::OutBounce},
         {"InOutBounce", E::InOutBounce}});

    AddAsset<Sprite>(registry, AssetKind::Image, "Sprite", {".png"});
    // The ".json" extension is shared with AudioMixer under the same asset kind, so kind and
    // extension together do not tell the two apart; the registered type and name do.
    AddAsset<SoundClip>(registry, AssetKind::Sound, "SoundClip", {".wav", ".json"});
    // There is no asset kind of its own for mixers: they are sound assets read from ".json" files.
    AddAsset<AudioMixer>(registry, AssetKind::Sound, "AudioMixer", {".json"});
    AddAsset<AnimationDescription>(registry, AssetKind::Animation, "AnimationDescription", {".json"});

    // No describing function is passed for these, so a component's description has to come from
    // its own type, as with the static Describe that Button declares. A new component needs a line
    // here and its header above.
    registry.Add<Camera>();
    registry.Add<Canvas>();
    registry.Add<UiRect>();
    registry.Add<Text>();
    registry.Add<Text3D>();
    registry.Add<Image>();
    registry.Add<Button>();
    registry.Add<Toggle>();
    registry.Add<TextInput>();
    registry.Add<Dropdown>();
    registry.Add<AnimationPlayer>();
    registry.Add<AudioPlayer>();
}

}  // namespace ck
