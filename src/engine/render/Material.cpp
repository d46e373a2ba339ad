/*
 * Stores a surface's properties in maps keyed by name and describes them to the data system.
 * Reading a missing property gives a fallback and does not add an entry, while setting one adds it
 * or replaces the old value. The maps compare with std::less<>, so the getters look up a
 * string_view without building a string; the setters need a real string for the key they may
 * store.
 */
#include "casualkit/engine/render/Material.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/Texture.h"

#include <filesystem>

namespace ck {

std::string Material::Name() const {
    // A name set in code wins over the file's. With neither a name nor a path the result is the
    // empty m_name; otherwise "assets/materials/Red.json" gives "Red".
    if (!m_name.empty() || AssetPath().empty()) {
        return m_name;
    }
    return std::filesystem::path(AssetPath()).stem().string();
}

Vec4 Material::GetColor(std::string_view name) const {
    const auto it = colors.find(name);
    return it == colors.end() ? Vec4(1) : it->second;
}

void Material::SetColor(std::string_view name, const Vec4& color) {
    colors.insert_or_assign(std::string(name), color);
}

float Material::GetFloat(std::string_view name) const {
    // A stored 0 and a missing number look the same to the caller; HasFloat tells them apart.
    const auto it = floats.find(name);
    return it == floats.end() ? 0.f : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
    floats.insert_or_assign(std::string(name), value);
}

std::shared_ptr<const Texture> Material::GetTexture(std::string_view name) const {
    const auto it = textures.find(name);
    return it == textures.end() ? nullptr : it->second;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
    // Setting null keeps an entry that holds null, which GetTexture reports just as it does a
    // missing one.
    textures.insert_or_assign(std::string(name), std::move(texture));
}

void Material::Describe(TypeBuilder<Material>& type) {
    type.Doc(
        "How a surface looks: shading, named colour, number and texture properties, and the main "
        "texture's offset and scale (assets/materials/NAME.json).");
    type.Field("shading", &Material::shading)
        .Doc(
            "Unlit (flat colour), Lit (shaded by the scene's lights) or Transparent (lit, blended by "
            "alpha). Default Lit.");
    type.Field("colors", &Material::colors)
        .AsColor()
        .Doc(
            "Colour properties by name, each [r, g, b, a] 0..1: Color is the main colour, Cell_Color "
            "the cel-shaded look's. Default: Color opaque white.");
    type.Field("floats", &Material::floats)
        .Doc(
            "Number properties by name, such as Cell_Alpha (the cel-shaded look's opacity, 0..1). "
            "Default none.");
    type.Field("textures", &Material::textures)
        .Doc(
            "Texture properties by name, each a PNG or JPEG under the game folder: MainTex is the main "
            "texture. Default none.");
    type.Field("mainTextureOffset", &Material::mainTextureOffset)
        .Doc("Shift of the main texture, in texture widths and heights. Default (0, 0).");
    type.Field("mainTextureScale", &Material::mainTextureScale)
        .Doc("Repeats of the main texture across the surface. Default (1, 1).");
}

}  // namespace ck
