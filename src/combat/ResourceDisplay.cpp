/*
 * Draws a current and a maximum value in one of two modes, chosen afresh from displayType on each
 * DisplayResource call. Bar mode retargets a single fill tween and rewrites the label. Icon mode
 * rebuilds its row from nothing each time: it destroys the icons it holds, then has AddIcons
 * create the filled ones and, if wanted, the empty ones. The icons list is the record of what the
 * next call must destroy.
 */
#include "casualkit/combat/ResourceDisplay.h"

#include "casualkit/combat/ResourceIconController.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace ck {
namespace {

constexpr float kBarSeconds = 1;

}  // namespace

void ResourceDisplay::DisplayResource(float curr, float max) {
    if (displayType == ResourceDisplayType::Icon) {
        ShowIcons(curr, max);
    } else {
        ShowBar(curr, max);
    }
}

void ResourceDisplay::ShowBar(float curr, float max) {
    if (Image* bar = resourceBar.Get()) {
        // A resource without a maximum has no fraction to show: the bar reads full.
        const float fill = max > 0 ? curr / max : 1;
        // A new value may come within the second the last tween takes; ending that one leaves a
        // single tween on the bar.
        m_fill.Kill();
        m_fill = tween::Fill(*bar, fill, kBarSeconds);
    }
    if (Text* label = countText.Get()) {
        label->SetText(fmt::format("{} / {}", curr, max));
    }
}

void ResourceDisplay::ShowIcons(float curr, float max) {
    Transform* parent = iconParent.Get();
    // Without a parent nothing is touched, so the bar parts also stay as they are.
    if (parent == nullptr) {
        return;
    }
    // Icons placed under the parent beforehand join the list, so the loop below clears them with
    // the rest. Once is enough, because later icons are listed by AddIcons as they are made.
    if (!m_adoptedIcons) {
        m_adoptedIcons = true;
        for (Transform* child : parent->Children()) {
            icons.emplace_back(child->GetObject());
        }
    }
    for (const Ref<SceneObject>& icon : icons) {
        // Entries whose object can no longer be reached are skipped.
        if (SceneObject* object = icon.Get()) {
            GetEngine().Destroy(*object);
        }
    }
    icons.clear();
    // The casts give the image and text pointers one common type for the list. Any of the three
    // may be unset. Only the components are switched off, not their objects.
    for (Component* part :
         {static_cast<Component*>(resourceBar.Get()), static_cast<Component*>(countText.Get()),
          static_cast<Component*>(resourceBG.Get())}) {
        if (part != nullptr) {
            part->SetEnabled(false);
        }
    }
    // Rounding up keeps an icon for a partly used unit: 0.2 left still shows one. Filled icons are
    // made before empty ones.
    AddIcons(static_cast<int>(std::ceil(curr)), false, *parent);
    if (showEmptyIcon) {
        // Without a maximum the count is not positive, for example 0 - 4 = -4, and AddIcons then
        // makes none.
        AddIcons(static_cast<int>(std::ceil(max - curr)), true, *parent);
    }
}

void ResourceDisplay::AddIcons(int count, bool empty, Transform& parent) {
    for (int i = 0; i < count; ++i) {
        SceneObject* icon = Instantiate(iconTemplate, &parent);
        // The same template serves the whole row, so the first failure ends the loop instead of
        // trying again for each unit.
        if (icon == nullptr) {
            return;
        }
        icons.emplace_back(*icon);
        // An icon without the controller stays in the row and keeps the template's look.
        if (auto* controller = icon->GetComponent<ResourceIconController>()) {
            controller->Initialize(empty);
        }
    }
}

void ResourceDisplay::Describe(TypeBuilder<ResourceDisplay>& type) {
    type.Doc("Shows a resource as a bar with a count, or as a row of icons.");
    type.Field("countText", &ResourceDisplay::countText).Doc("Label showing \"curr / max\" in bar mode.");
    type.Field("resourceBar", &ResourceDisplay::resourceBar)
        .Doc("Fill image tweened to curr / max over 1 s in bar mode; full when max is 0 or less.");
    type.Field("resourceBG", &ResourceDisplay::resourceBG)
        .Doc("Background of the bar, switched off in icon mode.");
    type.Field("iconTemplate", &ResourceDisplay::iconTemplate)
        .Doc("Icon made per unit in icon mode; carries a ResourceIconController.");
    type.Field("iconParent", &ResourceDisplay::iconParent)
        .Doc("Where icons go; icons already under it are taken over on the first display.");
    type.Field("showEmptyIcon", &ResourceDisplay::showEmptyIcon)
        .Doc("Also show an empty icon per missing unit. Default false.");
    type.Field("displayType", &ResourceDisplay::displayType).Doc("Bar or Icon. Default Bar.");
    type.Field("icons", &ResourceDisplay::icons).Doc("The icons shown now.");
    type.Operation("TestDisplay", &ResourceDisplay::TestDisplay);
}

}  // namespace ck
