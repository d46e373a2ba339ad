#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace ck {

class Texture;

/// How a material lights its surface.
enum class MaterialShading : std::int32_t { Unlit = 0, Lit = 1, Transparent = 2 };

/// How a surface looks: its shading and named properties, colours ("Color", the main one;
/// "Cell_Color" of the cel-shaded look), numbers ("Cell_Alpha") and textures ("MainTex", the main
/// one), and the main texture's offset and scale. A material is a data asset
/// (`{ "type": "Material", ... }`, kept as `assets/materials/Red.json`) shared by every renderer that
/// names it; a renderer makes its own copy the first time code changes it through
/// Renderer::GetMaterial, so that one object's tween leaves the others alone.
class Material : public DataAsset {
public:
    /// The main colour's property name.
    static constexpr std::string_view kColor = "Color";
    /// The main texture's property name.
    static constexpr std::string_view kMainTexture = "MainTex";

    // Designer fields: documented in Describe (Material.cpp).
    MaterialShading shading = MaterialShading::Lit;
    std::map<std::string, Vec4, std::less<>> colors{{std::string(kColor), Vec4(1)}};
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures;
    Vec2 mainTextureOffset{0};
    Vec2 mainTextureScale{1};

    /// The file name without its extension, or the name given in code.
    std::string Name() const;
    void SetName(std::string name) { m_name = std::move(name); }

    /// The main colour; opaque white when the material has none.
    Vec4 Color() const { return GetColor(kColor); }
    void SetColor(const Vec4& color) { SetColor(kColor, color); }
    bool HasColor(std::string_view name) const { return colors.find(name) != colors.end(); }
    /// Colour property `name`; opaque white when there is none.
    Vec4 GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Vec4& color);
    bool HasFloat(std::string_view name) const { return floats.find(name) != floats.end(); }
    /// Number property `name`; 0 when there is none.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    /// Texture property `name`; null when there is none.
    std::shared_ptr<const Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture);
    std::shared_ptr<const Texture> MainTexture() const { return GetTexture(kMainTexture); }

    static void Describe(TypeBuilder<Material>& type);

private:
    std::string m_name;
};

}  // namespace ck
