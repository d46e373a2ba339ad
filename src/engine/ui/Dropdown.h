#pragma once

#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace ck {

/// A drop-down list: one of its options is chosen.
class Dropdown : public Selectable {
public:
    // Designer fields: documented in Describe (Dropdown.cpp).
    std::vector<std::string> options;
    int value = 0;
    ActionList<int> onValueChanged;

    /// Chooses an option (clamped to the options); runs onValueChanged when the index changed.
    void SetValue(int index);
    /// Chooses an option (clamped) without running onValueChanged.
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    /// Removes every option; the value becomes 0.
    void ClearOptions();
    /// The chosen option's text; empty when there are no options.
    std::string CaptionText() const;

    static void Describe(TypeBuilder<Dropdown>& type);
};

}  // namespace ck
