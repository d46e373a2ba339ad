/*
 * Keeps the chosen index inside the option list and tells listeners when SetValue changes it.
 */
#include "engine/Dropdown.h"

#include <algorithm>

namespace ck {

void Dropdown::SetValue(int index) {
    const int before = value;
    SetValueWithoutNotify(index);
    // Compared after clamping: with three options and value 2, SetValue(9) stays at 2 and raises
    // nothing.
    if (value != before) {
        onValueChanged.Raise(value);
    }
}

void Dropdown::SetValueWithoutNotify(int index) {
    // An empty list gives last = 0, so any index becomes 0, and CaptionText then returns an empty
    // string.
    const int last = std::max(0, static_cast<int>(options.size()) - 1);
    value = std::clamp(index, 0, last);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    options.insert(options.end(), texts.begin(), texts.end());
}

void Dropdown::ClearOptions() {
    options.clear();
    value = 0;
}

std::string Dropdown::CaptionText() const {
    if (value < 0 || static_cast<std::size_t>(value) >= options.size()) {
        return {};
    }
    return options[static_cast<std::size_t>(value)];
}

}  // namespace ck
