/*
 * Adds the UI components to the type registry one by one. A new UI component needs its own Add
 * line here to be registered with the rest. Text goes in ahead of Text3D, which names it as its
 * base.
 */
#include "casualkit/engine/ui/UiTypes.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/engine/ui/Canvas.h"
#include "casualkit/engine/ui/Dropdown.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/engine/ui/Text3D.h"
#include "casualkit/engine/ui/TextInput.h"
#include "casualkit/engine/ui/Toggle.h"
#include "casualkit/engine/ui/UiRect.h"

namespace ck {

void RegisterUiTypes(TypeRegistry& registry) {
    registry.Add<Canvas>();
    registry.Add<UiRect>();
    registry.Add<Text>();
    registry.Add<Text3D>();
    registry.Add<Image>();
    registry.Add<Button>();
    registry.Add<Toggle>();
    registry.Add<TextInput>();
    registry.Add<Dropdown>();
}

}  // namespace ck
