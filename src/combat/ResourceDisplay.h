#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/tween/Tween.h"

#include <cstdint>
#include <vector>

namespace ck {

class Image;
class Text;
class Transform;

/// How a resource is shown.
enum class ResourceDisplayType : std::int32_t { Bar = 0, Icon = 1 };

/// Shows a resource value: a bar with a "curr / max" count, or a row of filled (and empty) icons.
///
/// | type | shows                                                                               |
/// |------|-------------------------------------------------------------------------------------|
/// | Bar  | fill tweened to curr / max over 1 s (full when max is 0 or less), "curr / max" label |
/// | Icon | one filled icon per started unit of curr, one empty per started unit of max - curr  |
/// |      | (empty ones with showEmptyIcon only); the bar, label and background are switched off |
class ResourceDisplay : public Component {
public:
    // Designer fields: documented in Describe (ResourceDisplay.cpp).
    Ref<Text> countText;
    Ref<Image> resourceBar;
    Ref<Image> resourceBG;
    TemplateRef iconTemplate;
    Ref<Transform> iconParent;
    bool showEmptyIcon = false;
    ResourceDisplayType displayType = ResourceDisplayType::Bar;
    /// The icons shown now (objects carrying a ResourceIconController).
    std::vector<Ref<SceneObject>> icons;

    void DisplayResource(float curr, float max);
    /// Shows 5 of 5, to check a layout.
    void TestDisplay() { DisplayResource(5, 5); }

    static void Describe(TypeBuilder<ResourceDisplay>& type);

private:
    void ShowBar(float curr, float max);
    void ShowIcons(float curr, float max);
    void AddIcons(int count, bool empty, Transform& parent);

    Tween m_fill;
    bool m_adoptedIcons = false;
};

}  // namespace ck
